/*
 * Wires the balance tables, the data proxies and the data controller together, and feeds a game
 * state through them. A state from the save system or from a caller takes the same path: it is
 * repaired against the tables, then handed to the controller.
 */
#include "data/application_data_scope.h"

#include <utility>

#include "data/state_repair/repair_game_state.h"

namespace Data {

// Members are built in the header's order, not in the order listed here. The proxy list must come
// after the proxies and before the controller that takes it.
ApplicationDataScope::ApplicationDataScope(SaveSystem::ISaveSystem& saveSystem,
                                           Analytics::AnalyticsManager& analyticsManager, engine::Scheduler& scheduler,
                                           engine::Random& random, engine::Observable<bool> focusChanged)
    : _saveSystem(saveSystem),
      _slotMachineDataProxy(_gameBalances, random),
      _districtsDataProxy(_gameBalances, _dollarWalletDataProxy, analyticsManager),
      _townsDataProxy(_gameBalances, _districtsDataProxy, _dollarWalletDataProxy, _slotMachineDataProxy,
                      analyticsManager),
      _characterDataProxy(_gameBalances, _townsDataProxy, analyticsManager),
      _x2TokensBoosterDataProxy(scheduler),
      // The push order every change goes through.
      _dataProxies{&_districtsDataProxy, &_dollarWalletDataProxy,    &_townsDataProxy,
                   &_characterDataProxy, &_x2TokensBoosterDataProxy, &_slotMachineDataProxy,
                   &_tutorialDataProxy,  &_miniHelperDataProxy,      &_offlineModeDataProxy},
      _dataController(_dataProxies, saveSystem, std::move(focusChanged)) {}

// Runs Dispose again even if the owner has already called it, so the three proxies below must bear
// a second call.
ApplicationDataScope::~ApplicationDataScope() { Dispose(); }

void ApplicationDataScope::LoadGameState() { SetGameState(_saveSystem.RetrieveGameState()); }

void ApplicationDataScope::SetGameState(std::unique_ptr<Models::GameStateModel> gameStateModel) {
  // Mended before the first push: a value the tables cannot serve would fail that push on every start.
  RepairGameState(*gameStateModel, _gameBalances);
  _dataController.SetGameState(std::move(gameStateModel));
}

void ApplicationDataScope::Dispose() {
  _districtsDataProxy.Dispose();
  _characterDataProxy.Dispose();
  _x2TokensBoosterDataProxy.Dispose();
}

}  // namespace Data
