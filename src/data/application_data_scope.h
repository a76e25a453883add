#pragma once

#include <memory>
#include <vector>

#include "data/balances/game_balances.h"
#include "data/data_controller.h"
#include "data/data_proxy/i_data_proxy.h"
#include "data/models/game_state_model.h"
#include "data/proxies/boosters/x2_tokens_booster_data_proxy.h"
#include "data/proxies/character/character_data_proxy.h"
#include "data/proxies/districts/districts_data_proxy.h"
#include "data/proxies/mini_helper/mini_helper_data_proxy.h"
#include "data/proxies/offline/offline_mode_data_proxy.h"
#include "data/proxies/slot_machine/slot_machine_data_proxy.h"
#include "data/proxies/towns/towns_data_proxy.h"
#include "data/proxies/tutorial/tutorial_data_proxy.h"
#include "data/proxies/wallet/dollar_wallet_data_proxy.h"
#include "data/save_system/i_save_system.h"
#include "engine/core/random.h"
#include "engine/core/scheduler.h"
#include "engine/reactive/observable.h"
#include "services/analytics/analytics_manager.h"

namespace Data {

// The data part of the application scope: the balance tables, the nine application-wide data proxies
// with their collaborators, and the data controller that pushes the state to them in its fixed order
// (districts, wallet, towns, character, double-tokens booster, slot machine, tutorial, mini helper,
// offline time) and saves it. Everything lives as long as this object.
class ApplicationDataScope {
 public:
  // Not owned, and must outlive this object: the save system, the analytics front, the scheduler the
  // booster's timers run on and the generator the slot machine draws with. `focusChanged` emits false
  // when the application loses focus.
  ApplicationDataScope(SaveSystem::ISaveSystem& saveSystem, Analytics::AnalyticsManager& analyticsManager,
                       engine::Scheduler& scheduler, engine::Random& random, engine::Observable<bool> focusChanged);
  ApplicationDataScope(const ApplicationDataScope&) = delete;
  ApplicationDataScope& operator=(const ApplicationDataScope&) = delete;
  ~ApplicationDataScope();

  // Start-up: reads the save (or makes a new game), mends what the tables cannot serve and hands the
  // state to the data controller, which pushes it to every proxy and saves it.
  void LoadGameState();
  // The same with a given state (a new game, or one read elsewhere).
  void SetGameState(std::unique_ptr<Models::GameStateModel> gameStateModel);

  // The end of the application: the dispose step of the proxies that have one.
  void Dispose();

  const Balances::GameBalances& GetGameBalances() const { return _gameBalances; }
  DataController& GetDataController() { return _dataController; }
  // The controller's proxy list, in push order.
  const std::vector<DataProxy::IDataProxy*>& DataProxies() const { return _dataProxies; }

  DataProxy::Districts::DistrictsDataProxy& GetDistrictsDataProxy() { return _districtsDataProxy; }
  DataProxy::DollarWallet::DollarWalletDataProxy& GetDollarWalletDataProxy() { return _dollarWalletDataProxy; }
  DataProxy::Towns::TownsDataProxy& GetTownsDataProxy() { return _townsDataProxy; }
  DataProxy::Character::CharacterDataProxy& GetCharacterDataProxy() { return _characterDataProxy; }
  DataProxy::Boosters::X2TokensBoosterDataProxy& GetX2TokensBoosterDataProxy() { return _x2TokensBoosterDataProxy; }
  DataProxy::SlotMachine::SlotMachineDataProxy& GetSlotMachineDataProxy() { return _slotMachineDataProxy; }
  DataProxy::Tutorial::TutorialDataProxy& GetTutorialDataProxy() { return _tutorialDataProxy; }
  DataProxy::MiniHelper::MiniHelperDataProxy& GetMiniHelperDataProxy() { return _miniHelperDataProxy; }
  DataProxy::OfflineMode::OfflineModeDataProxy& GetOfflineModeDataProxy() { return _offlineModeDataProxy; }

 private:
  SaveSystem::ISaveSystem& _saveSystem;
  // Declared in creation order: each proxy after the ones its constructor needs.
  Balances::GameBalances _gameBalances;
  DataProxy::DollarWallet::DollarWalletDataProxy _dollarWalletDataProxy;
  DataProxy::SlotMachine::SlotMachineDataProxy _slotMachineDataProxy;
  DataProxy::Districts::DistrictsDataProxy _districtsDataProxy;
  DataProxy::Towns::TownsDataProxy _townsDataProxy;
  DataProxy::Character::CharacterDataProxy _characterDataProxy;
  DataProxy::Boosters::X2TokensBoosterDataProxy _x2TokensBoosterDataProxy;
  DataProxy::Tutorial::TutorialDataProxy _tutorialDataProxy;
  DataProxy::MiniHelper::MiniHelperDataProxy _miniHelperDataProxy;
  DataProxy::OfflineMode::OfflineModeDataProxy _offlineModeDataProxy;
  std::vector<DataProxy::IDataProxy*> _dataProxies;
  DataController _dataController;
};

}  // namespace Data
