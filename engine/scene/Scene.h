// The root of a running tree. A scene may carry systems stepped after the
// actions of each frame (the physics world is one).
//
// Thread rule: game thread only.
#pragma once

#include <memory>
#include <vector>

#include "scene/Node.h"

namespace sky {

/// A part of the scene stepped once per frame after actions.
class SceneSystem {
public:
    virtual ~SceneSystem() = default;
    /// dt in seconds, the frame's delta.
    virtual void step(float dt) = 0;
};

class Scene : public Node {
public:
    static RefPtr<Scene> create();
    /// Children go first, so their bodies leave systems that still exist.
    ~Scene() override;

    /// Adds a system; the scene owns it. Systems step in the order added.
    SceneSystem* addSystem(std::unique_ptr<SceneSystem> system);
    template <class T>
    T* findSystem() const {
        for (const auto& s : m_systems)
            if (auto* t = dynamic_cast<T*>(s.get())) return t;
        return nullptr;
    }
    void stepSystems(float dt);
    const char* typeName() const override { return "Scene"; }

    /// Makes the scene count as running (Director only).
    void enterAsRoot() { onEnter(); }
    void exitAsRoot() { onExit(); }

protected:
    Scene();

private:
    std::vector<std::unique_ptr<SceneSystem>> m_systems;
};

}  // namespace sky
