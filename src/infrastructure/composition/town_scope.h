#pragma once

#include "engine/core/scene.h"
#include "infrastructure/composition/i_town_scope.h"
#include "infrastructure/composition/scope_objects.h"
#include "screens/main_screen/i_main_screen_presenter.h"

namespace Infrastructure::Composition {

class ApplicationScope;

// The composition root of a town scene: the town's controllers, the presenters bound to the scene's
// views, the screens of the scene and the pools of its pooled views. Every object is made once, eagerly,
// in the constructor; the objects see the application scope's services. Each is enlisted by the steps it
// has (engine/core/lifecycle.h; ScopeObjects), at one of the numbered places below, which is the order
// of the start steps (the end steps run in reverse). Before anything is made, the scene is searched for
// every object the scope needs (the player movement panel, the first spawn point, the game camera, the
// views). Then the objects that an earlier place takes are made first and join later, at their own
// place: the main screen presenter (6.), the character presenter (5.) and the mini helper presenter (5.);
// the token, dollar and floating-dollar pools, which have no steps, are made and enlisted with them.
//
//   1. input: the keyboard move source and the touch input handler (from the player movement panel);
//   2. systems: the move system;
//   3. controllers: purchasing interaction areas, slot machines, towns (with the loader of the next
//      town), character spawn point, offline mode, districts (the purchasing areas and the loader have
//      no steps);
//   4. activation: the scene's activatables queue (districts controller, then tutorial presenter: their
//      Activate() runs one frame after the start) and the activatables controller; the slot machine
//      popup presenter and the tutorial presenter (with its arrows' pool) are made here for the queue;
//   5. the scene's components with an injection method (follow cameras, night controllers) get their
//      services; then the character presenter, the tutorial presenter (an end step only), the mini
//      helper presenter and the double-tokens booster presenter;
//   6. the screens: main screen, upgrades popup, settings popup and slot machine popup presenters;
//   7. the drag hint presenter, where the scene has its view;
//   8. the town's music.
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
