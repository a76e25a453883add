#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "data/data_proxy/i_data_proxy.h"
#include "data/models/game_state_model.h"
#include "data/save_system/i_save_system.h"
#include "engine/reactive/disposable.h"
#include "engine/reactive/observable.h"

namespace Data {

// Owns the current game state, pushes it to every data proxy and saves it after every push.
//
// A proxy's GameStateChanged, any of them, makes it push the state to all proxies in list order and
// save. Losing application focus stamps lastSeenAt and saves durably. A save that fails is logged and
// the game goes on with the previous save intact; the next change tries again.
class DataController {
 public:
  // The proxies are not owned and must outlive this object. `focusChanged` emits false when the
  // application loses focus (the game passes Application::FocusChanged()).
  DataController(std::vector<DataProxy::IDataProxy*> dataProxies, SaveSystem::ISaveSystem& saveSystem,
                 engine::Observable<bool> focusChanged);
  DataController(const DataController&) = delete;
  DataController& operator=(const DataController&) = delete;

  // Drops every proxy's data from the previous state, takes this one, pushes it and saves it.
  void SetGameState(std::unique_ptr<Models::GameStateModel> gameStateModel);

  // Null until start-up hands a state over.
  Models::GameStateModel* CurrentGameState() const { return _currentGameState.get(); }
  // Saves written since start-up (failed ones not counted): what a bot's report tells of the disk.
  std::uint64_t SavesWritten() const { return _savesWritten; }

 private:
  void ClearData();
  void UpdateData(SaveSystem::Durability durability);
  void OnFocusLost();

  std::vector<DataProxy::IDataProxy*> _dataProxies;
  SaveSystem::ISaveSystem& _saveSystem;
  std::unique_ptr<Models::GameStateModel> _currentGameState;
  engine::CompositeDisposable _subscriptions;
  bool _lastSaveFailed = false;
  std::uint64_t _savesWritten = 0;
};

}  // namespace Data
