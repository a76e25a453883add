/*
 * Applies payments and token moves to one building's saved record and raises _gameStateChanged
 * after each of them. The operations write the record and the wallet, not the observable dollars
 * and token count; those catch up when the owner answers the notice with UpdateData. That is why
 * the notice goes out before the purchase or token event: listeners to those events should find
 * the pushed values in place.
 */
#include "data/proxies/buildings/building_data_proxy.h"

#include <algorithm>

#include "data/proxies/wallet/pay_part.h"
#include "utils/invalid_operation.h"

namespace Data::DataProxy::Buildings {

BuildingDataProxy::BuildingDataProxy(Models::BuildingModel& buildingModel,
                                     const Balances::BuildingBalance& buildingBalance,
                                     const DollarWallet::DollarWalletDataProxy& dollarWalletDataProxy,
                                     const engine::Observable<float>& districtIncomeMultiplier)
    : _buildingModel(&buildingModel),
      _buildingBalance(buildingBalance),
      _dollarWalletDataProxy(dollarWalletDataProxy),
      _purchaseDollars(BigNumber::zero),
      _tokensAmount(0),
      _tokensProductivity(0.f) {
  // Productivity is the table rate times the district multiplier: 2 tokens per second at a
  // multiplier of 1.5 gives 3.
  districtIncomeMultiplier
      .Subscribe(
          [this](float multiplier) { _tokensProductivity.SetValue(_buildingBalance.TokensPerSecond() * multiplier); })
      .AddTo(_compositeDisposable);
}

bool BuildingDataProxy::IsPurchased() const { return _buildingModel != nullptr && _buildingModel->isPurchased; }

void BuildingDataProxy::BuyBuildingPart(double paymentPart) {
  Models::BuildingModel& building = RequireBuildingModel();
  Models::GameStateModel& state = RequireGameState();
  if (building.isPurchased || state.Dollars() <= BigNumber::zero) throw ::Utils::InvalidOperation();

  const BigNumber& unlockCost = _buildingBalance.UnlockCost();
  DollarWallet::PayPart(state, building.dollars, unlockCost, paymentPart);
  _gameStateChanged.OnNext();

  // A listener to the notice may have detached this proxy, and `building` may then refer to a
  // record that is gone, so detachment is tested before the record is read.
  if (IsDetached() || building.dollars < unlockCost) return;
  building.isPurchased = true;
  // The purchase flag was set after the first notice, so it needs a second one to be pushed and
  // saved.
  _gameStateChanged.OnNext();
  _buildingPurchased.OnNext(true);
}

void BuildingDataProxy::BuyBuilding() {
  Models::BuildingModel& building = RequireBuildingModel();
  Models::GameStateModel& state = RequireGameState();
  const BigNumber& unlockCost = _buildingBalance.UnlockCost();
  if (building.isPurchased || _dollarWalletDataProxy.Dollars().Value() < unlockCost) {
    throw ::Utils::InvalidOperation();
  }
  state.SetDollars(state.Dollars() - unlockCost);
  building.isPurchased = true;
  _gameStateChanged.OnNext();
  _buildingPurchased.OnNext(true);
}

void BuildingDataProxy::GenerateToken() {
  Models::BuildingModel& building = RequireBuildingModel();
  if (building.tokens >= _buildingBalance.TokensCapacity()) throw ::Utils::InvalidOperation();
  building.tokens += 1;
  _gameStateChanged.OnNext();
  _tokenGenerated.OnNext(true);
}

void BuildingDataProxy::GenerateMaxTokensNumber() {
  // With a capacity of 10 and 7 tokens waiting, three are generated, each with its own notices. A
  // full building gives 0 or less, and the loop does not run.
  const int missing = _buildingBalance.TokensCapacity() - RequireBuildingModel().tokens;
  for (int i = 0; i < missing; ++i) GenerateToken();
}

void BuildingDataProxy::RemoveToken() {
  Models::BuildingModel& building = RequireBuildingModel();
  if (building.tokens <= 0) throw ::Utils::InvalidOperation();
  building.tokens -= 1;
  _gameStateChanged.OnNext();
}

void BuildingDataProxy::UpdateData(Models::GameStateModel& gameStateModel) {
  _gameStateModel = &gameStateModel;
  // The new root is kept even when detached, but there is no record left to publish.
  if (IsDetached()) return;
  _purchaseDollars.SetValue(_buildingModel->dollars);
  _tokensAmount.SetValue(_buildingModel->tokens);
}

Models::BuildingModel& BuildingDataProxy::RequireBuildingModel() const {
  if (_buildingModel == nullptr) throw ::Utils::InvalidOperation();
  return *_buildingModel;
}

Models::GameStateModel& BuildingDataProxy::RequireGameState() const {
  if (_gameStateModel == nullptr) throw ::Utils::InvalidOperation();
  return *_gameStateModel;
}

}  // namespace Data::DataProxy::Buildings
