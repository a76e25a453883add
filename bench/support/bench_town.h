#pragma once

// What the benchmarks that play a town share: a save system that keeps nothing (the file write is
// measured on its own in save_bench), silent sounds, the town loaded on the manual clock, and scene
// objects found by path.
#include <memory>
#include <stdexcept>
#include <string>

#include "data/models/game_state_model.h"
#include "data/save_system/i_save_system.h"
#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "engine/core/scene.h"
#include "engine/core/scene_manager.h"
#include "services/sound/i_sounds_player.h"

namespace bench_town {

class NoSaveSystem final : public SaveSystem::ISaveSystem {
 public:
  SaveSystem::SaveResult SaveGameState(const Data::Models::GameStateModel&, SaveSystem::Durability) override {
    return SaveSystem::SaveResult{true, {}};
  }
  std::unique_ptr<Data::Models::GameStateModel> RetrieveGameState() override {
    return Data::Models::GameStateModel::CreateEmptyGameStateModel();
  }
};

class SilentSounds final : public Sounds::ISoundsPlayer {
 public:
  void PlaySound(Sounds::AudioKey, float, bool) override {}
};

// Loads the scene and steps one more frame so its objects have started; false when it did not load.
inline bool LoadTown(engine::Runtime& runtime, const char* sceneName, float frameSeconds) {
  auto operation = runtime.GetScenes().LoadSceneAsync(sceneName);
  for (int i = 0; i < 500 && !operation->IsDone(); ++i) runtime.Step(frameSeconds);
  if (!operation->IsDone() || operation->Failed()) return false;
  runtime.Step(frameSeconds);
  return true;
}

// The object at `path` below the root named `root` (the root itself without a path).
inline engine::GameObject& Object(const engine::Scene& scene, const std::string& root, const char* path = nullptr) {
  for (engine::GameObject* object : scene.RootGameObjects()) {
    if (object->Name() != root) continue;
    if (path == nullptr) return *object;
    if (engine::Transform* found = object->GetTransform().Find(path)) return found->GetGameObject();
  }
  throw std::runtime_error("the town has no " + root + "/" + (path != nullptr ? path : ""));
}

template <class T>
T& At(const engine::Scene& scene, const std::string& root, const char* path = nullptr) {
  if (T* component = Object(scene, root, path).GetComponent<T>()) return *component;
  throw std::runtime_error("the town's " + root + " lacks a component");
}

}  // namespace bench_town
