#pragma once

#include "engine/core/scene.h"
#include "infrastructure/composition/i_town_scope.h"
#include "infrastructure/composition/scope_objects.h"
#include "screens/main_screen/i_main_screen_presenter.h"

namespace Infrastructure::Composition {

class ApplicationScope;

// The composition root of a town scene: the town's controllers, the presenters bound to the scene's
// views, the screens of the scene and the pools of its pooled views. Every object is made once, eagerly,
// in the constructor, in the declaration order below; the objects see the application scope's services.
//
// Declaration order, which is also the order of the start steps:
//   1. input: the touch input handler (from the player movement panel);
//   2. systems: the move system;
//   3. controllers: districts, towns, slot machines, purchasing interaction areas, character spawn point,
//      offline mode;
//   4. activation: the scene's activatables queue (districts controller, then tutorial presenter) and the
//      activatables controller;
//   5. objects found in the scene (the game camera, the first spawn point, the district, slot machine and
//      purchasing-area views), then the view and presenter pairs of the character, the double-tokens
//      booster, the tutorial and the mini helper;
//   6. the screens, as view and presenter pairs: main screen, upgrades popup, slot machine popup,
//      settings popup;
//   7. the factories with their view pools: tokens, dollars, floating dollars, tutorial arrows;
//   8. the player movement panel found in the scene.
class TownScope final : public ITownScope {
 public:
  // Throws std::runtime_error when the scene lacks an object the scope needs.
  TownScope(ApplicationScope& applicationScope, engine::Scene& scene);

  void Initialize() override { _objects.Initialize(); }
  void Stop() override { _objects.Stop(); }
  void Dispose() override { _objects.Dispose(); }

  engine::Scene& GetScene() const { return _scene; }
  // What the town's objects hold of the main screen (its cues, the booster panel, the counters' layer).
  Screens::MainScreen::IMainScreenPresenter& GetMainScreenPresenter() const { return *_mainScreenPresenter; }

 private:
  ApplicationScope& _applicationScope;
  engine::Scene& _scene;
  ScopeObjects _objects;
  Screens::MainScreen::IMainScreenPresenter* _mainScreenPresenter = nullptr;
};

}  // namespace Infrastructure::Composition
