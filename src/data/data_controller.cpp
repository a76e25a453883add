/*
 * Funnels proxy changes, a new game state and loss of focus into UpdateData, which pushes the
 * current state to the proxies and then saves it. Only the loss of focus asks for a durable save;
 * the others use the fast one.
 */
#include "data/data_controller.h"

#include <utility>

#include "engine/core/log.h"
#include "utils/time_text.h"

namespace Data {

DataController::DataController(std::vector<DataProxy::IDataProxy*> dataProxies, SaveSystem::ISaveSystem& saveSystem,
                               engine::Observable<bool> focusChanged)
    : _dataProxies(std::move(dataProxies)), _saveSystem(saveSystem) {
  for (DataProxy::IDataProxy* proxy : _dataProxies) {
    proxy->GameStateChanged().Subscribe([this] { UpdateData(SaveSystem::Durability::Fast); }).AddTo(_subscriptions);
  }
  focusChanged.Where([](bool hasFocus) { return !hasFocus; })
      .Subscribe([this](bool) { OnFocusLost(); })
      .AddTo(_subscriptions);
}

void DataController::SetGameState(std::unique_ptr<Models::GameStateModel> gameStateModel) {
  // Must come before the assignment, which destroys the old graph while proxies may still hold
  // references into it.
  ClearData();
  _currentGameState = std::move(gameStateModel);
  UpdateData(SaveSystem::Durability::Fast);
}

void DataController::ClearData() {
  for (DataProxy::IDataProxy* proxy : _dataProxies) proxy->ClearData();
}

void DataController::UpdateData(SaveSystem::Durability durability) {
  // A proxy can only change a state it has been given, so there is nothing to push before start-up.
  if (!_currentGameState) return;
  // A proxy must not raise GameStateChanged from its UpdateData, because that signal leads
  // straight back here.
  for (DataProxy::IDataProxy* proxy : _dataProxies) proxy->UpdateData(*_currentGameState);

  const SaveSystem::SaveResult result = _saveSystem.SaveGameState(*_currentGameState, durability);
  if (!result) {
    // Said once per run of failures: every token made would otherwise repeat it.
    if (!_lastSaveFailed) {
      engine::Log::Error("Saving the game failed (" + result.error +
                         "); the previous save is kept and saving is tried again at every change");
    }
    _lastSaveFailed = true;
    return;
  }
  ++_savesWritten;
  if (_lastSaveFailed) {
    engine::Log::Info("Saving the game works again");
    _lastSaveFailed = false;
  }
}

void DataController::OnFocusLost() {
  if (!_currentGameState) return;
  // Stamped before the update so that the save made there carries the new time.
  _currentGameState->lastSeenAt = Utils::Utils::GetCurrentUtcTime();
  UpdateData(SaveSystem::Durability::Durable);
}

}  // namespace Data
