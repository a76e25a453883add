#pragma once

#include <functional>

#include "data/proxies/boosters/i_x2_tokens_booster_data_proxy.h"
#include "data/proxies/character/i_character_data_proxy.h"
#include "data/proxies/wallet/i_dollar_wallet_data_proxy.h"
#include "engine/reactive/disposable.h"
#include "screens/main_screen/i_main_screen_presenter.h"
#include "screens/main_screen/main_screen_view.h"
#include "screens/navigation/screen_navigation_system.h"
#include "services/sound/sounds_manager.h"

namespace Screens::MainScreen {

// The logic of the main screen: the counters follow the character's tokens and capacity, the wallet and
// the double-tokens booster; the buttons add test dollars, open the settings popup and click; and the
// town's objects play the screen's cues through IMainScreenPresenter.
class MainScreenPresenter final : public IMainScreenPresenter {
 public:
  // What the add-dollar button (on the dollar icon) puts into the wallet.
  static constexpr double AddDollarButtonAmount = 1'000'000.0;

  MainScreenPresenter(MainScreenView& view, Data::DataProxy::DollarWallet::IDollarWalletDataProxy& dollarWalletDataProxy,
                      Data::DataProxy::Character::ICharacterDataProxy& characterDataProxy,
                      Data::DataProxy::Boosters::IX2TokensBoosterDataProxy& x2TokensBoosterDataProxy,
                      ScreenNavigationSystem& screenNavigationSystem, Sounds::SoundsManager& soundsManager);
  MainScreenPresenter(const MainScreenPresenter&) = delete;
  MainScreenPresenter& operator=(const MainScreenPresenter&) = delete;
  ~MainScreenPresenter() override;

  // Wires the buttons and subscribes the counters and the badge; they show the current values at once.
  // Once per scene.
  void Initialize();
  // Ends the subscriptions (they also end when the view is destroyed).
  void Dispose();

  void ShowBoosterUsingPanel(std::function<void()> clickedUseButtonAction) override;
  void HideBoosterUsingPanel() override;
  void ChangeCurrencyWalletsSiblingIndex(bool asFirst) override;
  void PlayTokensSubtractingAnimation(int subtractedTokens) override;
  void PlayTokensRedHighlightingAnimation() override;
  void PlayDollarsAddingAnimation(const BigNumber& addedDollars, glm::vec3 startPosition,
                                  std::function<void()> dollarsReachedIconCallback) override;
  void PlayFullAnimation() override;

 private:
  void SetBoosterUsingPanelActive(bool active);
  void OnClickedUseButton();
  // Tied to the view's object as well as held here: whichever ends first ends them.
  void Keep(engine::Disposable subscription);

  MainScreenView& _view;
  Data::DataProxy::DollarWallet::IDollarWalletDataProxy& _dollarWalletDataProxy;
  Data::DataProxy::Character::ICharacterDataProxy& _characterDataProxy;
  Data::DataProxy::Boosters::IX2TokensBoosterDataProxy& _x2TokensBoosterDataProxy;
  ScreenNavigationSystem& _screenNavigationSystem;
  Sounds::SoundsManager& _soundsManager;
  std::function<void()> _clickedUseButtonAction;
  engine::CompositeDisposable _subscriptions;
  bool _initialized = false;
};

}  // namespace Screens::MainScreen
