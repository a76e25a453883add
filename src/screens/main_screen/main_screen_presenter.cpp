/*
 * Connects the game's data to the main screen in both directions. Initialize subscribes to the
 * view's buttons and to the token, dollar and booster data; from then on each new value is pushed
 * into the view, and a press goes out to the wallet, the sounds or the navigation. Calls from the
 * town's objects arrive through the interface methods and are mostly handed straight to the view.
 * The booster panel keeps state between calls: showing it stores an action that a later press
 * runs.
 */
#include "screens/main_screen/main_screen_presenter.h"

#include <memory>
#include <utility>

#include "engine/core/disposable_extensions.h"
#include "engine/core/game_object.h"
#include "engine/reactive/observable.h"
#include "screens/settings_popup/settings_popup_view.h"

namespace Screens::MainScreen {

MainScreenPresenter::MainScreenPresenter(MainScreenView& view,
                                         Data::DataProxy::DollarWallet::IDollarWalletDataProxy& dollarWalletDataProxy,
                                         Data::DataProxy::Character::ICharacterDataProxy& characterDataProxy,
                                         Data::DataProxy::Boosters::IX2TokensBoosterDataProxy& x2TokensBoosterDataProxy,
                                         ScreenNavigationSystem& screenNavigationSystem, Sounds::SoundsManager& soundsManager)
    : _view(view),
      _dollarWalletDataProxy(dollarWalletDataProxy),
      _characterDataProxy(characterDataProxy),
      _x2TokensBoosterDataProxy(x2TokensBoosterDataProxy),
      _screenNavigationSystem(screenNavigationSystem),
      _soundsManager(soundsManager) {}

// The subscribed callbacks capture this, and the view may outlive the presenter, so they must end
// here.
MainScreenPresenter::~MainScreenPresenter() { Dispose(); }

// A subscription has one handle but needs two owners. The shared pointer keeps that handle alive
// for both wrappers, one in _subscriptions and one attached to the view, and each disposes the
// same handle.
void MainScreenPresenter::Keep(engine::Disposable subscription) {
  auto shared = std::make_shared<engine::Disposable>(std::move(subscription));
  _subscriptions.Add(engine::Disposable([shared] { shared->Dispose(); }));
  engine::AddTo(engine::Disposable([shared] { shared->Dispose(); }), _view);
}

void MainScreenPresenter::Initialize() {
  // A second call would double every subscription, so that one press would add the dollars twice.
  // Dispose does not reset the flag, so a disposed presenter cannot be initialized again.
  if (_initialized) return;
  _initialized = true;

  // The press changes only the wallet; the counter's text is set by the Dollars subscription
  // below.
  Keep(_view.ClickedAddDollarButton().Subscribe(
      [this] { _dollarWalletDataProxy.AddToWallet(BigNumber(AddDollarButtonAmount)); }));
  Keep(_view.ClickedSettingsButton().Subscribe([this] {
    _soundsManager.PlaySound(Sounds::AudioKey::ButtonClick, 1.f, false);
    _screenNavigationSystem.Show<SettingsPopup::SettingsPopupView>({}, true, false, false);
  }));
  Keep(_view.ClickedMapButton().Subscribe([this] { _soundsManager.PlaySound(Sounds::AudioKey::ButtonClick, 1.f, false); }));
  if (BoosterUsingPanelView* panel = _view.GetBoosterUsingPanelView()) {
    Keep(panel->UseButtonClicked().Subscribe([this] { OnClickedUseButton(); }));
  }

  // A change of either value sends both, as the counter is one text: with 7 tokens, a capacity
  // going from 20 to 30 calls SetTokenAmount(7, 30).
  Keep(engine::CombineLatest(_characterDataProxy.Tokens().AsObservable(), _characterDataProxy.TokenCapacity().AsObservable(),
                             [](std::int32_t tokens, std::int32_t capacity) { return std::pair(tokens, capacity); })
           .Subscribe([this](const std::pair<std::int32_t, std::int32_t>& amounts) {
             _view.SetTokenAmount(amounts.first, amounts.second);
           }));
  Keep(_dollarWalletDataProxy.Dollars().Subscribe([this](const BigNumber& dollars) { _view.SetDollarAmount(dollars); }));
  if (BadgeView* badge = _view.X2TokensBoosterBadge()) {
    Keep(_x2TokensBoosterDataProxy.IsActive().Subscribe([badge](bool active) { badge->GetGameObject().SetActive(active); }));
    // The duration is read anew at each tick, so the bar's proportion follows a duration that
    // changes while the booster runs.
    Keep(_x2TokensBoosterDataProxy.RemainingTime().Subscribe(
        [this, badge](float remaining) { badge->SetTimings(remaining, _x2TokensBoosterDataProxy.GetDuration()); }));
  }
}

void MainScreenPresenter::Dispose() { _subscriptions.Dispose(); }

void MainScreenPresenter::OnClickedUseButton() {
  _soundsManager.PlaySound(Sounds::AudioKey::ButtonClick, 1.f, false);
  // Hidden before the action runs: the other way round, a panel that the action shows again would
  // be hidden at once.
  SetBoosterUsingPanelActive(false);
  if (_clickedUseButtonAction) {
    // Copied: the action may show the panel again with a new action.
    std::function<void()> action = _clickedUseButtonAction;
    action();
  }
}

void MainScreenPresenter::SetBoosterUsingPanelActive(bool active) {
  if (BoosterUsingPanelView* panel = _view.GetBoosterUsingPanelView()) panel->GetGameObject().SetActive(active);
}

void MainScreenPresenter::ShowBoosterUsingPanel(std::function<void()> clickedUseButtonAction) {
  // Replaces the action of an earlier call, so a press runs only the latest one. An empty function
  // is allowed: the press then just clicks and hides the panel.
  _clickedUseButtonAction = std::move(clickedUseButtonAction);
  SetBoosterUsingPanelActive(true);
}

void MainScreenPresenter::HideBoosterUsingPanel() { SetBoosterUsingPanelActive(false); }

void MainScreenPresenter::ChangeCurrencyWalletsSiblingIndex(bool asFirst) {
  engine::ui::RectTransform* parent = asFirst ? _view.TopPanel() : _view.CurrencyWalletsUpperLayerRootTransform();
  // If the scene lacks the chosen parent, the counters stay under their present one.
  if (parent != nullptr) _view.ChangeCurrencyWalletsTransformParent(parent->GetTransform());
}

void MainScreenPresenter::PlayTokensSubtractingAnimation(int subtractedTokens) {
  _view.PlayTokensSubtractingAnimation(subtractedTokens);
}

void MainScreenPresenter::PlayTokensRedHighlightingAnimation() { _view.PlayTokensRedHighlightingAnimation(); }

void MainScreenPresenter::PlayDollarsAddingAnimation(const BigNumber& addedDollars, glm::vec3 startPosition,
                                                     std::function<void()> dollarsReachedIconCallback) {
  // The float serves only the label. It holds every whole number exactly only up to 16,777,216, so
  // a larger sum may be shown slightly rounded. Crediting the wallet is left to the caller.
  _view.PlayDollarsAddingAnimation(static_cast<float>(addedDollars.ToDouble()), startPosition,
                                   std::move(dollarsReachedIconCallback));
}

void MainScreenPresenter::PlayFullAnimation() { _view.ShowFullAnimation(); }

}  // namespace Screens::MainScreen
