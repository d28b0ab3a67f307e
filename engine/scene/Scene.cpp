/*
 * Builds the scene root and owns its systems; the plain pointer addSystem() returns stays valid
 * while the scene lives.
 */
#include "scene/Scene.h"

namespace sky {

Scene::Scene() = default;

Scene::~Scene() { removeAllChildren(); }

RefPtr<Scene> Scene::create() { return RefPtr<Scene>(new Scene()); }

SceneSystem* Scene::addSystem(std::unique_ptr<SceneSystem> system) {
    m_systems.push_back(std::move(system));
    return m_systems.back().get();
}

void Scene::stepSystems(float dt) {
    for (auto& s : m_systems) s->step(dt);
}

}  // namespace sky
