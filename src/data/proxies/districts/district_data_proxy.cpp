/*
 * Runs one opened district: it builds a proxy for each building record, sells income upgrades and
 * reports purchases to analytics. Notices travel up, from a building through this proxy's own
 * _gameStateChanged; the state travels down through UpdateData, which sets the income multiplier
 * and then pushes each building. ClearData cuts the link to the records but keeps the building
 * proxies alive, so it has to run before the records are destroyed. Dispose ends the subscriptions
 * of current and dropped buildings alike.
 */
#include "data/proxies/districts/district_data_proxy.h"

#include <stdexcept>
#include <string>
#include <utility>

#include "data/proxies/districts/type_names.h"
#include "utils/invalid_operation.h"

namespace Data::DataProxy::Districts {

using Analytics::AnalyticKey;

DistrictDataProxy::DistrictDataProxy(Models::GameStateModel& gameStateModel, Models::DistrictModel& districtModel,
                                     const Balances::GameBalances& gameBalances,
                                     const DollarWallet::DollarWalletDataProxy& dollarWalletDataProxy,
                                     Analytics::AnalyticsManager& analyticsManager)
    : _gameStateModel(&gameStateModel),
      _districtModel(&districtModel),
      _nextRegionPurchaseDollars(BigNumber::zero),
      _incomeMultiplier(0.f),
      _districtBalance(
          gameBalances.GetDistrictBalances().GetBalance(gameStateModel.townType, districtModel.districtType)),
      _incomeUpgrade(_districtBalance.GetDistrictIncomeBalance()),
      _districtType(districtModel.districtType),
      _analyticsManager(analyticsManager) {
  const Balances::BuildingBalances& buildingBalances = gameBalances.GetBuildingBalances();
  const std::size_t count = districtModel.buildingModels.size();
  _buildingModels.reserve(count);
  _buildingDataProxies.reserve(count);
  // The position in the record list is the building's index everywhere: it selects the balance
  // row, finds the proxy in GetBuildingDataProxy and is the value sent by BuildingPurchased.
  for (std::size_t i = 0; i < count; ++i) {
    const int index = static_cast<int>(i);
    Models::BuildingModel& buildingModel = *districtModel.buildingModels[i];
    _buildingModels.push_back(&buildingModel);
    const Balances::BuildingBalance& buildingBalance =
        buildingBalances.GetBalance(gameStateModel.townType, _districtType, index);
    // The multiplier is still 0 at this point, so a building has no productivity until the first
    // UpdateData sets the real value.
    auto building = std::make_unique<Buildings::BuildingDataProxy>(
        buildingModel, buildingBalance, dollarWalletDataProxy, _incomeMultiplier.AsObservable());
    building->GameStateChanged().Subscribe([this] { _gameStateChanged.OnNext(); }).AddTo(_compositeDisposable);
    // Subscribed before anyone in the town world can be, so the purchase is reported first.
    building->BuildingPurchased()
        .Subscribe([this, index, &buildingBalance](bool) { OnBuildingPurchased(index, buildingBalance); })
        .AddTo(_compositeDisposable);
    _buildingDataProxies.push_back(std::move(building));
  }
}

// Reads the records rather than pushed values, so a purchase counts as soon as its flag is set. An
// empty list gives true, which is also the answer after ClearData.
bool DistrictDataProxy::IsAllBuildingsPurchased() const {
  for (const Models::BuildingModel* building : _buildingModels) {
    if (!building->isPurchased) return false;
  }
  return true;
}

bool DistrictDataProxy::IsLastDistrict() const { return _districtType == Types::DistrictType::District3; }

Buildings::IBuildingDataProxy& DistrictDataProxy::GetBuildingDataProxy(int buildingIndex) {
  // The negative test comes first because a negative index cast to size_t would become a huge
  // number. With five buildings, 0 to 4 are valid; after ClearData the list is empty and every
  // index throws.
  if (buildingIndex < 0 || static_cast<std::size_t>(buildingIndex) >= _buildingDataProxies.size()) {
    throw std::out_of_range("DistrictDataProxy: no building " + std::to_string(buildingIndex));
  }
  return *_buildingDataProxies[static_cast<std::size_t>(buildingIndex)];
}

void DistrictDataProxy::UpgradeDistrictIncome() {
  if (_districtModel == nullptr) throw ::Utils::InvalidOperation();
  // Beyond the top level the next push could not serve the level: every later change would fail in the
  // relay before it is saved. Refused like any other purchase the state does not allow.
  if (_districtModel->incomeUpgradeLevel >= _incomeUpgrade.MaxLevel()) throw ::Utils::InvalidOperation();
  Models::GameStateModel& state = *_gameStateModel;
  // The cost is copied before anything changes. It was set by the last push and belongs to the
  // step from the current incomeUpgradeLevel.
  const BigNumber cost = _incomeUpgrade.UpgradeCost().Value();
  if (state.Dollars() < cost) throw ::Utils::InvalidOperation();

  // Payment and level are written together before the notice below, so the state that is pushed
  // and saved holds both.
  state.SetDollars(state.Dollars() - cost);
  _districtModel->incomeUpgradeLevel += 1;
  _analyticsManager.TrackEvent(AnalyticKey::district_upgrades,
                               {{AnalyticKey::upgrage_type, std::string(ToString(AnalyticKey::district_income))},
                                {AnalyticKey::level_number, std::to_string(_districtModel->incomeUpgradeLevel)},
                                {AnalyticKey::price, cost.ToStdString()},
                                {AnalyticKey::town_name, std::string(TownTypeName(state.townType))},
                                {AnalyticKey::district_name, _districtBalance.Name()}});
  // Raised last: the owner's answering push is what moves the multiplier, the next price and the
  // buildings' productivity to the new level.
  _gameStateChanged.OnNext();
}

void DistrictDataProxy::GenerateMaxTokensNumberInBuildings() {
  for (std::size_t i = 0; i < _buildingDataProxies.size(); ++i) {
    Buildings::BuildingDataProxy& building = *_buildingDataProxies[i];
    // Buildings not yet bought are skipped. The others are filled one token at a time, each
    // raising its own change notice through the relay.
    if (building.IsPurchased()) building.GenerateMaxTokensNumber();
  }
}

void DistrictDataProxy::IncreaseSlotMachineActivationsNumber() {
  // The count lives only in this proxy and raises no change notice, so it starts again from zero
  // with each new district proxy. The event carries the new total: the third activation reports 3.
  ++_slotMachineActivationsNumber;
  _analyticsManager.TrackEvent(AnalyticKey::slot_machine_activated,
                               {{AnalyticKey::town_name, std::string(TownTypeName(_gameStateModel->townType))},
                                {AnalyticKey::district_name, _districtBalance.Name()},
                                {AnalyticKey::amount, std::to_string(_slotMachineActivationsNumber)}});
}

void DistrictDataProxy::UpdateData(Models::GameStateModel& gameStateModel) {
  _gameStateModel = &gameStateModel;
  // After ClearData the new root is still stored, but there is no district record to publish from
  // and no building left to push.
  if (_districtModel == nullptr) return;
  const std::int32_t level = _districtModel->incomeUpgradeLevel;
  _nextRegionPurchaseDollars.SetValue(_districtModel->nextRegionPurchaseDollars);
  // The buildings take their productivity from this value before they are pushed below.
  _incomeMultiplier.SetValue(_districtBalance.GetDistrictIncomeBalance().GetDistrictIncomeMultiplier(level));
  _incomeUpgrade.UpdateLevel(level);
  // By index: a subscriber woken below may start a nested push.
  for (std::size_t i = 0; i < _buildingDataProxies.size(); ++i) _buildingDataProxies[i]->UpdateData(gameStateModel);
}

void DistrictDataProxy::ClearData() {
  for (std::unique_ptr<Buildings::BuildingDataProxy>& building : _buildingDataProxies) {
    // Detached before it is moved aside, so anyone still holding the building finds it not bought
    // and refusing changes instead of reaching a dead record.
    building->Detach();
    _droppedBuildingDataProxies.push_back(std::move(building));
  }
  // The moves above left null pointers in the list; clearing it keeps later loops and lookups from
  // dereferencing them.
  _buildingDataProxies.clear();
  _buildingModels.clear();
  // The null record is what makes UpgradeDistrictIncome throw and UpdateData stop early from now
  // on.
  _districtModel = nullptr;
}

void DistrictDataProxy::Dispose() {
  for (std::unique_ptr<Buildings::BuildingDataProxy>& building : _buildingDataProxies) building->Dispose();
  // Detach does not end a building's income subscription, so the dropped proxies need disposing as
  // well.
  for (std::unique_ptr<Buildings::BuildingDataProxy>& building : _droppedBuildingDataProxies) building->Dispose();
  _compositeDisposable.Dispose();
}

void DistrictDataProxy::OnBuildingPurchased(int buildingIndex, const Balances::BuildingBalance& buildingBalance) {
  // The reported price is the full unlock cost from the balance row, also when the building was
  // paid for in parts.
  _analyticsManager.TrackEvent(AnalyticKey::buy_house,
                               {{AnalyticKey::town_name, std::string(TownTypeName(_gameStateModel->townType))},
                                {AnalyticKey::district_name, _districtBalance.Name()},
                                {AnalyticKey::price, buildingBalance.UnlockCost().ToStdString()},
                                {AnalyticKey::house_name, buildingBalance.Name()}});
  // Sent after the analytics event, and after the building has raised its change notice, so
  // listeners see a purchase that has already been passed up.
  _buildingPurchased.OnNext(buildingIndex);
}

}  // namespace Data::DataProxy::Districts
