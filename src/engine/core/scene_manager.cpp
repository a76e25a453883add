#include "engine/core/scene_manager.h"

#include <algorithm>

#include "engine/core/log.h"

namespace engine {

SceneManager::SceneManager() {
  _scenes.push_back(std::make_unique<Scene>(std::string(PersistentSceneName)));
  _persistent = _scenes.back().get();
  _scenes.push_back(std::make_unique<Scene>(std::string(InitialSceneName)));
  _active = _scenes.back().get();
}

SceneManager::~SceneManager() = default;

void SceneManager::SetActiveScene(Scene& scene) {
  if (&scene == _active) return;
  if (&scene == _persistent) {
    Log::Warning("The persistent scene cannot be the active scene");
    return;
  }
  const bool loaded = std::any_of(_scenes.begin(), _scenes.end(), [&](const auto& s) { return s.get() == &scene; });
  if (!loaded) {
    Log::Warning("Cannot activate scene " + scene.Name() + ": it is not loaded");
    return;
  }
  _active = &scene;
  _activeSceneChanged.OnNext(&scene);
}

Scene& SceneManager::CreateScene(std::string name) {
  _scenes.push_back(std::make_unique<Scene>(std::move(name)));
  return *_scenes.back();
}

void SceneManager::UnloadScene(Scene& scene) {
  if (&scene == _persistent) {
    Log::Warning("The persistent scene cannot be unloaded");
    return;
  }
  auto owned = std::find_if(_scenes.begin(), _scenes.end(), [&](const auto& s) { return s.get() == &scene; });
  if (owned == _scenes.end()) {
    Log::Warning("Cannot unload scene " + scene.Name() + ": it is not loaded");
    return;
  }
  _sceneUnloading.OnNext(&scene);
  if (_active == &scene) {
    // New objects made by the unloading scene's OnDestroy hooks must land in the scene that stays.
    Scene* next = nullptr;
    for (auto it = _scenes.rbegin(); it != _scenes.rend(); ++it) {
      if (it->get() != &scene && it->get() != _persistent) {
        next = it->get();
        break;
      }
    }
    SetActiveScene(next != nullptr ? *next : CreateScene(std::string(InitialSceneName)));
  }
  scene.DestroyAllRoots();
  std::erase_if(_scenes, [&](const auto& s) { return s.get() == &scene; });
}

Scene* SceneManager::FindScene(std::string_view name) const {
  for (const auto& scene : _scenes) {
    if (scene->Name() == name) return scene.get();
  }
  return nullptr;
}

void SceneManager::DestroyAll() {
  // Indexed: hooks may create scenes meanwhile.
  for (std::size_t i = 0; i < _scenes.size(); ++i) {
    if (_scenes[i].get() != _persistent) _scenes[i]->DestroyAllRoots();
  }
  _persistent->DestroyAllRoots();
}

}  // namespace engine
