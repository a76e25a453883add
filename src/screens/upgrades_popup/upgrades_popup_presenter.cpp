/*
 * Connects the upgrade panels to the player's data for as long as the popup is shown. Initialize
 * hooks the screen's callbacks; OnShow then picks the district, subscribes each panel to its
 * level, cost and the wallet, and connects the buttons. A click goes through Buy to a data proxy,
 * and the panels change only when the proxies' observables report new values. Each subscription
 * goes into one composite, which OnShow, OnHide, Dispose and the destructor all empty.
 */
#include "screens/upgrades_popup/upgrades_popup_presenter.h"

#include <stdexcept>
#include <string>

#include "data/proxies/districts/type_names.h"
#include "data/types/district_type.h"
#include "engine/core/log.h"
#include "engine/reactive/observable.h"
#include "screens/navigation/screen_presenter.h"
#include "utils/invalid_operation.h"

namespace Screens::UpgradesPopup {

namespace {

using Data::Types::DistrictType;

}  // namespace

UpgradesPopupPresenter::UpgradesPopupPresenter(UpgradesPopupView& view,
                                               Data::DataProxy::DollarWallet::IDollarWalletDataProxy& dollarWalletDataProxy,
                                               Data::DataProxy::Character::ICharacterDataProxy& characterDataProxy,
                                               Data::DataProxy::Districts::IDistrictsDataProxy& districtsDataProxy,
                                               Sounds::SoundsManager& soundsManager)
    : _view(view),
      _dollarWalletDataProxy(dollarWalletDataProxy),
      _characterDataProxy(characterDataProxy),
      _districtsDataProxy(districtsDataProxy),
      _soundsManager(soundsManager) {}

// The view may be gone already (its scene unloaded first): only the subscriptions are let go here.
UpgradesPopupPresenter::~UpgradesPopupPresenter() { _compositeDisposable.Dispose(); }

void UpgradesPopupPresenter::Initialize() {
  if (_initialized) return;
  _initialized = true;
  // The callbacks capture this presenter, so Dispose must take them back before it is destroyed
  // while the view lives on.
  if (ScreenPresenter* screen = _view.GetScreenPresenter()) {
    screen->SetOnShowCallback([this](const std::any& extraData) { OnShow(extraData); });
    screen->SetOnHideCallback([this] { OnHide(); });
  }
  _view.SetOnClickCloseButton([this] { _soundsManager.PlaySound(Sounds::AudioKey::ButtonClick, 1.f, false); });
}

void UpgradesPopupPresenter::Dispose() {
  // Runs before the check because ConfigureUpgradePanelView is public and can add subscriptions
  // without Initialize having been called.
  OnHide();
  if (!_initialized) return;
  _initialized = false;
  if (ScreenPresenter* screen = _view.GetScreenPresenter()) {
    screen->SetOnShowCallback(nullptr);
    screen->SetOnHideCallback(nullptr);
  }
  _view.SetOnClickCloseButton(nullptr);
}

void UpgradesPopupPresenter::OnShow(const std::any& extraData) {
  // A showing builds everything anew; one that was not hidden first lets go of the last one's.
  _compositeDisposable.Dispose();
  // Reset before the lookup, so that a failed one cannot leave the last showing's district in
  // place and sell its income.
  _currentDistrictDataProxy = nullptr;
  // The pointer form of any_cast gives null for empty data or another type instead of throwing.
  // The type must match exactly: a plain int holding the district's value is not accepted.
  if (const DistrictType* district = std::any_cast<DistrictType>(&extraData)) {
    try {
      _currentDistrictDataProxy = &_districtsDataProxy.GetDistrictDataProxy(*district);
    } catch (const std::out_of_range&) {
      engine::Log::Error("Upgrades popup: " + std::string(Data::DataProxy::Districts::DistrictTypeName(*district)) +
                         " is not open; its income cannot be upgraded here");
    }
  } else {
    engine::Log::Error("Upgrades popup shown without a district; its income cannot be upgraded here");
  }

  Configure(_view.MoveSpeedUpgradePanel(), _characterDataProxy.MovementSpeedViewInfo(), _effects.moveSpeed);
  Configure(_view.CollectSpeedUpgradePanel(), _characterDataProxy.CollectSpeedViewInfo(), _effects.collectSpeed);
  Configure(_view.CapacityUpgradePanel(), _characterDataProxy.TokenCapacityViewInfo(), _effects.capacity);
  if (UpgradePanelView* panel = _view.DistrictIncomeUpgradePanel()) {
    if (_currentDistrictDataProxy != nullptr) {
      const DistrictType* district = std::any_cast<DistrictType>(&extraData);
      // Without an effect function an empty UpgradeEffect is passed, which makes Configure blank
      // the text.
      Configure(panel, _currentDistrictDataProxy->DistrictIncomeViewInfo(),
                _effects.districtIncome && district != nullptr ? _effects.districtIncome(*district) : UpgradeEffect());
    } else {
      // Nothing to buy: the row stays, its button off, rather than offering another district's income.
      panel->SetButtonInteractable(false);
    }
  }

  Connect(_view.MoveSpeedUpgradePanel(), &UpgradesPopupPresenter::OnClickedUpgradeMoveSpeed);
  Connect(_view.CollectSpeedUpgradePanel(), &UpgradesPopupPresenter::OnClickedUpgradeCollectSpeed);
  Connect(_view.CapacityUpgradePanel(), &UpgradesPopupPresenter::OnClickedUpgradeCapacity);
  // With no district the income button gets no handler, in addition to being disabled above.
  if (_currentDistrictDataProxy != nullptr) {
    Connect(_view.DistrictIncomeUpgradePanel(), &UpgradesPopupPresenter::OnClickedUpgradeDistrictIncome);
  }
}

void UpgradesPopupPresenter::OnHide() {
  _compositeDisposable.Dispose();
  // The income handler is public and checks this pointer, so calling it while the popup is hidden
  // buys nothing.
  _currentDistrictDataProxy = nullptr;
}

void UpgradesPopupPresenter::Connect(UpgradePanelView* panel, void (UpgradesPopupPresenter::*handler)()) {
  if (panel == nullptr) return;
  // Kept in the composite so that it ends with the showing. If it outlived a hide, the second
  // showing would add another handler and one click would buy twice.
  _compositeDisposable.Add(panel->UpgradeButtonClicked().Subscribe([this, handler] { (this->*handler)(); }));
}

void UpgradesPopupPresenter::Configure(UpgradePanelView* panel, const Data::DataProxy::Upgrades::IUpgradeViewInfo& viewInfo,
                                       UpgradeEffect effect) {
  if (panel == nullptr) return;
  ConfigureUpgradePanelView(*panel, viewInfo);
  // Panels are reused between showings, so text left by an earlier effect has to be cleared.
  if (!effect) {
    panel->SetEffect("");
    return;
  }
  // The top level is read once per showing; only the current level is followed. The lambda holds a
  // plain pointer to the panel, so the subscription must end before the panel is destroyed.
  const std::int32_t maxLevel = viewInfo.MaxLevel();
  _compositeDisposable.Add(viewInfo.Level().Subscribe(
      [panel, maxLevel, effect = std::move(effect)](std::int32_t level) { panel->SetEffect(effect(level, maxLevel)); }));
}

void UpgradesPopupPresenter::ConfigureUpgradePanelView(UpgradePanelView& upgradePanelView,
                                                       const Data::DataProxy::Upgrades::IUpgradeViewInfo& viewInfo) {
  UpgradePanelView* panel = &upgradePanelView;
  const std::int32_t maxLevel = viewInfo.MaxLevel();
  _compositeDisposable.Add(viewInfo.Level().Subscribe([panel, maxLevel](std::int32_t level) { panel->SetLevel(level, maxLevel); }));
  // Joins the two sources so that a change in either one refreshes both the price and the button.
  // With a cost of 100, a balance of 100 enables the button and 99 disables it.
  _compositeDisposable.Add(engine::CombineLatest(viewInfo.UpgradeCost().AsObservable(), _dollarWalletDataProxy.Dollars().AsObservable(),
                                                 [](const BigNumber& cost, const BigNumber& dollars) { return std::pair(cost, dollars); })
                               .Subscribe([panel](const std::pair<BigNumber, BigNumber>& amounts) {
                                 panel->SetUpgradeCost(amounts.first);
                                 panel->SetButtonInteractable(amounts.first <= amounts.second);
                               }));
}

// A button is enabled only while the wallet can pay, so a refusal means the state moved under the click
// (a second press in the same frame, say): it is logged and nothing is bought.
void UpgradesPopupPresenter::Buy(const char* upgrade, void (*buy)(UpgradesPopupPresenter&)) {
  // The sound comes before the attempt, so a refused purchase is heard too.
  _soundsManager.PlaySound(Sounds::AudioKey::Upgrade, 1.f, false);
  try {
    // Only InvalidOperation counts as a refusal; other exceptions pass to the caller. The purchase
    // is a plain function pointer, so the lambdas given to Buy cannot capture and receive the
    // presenter as an argument instead.
    buy(*this);
  } catch (const Utils::InvalidOperation&) {
    engine::Log::Warning(std::string("Upgrades popup: the ") + upgrade + " upgrade was refused");
  }
}

void UpgradesPopupPresenter::OnClickedUpgradeMoveSpeed() {
  Buy("movement speed", [](UpgradesPopupPresenter& self) { self._characterDataProxy.UpgradeMovementSpeed(); });
}

void UpgradesPopupPresenter::OnClickedUpgradeCollectSpeed() {
  Buy("collecting speed", [](UpgradesPopupPresenter& self) { self._characterDataProxy.UpgradeTokenPickingSpeed(); });
}

void UpgradesPopupPresenter::OnClickedUpgradeCapacity() {
  Buy("capacity", [](UpgradesPopupPresenter& self) { self._characterDataProxy.UpgradeTokenCapacity(); });
}

void UpgradesPopupPresenter::OnClickedUpgradeDistrictIncome() {
  // Needed because the method is public and can be called when no district is set.
  if (_currentDistrictDataProxy == nullptr) return;
  Buy("district income", [](UpgradesPopupPresenter& self) { self._currentDistrictDataProxy->UpgradeDistrictIncome(); });
}

}  // namespace Screens::UpgradesPopup
