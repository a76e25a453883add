#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/core/scene.h"
#include "engine/core/scene_manager.h"
#include "engine/reactive/disposable.h"
#include "infrastructure/composition/i_town_scope.h"

namespace Infrastructure::Composition {

// Gives every loaded town scene its scope: builds and initialises one as soon as a town scene has
// loaded (before the load's completion callback runs), and disposes it when that scene starts to
// unload, while the scene's objects still exist. At most one town scope lives at a time.
//
// A scope that cannot be built (the scene lacks an object the scope needs) is reported as an error and
// the scene runs without one.
class TownScopeHost {
 public:
  using ScopeFactory = std::function<std::unique_ptr<ITownScope>(engine::Scene&)>;
  using IsTownScene = std::function<bool(const engine::Scene&)>;

  // The scene manager is not owned and must outlive this host (or the host must be disposed first).
  TownScopeHost(engine::SceneManager& scenes, IsTownScene isTownScene, ScopeFactory makeScope);
  TownScopeHost(const TownScopeHost&) = delete;
  TownScopeHost& operator=(const TownScopeHost&) = delete;
  ~TownScopeHost();

  // Ends the current scope and stops listening to scene changes.
  void Dispose();

  // Runs the current scope's end steps at once and keeps its objects until its scene unloads: the town
  // is over (the next one is bought) but the call that ended it may still be running through them.
  // Nothing of the old town runs against the new town's state from here on, also while its scene stays
  // loaded behind the loading screen. Does nothing without a scope.
  void StopCurrentScope();

  ITownScope* CurrentScope() const { return _scope.get(); }
  engine::Scene* CurrentScene() const { return _scene; }

 private:
  void OnSceneLoaded(engine::Scene& scene);
  void OnSceneUnloading(const engine::Scene& scene);
  void EndScope();

  IsTownScene _isTownScene;
  ScopeFactory _makeScope;
  engine::CompositeDisposable _subscriptions;
  std::unique_ptr<ITownScope> _scope;
  engine::Scene* _scene = nullptr;
};

}  // namespace Infrastructure::Composition
