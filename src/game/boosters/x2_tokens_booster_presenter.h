#pragma once

#include "engine/reactive/disposable.h"
#include "engine/reactive/reactive_property.h"
#include "engine/tween/tween.h"

namespace engine {
class Collider;
class NavMeshSurface;
class Random;
class Scheduler;
}  // namespace engine

namespace Analytics {
class AnalyticsManager;
}

namespace Data::DataProxy::Boosters {
class IX2TokensBoosterDataProxy;
}

namespace Screens::MainScreen {
class IMainScreenPresenter;
}

namespace Game::Character {
class CharacterPresenter;
}

namespace Game::Boosters {

class X2TokensBoosterView;

// The double-tokens booster pickup in the town. The booster's data proxy says when a pickup is due (a wait
// it runs); the pickup then pops out at the character and hops aside onto the walkable ground, waits on the
// map for OnMapBoosterTimerDuration, and while the character stands on it (once it has landed) the main
// screen offers its use button. Using it starts the proxy's booster; the next wait starts when the
// booster ends, or when an unused pickup goes away.
//
//   waiting ──wait over──▶ on map, hopping ──0.5 s──▶ on map, landed ──use──▶ boosting ──booster ends──▶ waiting
//                                                           └──────60 s unused──────▶ waiting
//
// Nothing of it is saved: a new town scene starts the wait over.
class X2TokensBoosterPresenter {
 public:
  static constexpr float OnMapBoosterTimerDuration = 60.f;  // seconds an unused pickup stays

  // None is owned. The main screen and the navigation mesh may be missing: then no use panel is shown,
  // and the pickup lands where the character stands. The scheduler runs the on-map timer; the generator
  // draws the hop's direction (the game's shared one, so that a seeded run lands in the same places).
  X2TokensBoosterPresenter(X2TokensBoosterView& view,
                           Data::DataProxy::Boosters::IX2TokensBoosterDataProxy& x2TokensBoosterDataProxy,
                           Character::CharacterPresenter& characterPresenter,
                           Screens::MainScreen::IMainScreenPresenter* mainScreenPresenter,
                           Analytics::AnalyticsManager& analyticsManager, engine::Scheduler& scheduler,
                           engine::Random& random, engine::NavMeshSurface* navMeshSurface);
  X2TokensBoosterPresenter(const X2TokensBoosterPresenter&) = delete;
  X2TokensBoosterPresenter& operator=(const X2TokensBoosterPresenter&) = delete;

  // Starts the first wait and listens to the proxy and to the pickup's trigger volume.
  void Initialize();
  // Stops everything this town started; a booster already running keeps counting in the proxy.
  void Dispose();

  bool IsOnMap() const;
  bool IsJumping() const { return _isJumping.Value(); }

 private:
  void SpawnBooster();
  void RemoveBoosterFromMap();
  void UseBooster();
  void OnTriggerEntered(engine::Collider* collider);
  void OnTriggerExited(engine::Collider* collider);
  bool IsPlayerCharacter(const engine::Collider* collider) const;
  void ShowUsingPanel();
  void HideUsingPanel();

  X2TokensBoosterView& _view;
  Data::DataProxy::Boosters::IX2TokensBoosterDataProxy& _x2TokensBoosterDataProxy;
  Character::CharacterPresenter& _characterPresenter;
  Screens::MainScreen::IMainScreenPresenter* _mainScreenPresenter;
  Analytics::AnalyticsManager& _analyticsManager;
  engine::Scheduler& _scheduler;
  engine::Random& _random;
  engine::NavMeshSurface* _navMeshSurface;

  engine::ReactiveProperty<bool> _isJumping{false};
  engine::Disposable _onMapBoosterTimer;
  // The pending show of the use panel, waiting for the pickup to land.
  engine::Disposable _jumpingDisposable;
  engine::CompositeDisposable _subscriptions;
};

}  // namespace Game::Boosters
