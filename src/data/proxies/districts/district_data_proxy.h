#pragma once

#include <memory>
#include <vector>

#include "data/balances/district_balance.h"
#include "data/balances/game_balances.h"
#include "data/data_proxy/i_data_proxy.h"
#include "data/models/district_model.h"
#include "data/models/game_state_model.h"
#include "data/proxies/buildings/building_data_proxy.h"
#include "data/proxies/character/upgrade_data_proxy.h"
#include "data/proxies/districts/i_district_data_proxy.h"
#include "data/proxies/wallet/dollar_wallet_data_proxy.h"
#include "engine/reactive/disposable.h"
#include "engine/reactive/reactive_property.h"
#include "engine/reactive/subject.h"
#include "services/analytics/analytics_manager.h"

namespace Data::DataProxy::Districts {

// The only code that changes one opened district's saved record. It owns one building proxy per building
// record, relays their change notices as its own and pushes the state down to them; the district list
// proxy does the same with it.
class DistrictDataProxy final : public IDataProxy, public IDistrictDataProxy {
 public:
  // Nothing is owned: the root and the district record belong to the current state graph, the tables,
  // the wallet and the analytics front live for the whole run.
  DistrictDataProxy(Models::GameStateModel& gameStateModel, Models::DistrictModel& districtModel,
                    const Balances::GameBalances& gameBalances,
                    const DollarWallet::DollarWalletDataProxy& dollarWalletDataProxy,
                    Analytics::AnalyticsManager& analyticsManager);
  DistrictDataProxy(const DistrictDataProxy&) = delete;
  DistrictDataProxy& operator=(const DistrictDataProxy&) = delete;

  const engine::ReadOnlyReactiveProperty<BigNumber>& NextRegionPurchaseDollars() const override {
    return _nextRegionPurchaseDollars;
  }
  const engine::ReadOnlyReactiveProperty<float>& IncomeMultiplier() const override { return _incomeMultiplier; }
  const Upgrades::IUpgradeViewInfo& DistrictIncomeViewInfo() const override { return _incomeUpgrade; }
  engine::Observable<int> BuildingPurchased() const override { return _buildingPurchased.AsObservable(); }

  bool IsAllBuildingsPurchased() const override;
  bool IsLastDistrict() const override;
  Buildings::IBuildingDataProxy& GetBuildingDataProxy(int buildingIndex) override;

  void UpgradeDistrictIncome() override;
  void GenerateMaxTokensNumberInBuildings() override;
  void IncreaseSlotMachineActivationsNumber() override;

  engine::Observable<> GameStateChanged() const override { return _gameStateChanged.AsObservable(); }
  void UpdateData(Models::GameStateModel& gameStateModel) override;
  // The district record is leaving the state graph: the building proxies are dropped from the lists and
  // detached, but kept alive with this proxy for whoever still holds them, and every change is refused.
  void ClearData() override;

  // Ends the buildings' income subscriptions and this proxy's own subscriptions.
  void Dispose();

  Types::DistrictType GetDistrictType() const { return _districtType; }
  int BuildingsCount() const { return static_cast<int>(_buildingDataProxies.size()); }

 private:
  void OnBuildingPurchased(int buildingIndex, const Balances::BuildingBalance& buildingBalance);

  Models::GameStateModel* _gameStateModel;
  Models::DistrictModel* _districtModel;  // null once cleared
  std::vector<Models::BuildingModel*> _buildingModels;
  std::vector<std::unique_ptr<Buildings::BuildingDataProxy>> _buildingDataProxies;
  engine::Subject<int> _buildingPurchased;
  engine::ReactiveProperty<BigNumber> _nextRegionPurchaseDollars;
  engine::ReactiveProperty<float> _incomeMultiplier;
  const Balances::DistrictBalance& _districtBalance;
  Upgrades::UpgradeDataProxy _incomeUpgrade;  // on _districtBalance's income table, so declared after it
  int _slotMachineActivationsNumber = 0;
  engine::Subject<> _gameStateChanged;

  const Types::DistrictType _districtType;
  Analytics::AnalyticsManager& _analyticsManager;
  // Building proxies dropped by ClearData; the town world of the old scene may still call them.
  std::vector<std::unique_ptr<Buildings::BuildingDataProxy>> _droppedBuildingDataProxies;
  // Last, so the relays end before the subjects and buildings they point at are destroyed.
  engine::CompositeDisposable _compositeDisposable;
};

}  // namespace Data::DataProxy::Districts
