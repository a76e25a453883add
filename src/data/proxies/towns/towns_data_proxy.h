#pragma once

#include <array>

#include "data/balances/game_balances.h"
#include "data/data_proxy/i_data_proxy.h"
#include "data/proxies/slot_machine/i_slot_machine_data_proxy.h"
#include "data/proxies/towns/i_towns_data_proxy.h"
#include "data/proxies/towns/scene_names.h"
#include "data/proxies/wallet/i_dollar_wallet_data_proxy.h"
#include "data/types/town_type.h"
#include "engine/reactive/reactive_property.h"
#include "engine/reactive/subject.h"

namespace Analytics {
class AnalyticsManager;
}

namespace Data::DataProxy::Towns {

// Owns the town slice of the game state (townType, townNumber) and opens the next town: the biggest reset
// of the game, which replaces the districts by a fresh first one and empties the wallet and the stake
// while the character's upgrades stay.
class TownsDataProxy final : public IDataProxy, public ITownsDataProxy {
 public:
  // The town after which the sequence starts again at Town1.
  static constexpr Types::TownType LastTown = Types::TownType::Town2;

  // `districtsDataProxy` is the district list: opening a town has it drop the old town's district
  // proxies (its ClearData) before the push rebuilds them. All references must outlive this proxy.
  TownsDataProxy(const Balances::GameBalances& gameBalances, IDataProxy& districtsDataProxy,
                 DollarWallet::IDollarWalletDataProxy& dollarWalletDataProxy,
                 SlotMachine::ISlotMachineDataProxy& slotMachineDataProxy, Analytics::AnalyticsManager& analytics);
  TownsDataProxy(const TownsDataProxy&) = delete;
  TownsDataProxy& operator=(const TownsDataProxy&) = delete;

  engine::Observable<Types::TownType> TownChanged() const override { return _townChanged.AsObservable(); }
  bool IsLastTown() const override { return _currentTown.Value() == LastTown; }
  // The scene of the state's town; a town without a scene is a programming error (std::out_of_range).
  SceneManagement::SceneNames GetCurrentLevelScene() const override;
  // Refused (Utils::InvalidOperation) only before a state has been pushed.
  void OpenNextTown() override;

  const engine::ReadOnlyReactiveProperty<Types::TownType>& CurrentTown() const { return _currentTown; }

  engine::Observable<> GameStateChanged() const override { return _gameStateChanged.AsObservable(); }
  void UpdateData(Models::GameStateModel& gameStateModel) override;
  void ClearData() override {}

 private:
  Models::GameStateModel* _gameStateModel = nullptr;
  const Balances::GameBalances& _gameBalances;
  IDataProxy& _districtsDataProxy;
  DollarWallet::IDollarWalletDataProxy& _dollarWalletDataProxy;
  engine::Subject<Types::TownType> _townChanged;
  engine::ReactiveProperty<Types::TownType> _currentTown{Types::TownType::Town1};
  SlotMachine::ISlotMachineDataProxy& _slotMachineDataProxy;
  // Indexed by TownType.
  std::array<SceneManagement::SceneNames, 2> _levelSceneNames{SceneManagement::SceneNames::Town1GameScene,
                                                             SceneManagement::SceneNames::Town2GameScene};
  Analytics::AnalyticsManager& _analytics;
  engine::Subject<> _gameStateChanged;
};

}  // namespace Data::DataProxy::Towns
