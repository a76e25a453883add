#pragma once

#include <cstdint>

#include "data/balances/building_balance.h"
#include "data/data_proxy/i_data_proxy.h"
#include "data/models/building_model.h"
#include "data/models/game_state_model.h"
#include "data/proxies/buildings/i_building_data_proxy.h"
#include "data/proxies/wallet/dollar_wallet_data_proxy.h"
#include "engine/reactive/disposable.h"
#include "engine/reactive/observable.h"
#include "engine/reactive/reactive_property.h"
#include "engine/reactive/subject.h"

namespace Data::DataProxy::Buildings {

// The only code that changes one building's saved record. Its district proxy creates it, relays its
// GameStateChanged and pushes the state into it; the observable values follow the record through that
// push, so they are current as soon as a changing operation returns.
class BuildingDataProxy final : public IDataProxy, public IBuildingDataProxy {
 public:
  // The record, the balance row and the wallet are not owned. The record belongs to the current state
  // graph; the proxy stops using it once Detach() is called. The income multiplier is subscribed at once
  // and sets the productivity with every value.
  BuildingDataProxy(Models::BuildingModel& buildingModel, const Balances::BuildingBalance& buildingBalance,
                    const DollarWallet::DollarWalletDataProxy& dollarWalletDataProxy,
                    const engine::Observable<float>& districtIncomeMultiplier);
  BuildingDataProxy(const BuildingDataProxy&) = delete;
  BuildingDataProxy& operator=(const BuildingDataProxy&) = delete;

  bool IsPurchased() const override;
  const engine::ReadOnlyReactiveProperty<BigNumber>& PurchaseDollars() const override { return _purchaseDollars; }
  const engine::ReadOnlyReactiveProperty<std::int32_t>& TokensAmount() const override { return _tokensAmount; }
  const engine::ReadOnlyReactiveProperty<float>& TokensProductivity() const override { return _tokensProductivity; }
  engine::Observable<bool> BuildingPurchased() const override { return _buildingPurchased.AsObservable(); }
  engine::Observable<bool> TokenGenerated() const override { return _tokenGenerated.AsObservable(); }

  BigNumber GetUnlockCost() const override { return _buildingBalance.UnlockCost(); }
  std::int32_t GetTokensCapacity() const override { return _buildingBalance.TokensCapacity(); }

  void BuyBuildingPart(double paymentPart) override;
  void BuyBuilding() override;
  void GenerateToken() override;
  void GenerateMaxTokensNumber() override;
  void RemoveToken() override;

  engine::Observable<> GameStateChanged() const override { return _gameStateChanged.AsObservable(); }
  void UpdateData(Models::GameStateModel& gameStateModel) override;
  void ClearData() override {}

  // Ends the income-multiplier subscription.
  void Dispose() { _compositeDisposable.Dispose(); }

  // The record is about to leave the state graph (a new game state or a new town). The town world may
  // still hold this proxy until its scene is gone, so the proxy outlives the record: from now on it reads
  // as not bought and refuses every change.
  void Detach() { _buildingModel = nullptr; }
  bool IsDetached() const { return _buildingModel == nullptr; }

 private:
  // The record and the root the changing operations need; refused when either is missing.
  Models::BuildingModel& RequireBuildingModel() const;
  Models::GameStateModel& RequireGameState() const;

  Models::GameStateModel* _gameStateModel = nullptr;
  Models::BuildingModel* _buildingModel;
  const Balances::BuildingBalance& _buildingBalance;
  const DollarWallet::DollarWalletDataProxy& _dollarWalletDataProxy;
  engine::ReactiveProperty<BigNumber> _purchaseDollars;
  engine::ReactiveProperty<std::int32_t> _tokensAmount;
  engine::ReactiveProperty<float> _tokensProductivity;
  engine::Subject<bool> _buildingPurchased;
  engine::Subject<bool> _tokenGenerated;
  engine::Subject<> _gameStateChanged;
  // Last, so the multiplier subscription ends before the properties it writes are destroyed.
  engine::CompositeDisposable _compositeDisposable;
};

}  // namespace Data::DataProxy::Buildings
