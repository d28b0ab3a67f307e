#include "game/GameScene.h"

#include <memory>

#include "battle/KindGroup.h"
#include "game/GameMgr.h"
#include "game/ViewMgr.h"
#include "physics/PhysicsBody.h"
#include "physics/PhysicsWorld.h"
#include "scene/Director.h"

namespace {
constexpr float kEdgeThickness = 20.f;
}

sky::RefPtr<GameScene> GameScene::createScene() {
    sky::RefPtr<GameScene> scene(new GameScene());
    scene->addPhysicsWorld();
    ViewMgr::getInstance()->setParent(scene.get());
    sky::Director::instance().setBackKeyHandler([] { ViewMgr::getInstance()->backKey(); });
    return scene;
}

GameScene::~GameScene() {
    ViewMgr* views = ViewMgr::getInstance();
    if (views->getParent() == this) views->setParent(nullptr);
}

void GameScene::addPhysicsWorld() {
    addSystem(std::make_unique<sky::PhysicsWorld>());
    const sky::Size visible = sky::Director::instance().getVisibleSize();
    sky::BodyDef def;
    def.type = sky::BodyType::Static;
    def.shape = sky::Shape::edgeBox({visible.width, 2.f * visible.height}, kEdgeThickness);
    def.friction = 0.f;
    def.restitution = 1.f;
    def.restitutionThreshold = 0.f;
    def.group = EdgeGroup;
    def.contactTestMask = kBattleContactTestMask;
    sky::RefPtr<sky::Node> edge = sky::Node::create();
    edge->setName("physicsEdge");
    edge->setPosition(visible.width / 2.f, visible.height);
    edge->setPhysicsBody(sky::PhysicsBody::create(def));
    addChild(edge);
}

void GameScene::onEnter() {
    sky::Scene::onEnter();
    GameMgr::getInstance()->start();
}
