/*
 * Owns the loaded scenes and swaps them once a scene file has been built. The persistent scene
 * sits first in the list and is refused for activation and unloading. UnloadScene announces the
 * scene, passes on the active role, destroys the roots and then forgets the scene.
 * CommitLoadedScene builds on it: it unloads the old scenes, moves the holder's children into the
 * new one and wakes them. Hooks and subscribers run between these steps and may change the list.
 */
#include "engine/core/scene_manager.h"

#include <algorithm>

#include "engine/core/component_registry.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/core/scene_file_loader.h"

namespace engine {

SceneManager::SceneManager() {
  _scenes.push_back(std::make_unique<Scene>(std::string(PersistentSceneName)));
  _persistent = _scenes.back().get();
  _scenes.push_back(std::make_unique<Scene>(std::string(InitialSceneName)));
  _active = _scenes.back().get();
}

// Defined here because destroying _loader needs the complete SceneFileLoader type, which the
// header just declares.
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
  // Set before the event, so a subscriber that asks for ActiveScene gets the new one.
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
    // Newest first: with the persistent scene, A and B loaded, unloading an active B activates A.
    // Unloading A as well finds no other and makes a fresh scene.
    for (auto it = _scenes.rbegin(); it != _scenes.rend(); ++it) {
      if (it->get() != &scene && it->get() != _persistent) {
        next = it->get();
        break;
      }
    }
    SetActiveScene(next != nullptr ? *next : CreateScene(std::string(InitialSceneName)));
  }
  scene.DestroyAllRoots();
  // Searched again by address, because hooks may have added scenes meanwhile and so invalidated
  // the iterator found above.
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
  // Last, so hooks of the other scenes run while the persistent objects are still there.
  _persistent->DestroyAllRoots();
}

std::shared_ptr<const SceneLoadOperation> SceneManager::LoadSceneAsync(std::string name, std::function<void()> onCompleted) {
  if (!_loader) {
    Runtime& runtime = Runtime::Current();
    _loader = std::make_unique<SceneFileLoader>(*this, runtime.GetScheduler(), runtime.GetApplication(),
                                                ComponentRegistry::Global());
  }
  return _loader->Load(std::move(name), std::move(onCompleted));
}

bool SceneManager::IsLoading() const { return _loader && _loader->IsLoading(); }

void SceneManager::SetBackgroundLoadingPriority(ThreadPriority priority) {
  Runtime::Current().GetApplication().SetBackgroundLoadingPriority(priority);
}

ThreadPriority SceneManager::BackgroundLoadingPriority() const {
  return Runtime::Current().GetApplication().BackgroundLoadingPriority();
}

std::unique_ptr<GameObject> SceneManager::CreateDetachedObject(std::string name) {
  return std::make_unique<GameObject>(GameObject::Key{}, std::move(name));
}

Scene& SceneManager::CommitLoadedScene(const std::string& name, std::unique_ptr<GameObject> holder) {
  // Created before the old scenes go, so UnloadScene finds a successor and need not make an empty
  // one.
  Scene& scene = CreateScene(name);
  // Collected first, because UnloadScene erases from _scenes and would break a loop over it.
  std::vector<Scene*> old;
  for (const auto& loaded : _scenes) {
    if (loaded.get() != _persistent && loaded.get() != &scene) old.push_back(loaded.get());
  }
  // The active one among them hands over to the newest scene left, the new one.
  for (Scene* unloading : old) UnloadScene(*unloading);
  // Does nothing if the hand-over already chose this scene; it matters when a hook or subscriber
  // has made another one active.
  SetActiveScene(scene);

  // Every root joins the scene switched off, and wakes only once all are in, so an Awake that looks for
  // another object of the scene finds it.
  struct Arrival {
    GameObject* root;
    bool active;
  };
  std::vector<Arrival> arrivals;
  GameObject& staging = *holder;
  scene.AttachRoot(std::move(holder), scene.RootCount());
  Transform& stagingTransform = staging.GetTransform();
  // Takes child 0 on every pass: SetParent removes the root from the holder and the rest move up,
  // so their order is kept.
  while (stagingTransform.ChildCount() > 0) {
    GameObject& root = stagingTransform.GetChild(0).GetGameObject();
    arrivals.push_back({&root, root._activeSelf});
    root._activeSelf = false;
    root.GetTransform().SetParent(nullptr, false);
  }
  // The holder is empty now and is destroyed here; staging and stagingTransform must not be used
  // below.
  scene.DetachRoot(staging).reset();
  for (const Arrival& arrival : arrivals) {
    if (!arrival.active) continue;
    // An earlier root's Awake may have destroyed this one.
    const bool present = std::any_of(scene._roots.begin(), scene._roots.end(),
                                     [&](const auto& root) { return root.get() == arrival.root; });
    if (present) arrival.root->SetActive(true);
  }
  _sceneLoaded.OnNext(&scene);
  return scene;
}

}  // namespace engine
