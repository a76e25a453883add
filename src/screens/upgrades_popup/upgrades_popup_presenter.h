#pragma once

#include <any>
#include <utility>

#include "data/proxies/character/i_character_data_proxy.h"
#include "data/proxies/character/i_upgrade_view_info.h"
#include "data/proxies/districts/i_districts_data_proxy.h"
#include "data/proxies/wallet/i_dollar_wallet_data_proxy.h"
#include "engine/reactive/disposable.h"
#include "screens/upgrades_popup/upgrade_effects.h"
#include "screens/upgrades_popup/upgrades_popup_view.h"
#include "services/sound/sounds_manager.h"

namespace Screens::UpgradesPopup {

// The upgrades popup's logic. Each showing is for one district (the show's extra data, a
// Data::Types::DistrictType): its panels follow the levels, the costs and the wallet while the popup is
// shown, a button is enabled exactly while its cost is at most the balance, and everything is let go
// when the popup hides.
class UpgradesPopupPresenter final {
 public:
  UpgradesPopupPresenter(UpgradesPopupView& view, Data::DataProxy::DollarWallet::IDollarWalletDataProxy& dollarWalletDataProxy,
                         Data::DataProxy::Character::ICharacterDataProxy& characterDataProxy,
                         Data::DataProxy::Districts::IDistrictsDataProxy& districtsDataProxy,
                         Sounds::SoundsManager& soundsManager);
  UpgradesPopupPresenter(const UpgradesPopupPresenter&) = delete;
  UpgradesPopupPresenter& operator=(const UpgradesPopupPresenter&) = delete;
  ~UpgradesPopupPresenter();

  // Sets the screen's show and hide callbacks and the close button's click. Once per scene.
  void Initialize();
  // Takes the callbacks back from the view and ends the subscriptions; the scope runs it while the
  // scene still stands.
  void Dispose();

  void OnClickedUpgradeMoveSpeed();
  void OnClickedUpgradeCollectSpeed();
  void OnClickedUpgradeCapacity();
  void OnClickedUpgradeDistrictIncome();
  // Fills the panel from the upgrade and keeps it up to date until the popup hides.
  void ConfigureUpgradePanelView(UpgradePanelView& upgradePanelView, const Data::DataProxy::Upgrades::IUpgradeViewInfo& viewInfo);
  // What each upgrade gives, shown beside its price from the next showing on; without them the panels
  // show the level and the price only.
  void SetEffects(UpgradeEffects effects) { _effects = std::move(effects); }

 private:
  void OnShow(const std::any& extraData);
  void OnHide();
  void Connect(UpgradePanelView* panel, void (UpgradesPopupPresenter::*handler)());
  void Configure(UpgradePanelView* panel, const Data::DataProxy::Upgrades::IUpgradeViewInfo& viewInfo, UpgradeEffect effect);
  // Plays the upgrade sound and buys; a refused purchase is logged.
  void Buy(const char* upgrade, void (*buy)(UpgradesPopupPresenter&));

  UpgradesPopupView& _view;
  Data::DataProxy::DollarWallet::IDollarWalletDataProxy& _dollarWalletDataProxy;
  Data::DataProxy::Character::ICharacterDataProxy& _characterDataProxy;
  Data::DataProxy::Districts::IDistrictsDataProxy& _districtsDataProxy;
  Sounds::SoundsManager& _soundsManager;
  Data::DataProxy::Districts::IDistrictDataProxy* _currentDistrictDataProxy = nullptr;
  engine::CompositeDisposable _compositeDisposable;
  UpgradeEffects _effects;
  bool _initialized = false;
};

}  // namespace Screens::UpgradesPopup
