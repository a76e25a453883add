/*
 * Moves the player on to the next town by rewriting the pushed game state in place, and picks the
 * scene that belongs to a town. UpdateData has to come first: it stores the pointer OpenNextTown
 * works through and is the one place that sets _currentTown, so townType in the state can be ahead
 * of that property until the next push.
 */
#include "data/proxies/towns/towns_data_proxy.h"

#include <cstddef>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "services/analytics/analytics_manager.h"
#include "utils/invalid_operation.h"

namespace Data::DataProxy::Towns {

using Types::DistrictType;
using Types::TownType;

TownsDataProxy::TownsDataProxy(const Balances::GameBalances& gameBalances, IDataProxy& districtsDataProxy,
                               DollarWallet::IDollarWalletDataProxy& dollarWalletDataProxy,
                               SlotMachine::ISlotMachineDataProxy& slotMachineDataProxy,
                               Analytics::AnalyticsManager& analytics)
    : _gameBalances(gameBalances),
      _districtsDataProxy(districtsDataProxy),
      _dollarWalletDataProxy(dollarWalletDataProxy),
      _slotMachineDataProxy(slotMachineDataProxy),
      _analytics(analytics) {}

SceneManagement::SceneNames TownsDataProxy::GetCurrentLevelScene() const {
  // The state wins over _currentTown because it already names the new town right after
  // OpenNextTown. Before the first push the property's initial Town1 decides.
  const TownType town = _gameStateModel != nullptr ? _gameStateModel->townType : _currentTown.Value();
  return _levelSceneNames.at(static_cast<std::size_t>(static_cast<int>(town)));
}

void TownsDataProxy::OpenNextTown() {
  if (_gameStateModel == nullptr) throw ::Utils::InvalidOperation();
  Models::GameStateModel& state = *_gameStateModel;

  // Town2 is LastTown and wraps to Town1; Town1 moves one value up to Town2.
  const TownType next =
      _currentTown.Value() == LastTown ? TownType::Town1 : static_cast<TownType>(static_cast<int>(_currentTown.Value()) + 1);
  auto firstDistrict = std::make_unique<Models::DistrictModel>();
  firstDistrict->districtType = DistrictType::District1;
  const int buildingCount = _gameBalances.GetBuildingBalances().GetBuildingsInDistrictCount(next, DistrictType::District1);
  for (int i = 0; i < buildingCount; ++i) {
    firstDistrict->buildingModels.push_back(std::make_unique<Models::BuildingModel>());
  }
  // Needs a buildingCount of at least 1, because front() on an empty vector is undefined.
  firstDistrict->buildingModels.front()->isPurchased = true;
  firstDistrict->nextRegionPurchaseDollars = BigNumber::zero;
  firstDistrict->incomeUpgradeLevel = 1;

  // Changed only once the new district is built: a failed lookup leaves the old town as it was.
  state.townType = next;

  // The old town's records stay alive until the district list has let go of its proxies on them.
  std::vector<std::unique_ptr<Models::DistrictModel>> oldDistricts = std::move(state.districtModels);
  state.districtModels.clear();
  state.districtModels.push_back(std::move(firstDistrict));
  _districtsDataProxy.ClearData();
  oldDistricts.clear();

  state.townNumber += 1;
  _analytics.TrackEvent(Analytics::AnalyticKey::buy_city,
                        {{Analytics::AnalyticKey::city_number, std::to_string(state.townNumber)}});
  // Both notifications go out after the districts and townNumber are in place but before the
  // wallet and spin price are reset, so this method has not yet touched the balance when
  // subscribers run.
  _gameStateChanged.OnNext();
  _townChanged.OnNext(next);
  _dollarWalletDataProxy.ResetWallet();
  _slotMachineDataProxy.ResetSpinPrice();
}

void TownsDataProxy::UpdateData(Models::GameStateModel& gameStateModel) {
  _gameStateModel = &gameStateModel;
  _currentTown.SetValue(gameStateModel.townType);
}

}  // namespace Data::DataProxy::Towns
