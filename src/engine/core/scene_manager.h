#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/application.h"
#include "engine/core/scene.h"
#include "engine/core/scene_load_operation.h"
#include "engine/reactive/observable.h"
#include "engine/reactive/subject.h"

namespace engine {

class GameObject;
class SceneFileLoader;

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

  // Loads the scene file assets/scenes/<name>.json in single mode, over the next frames: at least one
  // frame passes before anything changes. When the file is built, every loaded scene but the persistent
  // one is unloaded (SceneUnloading, then their OnDestroy hooks and disposals), the new scene becomes the
  // active one, its objects get Awake and OnEnable, SceneLoaded is emitted and `onCompleted` runs (Start
  // follows before the next frame). Loads asked for while one runs follow it in order.
  // A missing or malformed file is one error line in the log naming the file and the place in it; then
  // nothing is replaced and `onCompleted` never runs. Component types come from ComponentRegistry::Global().
  std::shared_ptr<const SceneLoadOperation> LoadSceneAsync(std::string name, std::function<void()> onCompleted = {});
  bool IsLoading() const;
  // The application's background loading priority: how many objects a load builds at a time (a frame's
  // worth, unless the application gives loads a frame budget: Application::SceneLoadFrameBudget).
  void SetBackgroundLoadingPriority(ThreadPriority priority);
  ThreadPriority BackgroundLoadingPriority() const;
  // Emitted when a loaded scene has woken up, before the load's completion callback.
  Observable<Scene*> SceneLoaded() const { return _sceneLoaded.AsObservable(); }

 private:
  friend class SceneFileLoader;

  // An object outside every scene, for building a scene file's objects before they may wake up.
  static std::unique_ptr<GameObject> CreateDetachedObject(std::string name);
  // Replaces the loaded scenes with a new one made of the holder's children, then wakes them up.
  Scene& CommitLoadedScene(const std::string& name, std::unique_ptr<GameObject> holder);

  std::vector<std::unique_ptr<Scene>> _scenes;
  Scene* _persistent = nullptr;
  Scene* _active = nullptr;
  Subject<Scene*> _activeSceneChanged;
  Subject<Scene*> _sceneUnloading;
  Subject<Scene*> _sceneLoaded;
  // Made with the first load; declared last so it goes first, with any scene still being built.
  std::unique_ptr<SceneFileLoader> _loader;
};

}  // namespace engine
