#include "infrastructure/composition/town_scope_host.h"

#include <exception>
#include <utility>

#include "engine/core/log.h"

namespace Infrastructure::Composition {

TownScopeHost::TownScopeHost(engine::SceneManager& scenes, IsTownScene isTownScene, ScopeFactory makeScope)
    : _isTownScene(std::move(isTownScene)), _makeScope(std::move(makeScope)) {
  scenes.SceneLoaded()
      .Subscribe([this](engine::Scene* scene) {
        if (scene != nullptr) OnSceneLoaded(*scene);
      })
      .AddTo(_subscriptions);
  scenes.SceneUnloading()
      .Subscribe([this](engine::Scene* scene) {
        if (scene != nullptr) OnSceneUnloading(*scene);
      })
      .AddTo(_subscriptions);
}

TownScopeHost::~TownScopeHost() { Dispose(); }

void TownScopeHost::Dispose() {
  _subscriptions.Dispose();
  EndScope();
}

void TownScopeHost::StopCurrentScope() {
  if (_scope != nullptr) _scope->Stop();
}

void TownScopeHost::OnSceneLoaded(engine::Scene& scene) {
  if (!_isTownScene(scene)) return;
  // A single-mode load unloads the previous town first; this only guards against a scene added beside it.
  EndScope();
  try {
    _scope = _makeScope(scene);
  } catch (const std::exception& error) {
    engine::Log::Error("The town scope of " + scene.Name() + " cannot be built: " + error.what());
    return;
  }
  if (_scope == nullptr) return;
  _scene = &scene;
  _scope->Initialize();
}

void TownScopeHost::OnSceneUnloading(const engine::Scene& scene) {
  if (&scene == _scene) EndScope();
}

void TownScopeHost::EndScope() {
  // Taken out first: a dispose step that unloads scenes must not end this scope twice.
  std::unique_ptr<ITownScope> scope = std::move(_scope);
  _scene = nullptr;
  if (scope != nullptr) scope->Dispose();
}

}  // namespace Infrastructure::Composition
