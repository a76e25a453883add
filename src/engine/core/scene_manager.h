#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/scene.h"
#include "engine/reactive/observable.h"
#include "engine/reactive/subject.h"

namespace engine {

// The loaded scenes. There is always an active scene (new root objects go there) and the persistent
// scene "DontDestroyOnLoad" for objects that outlive scene changes. Loading scene files builds on this.
class SceneManager {
 public:
  static constexpr std::string_view PersistentSceneName = "DontDestroyOnLoad";
  static constexpr std::string_view InitialSceneName = "Untitled";

  SceneManager();
  ~SceneManager();
  SceneManager(const SceneManager&) = delete;
  SceneManager& operator=(const SceneManager&) = delete;

  Scene& ActiveScene() const { return *_active; }
  void SetActiveScene(Scene& scene);
  Scene& PersistentScene() const { return *_persistent; }

  // A new empty scene (not made active). Names need not be unique; FindScene returns the first.
  Scene& CreateScene(std::string name);
  // Destroys the scene's objects (OnDestroy runs) and forgets the scene. If it was active, the most
  // recently created other scene becomes active, or a new empty one. The persistent scene cannot be
  // unloaded (logged as a warning).
  void UnloadScene(Scene& scene);
  Scene* FindScene(std::string_view name) const;

  // Loaded scenes in creation order, the persistent scene first.
  int SceneCount() const { return static_cast<int>(_scenes.size()); }
  Scene& GetScene(int index) const { return *_scenes.at(static_cast<std::size_t>(index)); }

  Observable<Scene*> ActiveSceneChanged() const { return _activeSceneChanged.AsObservable(); }
  // Emitted before the scene's objects are destroyed.
  Observable<Scene*> SceneUnloading() const { return _sceneUnloading.AsObservable(); }

  // Destroys everything, persistent objects included (the runtime's end).
  void DestroyAll();

 private:
  std::vector<std::unique_ptr<Scene>> _scenes;
  Scene* _persistent = nullptr;
  Scene* _active = nullptr;
  Subject<Scene*> _activeSceneChanged;
  Subject<Scene*> _sceneUnloading;
};

}  // namespace engine
