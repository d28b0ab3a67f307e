#include "game/GameScene.h"

#include <memory>

#include "battle/KindGroup.h"
#include "game/GameMgr.h"
#include "game/ViewMgr.h"
#include "physics/PhysicsBody.h"
#include "physics/PhysicsWorld.h"
#include "scene/Director.h"

namespace {
// The edge's walls reach 10 px into the screen, as walls of 20 px centred on
// its sides would. The world runs without continuous collision (it costs
// more than the rest of a busy step), so the walls go 90 px further out: a
// bullet may overlap a wall at the end of a step, by at most what it travels
// in one (30 px at 1800 px/s), and is pushed back out of the side it came in
// by, which stays the nearer one while it is less than 50 px deep.
constexpr float kWallInside = 10.f;
constexpr float kWallDepth = 100.f;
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
    sky::WorldDef world;
    world.continuousCollision = false;
    addSystem(std::make_unique<sky::PhysicsWorld>(world));
    const sky::Size visible = sky::Director::instance().getVisibleSize();
    sky::BodyDef def;
    def.type = sky::BodyType::Static;
    // The outline runs through the walls' middles (Shape::edgeBox).
    const float outset = kWallDepth - 2.f * kWallInside;
    def.shape = sky::Shape::edgeBox({visible.width + outset, 2.f * visible.height + outset}, kWallDepth);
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
