#pragma once

#include <memory>
#include <vector>

#include "data/balances/game_balances.h"
#include "data/data_proxy/i_data_proxy.h"
#include "data/models/district_model.h"
#include "data/models/game_state_model.h"
#include "data/proxies/districts/district_data_proxy.h"
#include "data/proxies/districts/i_districts_data_proxy.h"
#include "data/proxies/wallet/dollar_wallet_data_proxy.h"
#include "data/types/district_type.h"
#include "engine/reactive/disposable.h"
#include "engine/reactive/subject.h"
#include "services/analytics/analytics_manager.h"

namespace Data::DataProxy::Districts {

// Owns the list of opened districts of the current town: one district proxy per record, the purchase of
// the region after each district, and the record of a newly bought district. First in the data
// controller's list; it relays every change of its district and building proxies as its own.
class DistrictsDataProxy final : public IDataProxy, public IDistrictsDataProxy {
 public:
  // The district whose next region is the next town.
  static constexpr Types::DistrictType LastDistrict = Types::DistrictType::District3;

  // Nothing is owned; all three outlive this proxy.
  DistrictsDataProxy(const Balances::GameBalances& gameBalances,
                     const DollarWallet::DollarWalletDataProxy& dollarWalletDataProxy,
                     Analytics::AnalyticsManager& analyticsManager);
  DistrictsDataProxy(const DistrictsDataProxy&) = delete;
  DistrictsDataProxy& operator=(const DistrictsDataProxy&) = delete;
  ~DistrictsDataProxy() override;

  engine::Observable<Types::DistrictType> DistrictPurchased() const override {
    return _districtPurchased.AsObservable();
  }
  engine::Observable<bool> NextTownPurchased() const override { return _nextTownPurchased.AsObservable(); }

  const std::vector<Models::DistrictModel*>& GetDistrictModels() const override { return _districtModels; }
  IDistrictDataProxy& GetDistrictDataProxy(Types::DistrictType districtType) override;
  bool IsPurchased(Types::DistrictType districtType) const override;
  bool IsNextDistrictPurchased(Types::DistrictType districtType) const override;
  BigNumber GetNextRegionUnlockCost(Types::DistrictType districtType) const override;

  void BuyNextDistrictPart(Types::DistrictType districtType, double paymentPart) override;
  void BuyNextDistrict(Types::DistrictType districtType) override;
  void GenerateMaxTokensNumberInBuildings() override;

  engine::Observable<> GameStateChanged() const override { return _gameStateChanged.AsObservable(); }
  void UpdateData(Models::GameStateModel& gameStateModel) override;
  void ClearData() override;

  // Disposes every district proxy, in opening order (the end of the application).
  void Dispose();

  // The district proxies in opening order; for the data layer's own use and tests.
  std::size_t DistrictDataProxyCount() const { return _districtDataProxies.size(); }
  DistrictDataProxy& GetDistrictDataProxyAt(std::size_t index) { return *_districtDataProxies[index].proxy; }

 private:
  struct DistrictEntry {
    std::unique_ptr<DistrictDataProxy> proxy;
    engine::Disposable relay;
  };

  Models::GameStateModel& RequireGameState() const;
  void AddNewDistrictModel(Models::DistrictModel& districtModel);
  void CreateNextDistrictModel(Types::DistrictType nextDistrictType, const BigNumber& unlockCost);
  void Retire(DistrictEntry& entry);
  const DistrictEntry* FindEntry(Types::DistrictType districtType) const;

  const Balances::GameBalances& _gameBalances;
  const DollarWallet::DollarWalletDataProxy& _dollarWalletDataProxy;
  Analytics::AnalyticsManager& _analyticsManager;
  Models::GameStateModel* _gameStateModel = nullptr;
  std::vector<Models::DistrictModel*> _districtModels;
  // In opening order; at most one per district type.
  std::vector<DistrictEntry> _districtDataProxies;
  engine::Subject<Types::DistrictType> _districtPurchased;
  engine::Subject<bool> _nextTownPurchased;
  engine::Subject<> _gameStateChanged;
  // District proxies let go of by the last ClearData. The scene of the old town keeps running until the
  // new one has loaded and may still call them; they refuse changes. Freed by the next ClearData, when
  // that scene is long gone.
  std::vector<std::unique_ptr<DistrictDataProxy>> _retiredDistrictDataProxies;
};

}  // namespace Data::DataProxy::Districts
