/*
 * Drives the pickup through callbacks: the proxy's wait ends in SpawnBooster, the hop's completion
 * clears _isJumping, the character's entry leads to the use panel, and the panel's action runs
 * UseBooster. The on-map timer, the pending show of the panel and the long-lived subscriptions sit
 * in separate handles, because each has to be cancelled at a different moment. Initialize makes
 * the subscriptions and Dispose ends them.
 */
#include "game/boosters/x2_tokens_booster_presenter.h"

#include "data/proxies/boosters/i_x2_tokens_booster_data_proxy.h"
#include "engine/core/game_object.h"
#include "engine/core/random.h"
#include "engine/core/scheduler.h"
#include "engine/physics/collider.h"
#include "game/boosters/booster_landing_point.h"
#include "game/boosters/x2_tokens_booster_view.h"
#include "game/character/character_presenter.h"
#include "screens/main_screen/i_main_screen_presenter.h"
#include "services/analytics/analytics_manager.h"

namespace Game::Boosters {

X2TokensBoosterPresenter::X2TokensBoosterPresenter(
    X2TokensBoosterView& view, Data::DataProxy::Boosters::IX2TokensBoosterDataProxy& x2TokensBoosterDataProxy,
    Character::CharacterPresenter& characterPresenter, Screens::MainScreen::IMainScreenPresenter* mainScreenPresenter,
    Analytics::AnalyticsManager& analyticsManager, engine::Scheduler& scheduler, engine::Random& random,
    engine::NavMeshSurface* navMeshSurface)
    : _view(view),
      _x2TokensBoosterDataProxy(x2TokensBoosterDataProxy),
      _characterPresenter(characterPresenter),
      _mainScreenPresenter(mainScreenPresenter),
      _analyticsManager(analyticsManager),
      _scheduler(scheduler),
      _random(random),
      _navMeshSurface(navMeshSurface) {}

void X2TokensBoosterPresenter::Initialize() {
  // A new town starts the wait over, cancelling one left by the previous town.
  _x2TokensBoosterDataProxy.RestartWaitingTimer();
  _subscriptions.Add(_x2TokensBoosterDataProxy.WaitingTimerElapsed().Subscribe([this](bool) { SpawnBooster(); }));
  _subscriptions.Add(_x2TokensBoosterDataProxy.BoosterTimerElapsed().Subscribe(
      [this](bool) { _x2TokensBoosterDataProxy.RestartWaitingTimer(); }));
  _subscriptions.Add(
      _view.TriggerEntered().Subscribe([this](engine::Collider* collider) { OnTriggerEntered(collider); }));
  _subscriptions.Add(
      _view.TriggerExited().Subscribe([this](engine::Collider* collider) { OnTriggerExited(collider); }));
}

void X2TokensBoosterPresenter::Dispose() {
  // The subscriptions go first, so an elapsed wait can no longer spawn a pickup. The proxy's own
  // waiting timer is left alone and simply loses this listener.
  _subscriptions.Dispose();
  _onMapBoosterTimer.Dispose();
  _jumpingDisposable.Dispose();
  // The hop's callback reaches back here: the town's objects may go before its scene does.
  _view.StopJump();
}

// The pickup object's active flag is the only record of this state, so whatever switches that
// object on or off also decides whether UseBooster acts.
bool X2TokensBoosterPresenter::IsOnMap() const { return _view.IsActive(); }

void X2TokensBoosterPresenter::SpawnBooster() {
  _analyticsManager.TrackEvent(Analytics::AnalyticKey::booster_spawned,
                               {{Analytics::AnalyticKey::booster_type, "x2_tokens"}});
  _onMapBoosterTimer = _scheduler.Timer(OnMapBoosterTimerDuration, [this] { RemoveBoosterFromMap(); });

  _view.SetActive(true);
  // Raised before the hop starts, so a character entering the trigger meanwhile waits for the
  // landing; the hop's completion lowers it again.
  _isJumping.SetValue(true);
  const glm::vec3 start = _characterPresenter.GetPosition();
  // From (5, 0, 5) a draw of 90 degrees aims at (5, 0, 4). Without a navigation mesh the target
  // equals the start, and the pickup hops on the spot.
  const glm::vec3 target = FindBoosterLandingPoint(_navMeshSurface, start, _random.Range(0.f, 360.f));
  _view.JumpToPosition(start, target, [this] { _isJumping.SetValue(false); });
}

void X2TokensBoosterPresenter::RemoveBoosterFromMap() {
  // Drops a show still waiting for the landing, so the panel can't be offered for a pickup that
  // has gone.
  _jumpingDisposable.Dispose();
  _view.SetActive(false);
  HideUsingPanel();
  _x2TokensBoosterDataProxy.RestartWaitingTimer();
}

void X2TokensBoosterPresenter::UseBooster() {
  // The main screen keeps the last action after its panel hides; a pickup that is gone gives nothing.
  if (!IsOnMap() || IsJumping()) return;
  // Left running, this timer would later call RemoveBoosterFromMap and restart the wait in the
  // middle of the booster. The wait is not restarted here: the BoosterTimerElapsed subscription
  // does that.
  _onMapBoosterTimer.Dispose();
  _jumpingDisposable.Dispose();
  _view.SetActive(false);
  _x2TokensBoosterDataProxy.ActivateBooster();
  _analyticsManager.TrackEvent(Analytics::AnalyticKey::booster_activated,
                               {{Analytics::AnalyticKey::booster_type, "x2_tokens"}});
}

void X2TokensBoosterPresenter::OnTriggerEntered(engine::Collider* collider) {
  if (!IsPlayerCharacter(collider)) return;
  // Offered only once the pickup has landed: at once when it lies still, else when the hop ends.
  _jumpingDisposable =
      _isJumping.AsObservable().Where([](bool jumping) { return !jumping; }).First().Subscribe([this](bool) {
        ShowUsingPanel();
      });
}

void X2TokensBoosterPresenter::OnTriggerExited(engine::Collider* collider) {
  if (!IsPlayerCharacter(collider)) return;
  // Leaving during the hop cancels the pending show; leaving after it takes down a panel already
  // shown.
  _jumpingDisposable.Dispose();
  HideUsingPanel();
}

bool X2TokensBoosterPresenter::IsPlayerCharacter(const engine::Collider* collider) const {
  // Compares the identity of the game objects, so a collider on a different object, even a child
  // of the character's, does not count. A null collider is refused.
  return collider != nullptr && &collider->GetGameObject() == &_characterPresenter.View().GetGameObject();
}

void X2TokensBoosterPresenter::ShowUsingPanel() {
  if (_mainScreenPresenter != nullptr) _mainScreenPresenter->ShowBoosterUsingPanel([this] { UseBooster(); });
}

void X2TokensBoosterPresenter::HideUsingPanel() {
  if (_mainScreenPresenter != nullptr) _mainScreenPresenter->HideBoosterUsingPanel();
}

}  // namespace Game::Boosters
