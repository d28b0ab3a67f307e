// The one scene of the game: the parent of every view. When it enters, the
// controller opens the first screens. It does no per-frame work of its own.
//
// Thread rule: game thread only.
#pragma once

#include "scene/Scene.h"

class GameScene : public sky::Scene {
public:
    /// Builds the scene and makes it the views' parent; the caller runs it.
    static sky::RefPtr<GameScene> createScene();

    /// Views lose their parent with the scene.
    ~GameScene() override;

    /// The physics world of the battle and the edge box fencing the screen:
    /// its sides are the screen's sides, its bottom the screen's bottom and its
    /// top a screen height above the screen.
    void addPhysicsWorld();
    void onEnter() override;
    const char* typeName() const override { return "GameScene"; }

private:
    GameScene() = default;
};
