#include "game/GameScene.h"

#include "game/GameMgr.h"
#include "game/ViewMgr.h"
#include "scene/Director.h"

sky::RefPtr<GameScene> GameScene::createScene() {
    sky::RefPtr<GameScene> scene(new GameScene());
    ViewMgr::getInstance()->setParent(scene.get());
    sky::Director::instance().setBackKeyHandler([] { ViewMgr::getInstance()->backKey(); });
    return scene;
}

GameScene::~GameScene() {
    ViewMgr* views = ViewMgr::getInstance();
    if (views->getParent() == this) views->setParent(nullptr);
}

void GameScene::onEnter() {
    sky::Scene::onEnter();
    GameMgr::getInstance()->start();
}
