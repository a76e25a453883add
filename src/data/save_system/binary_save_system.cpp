#include "data/save_system/binary_save_system.h"

#include <exception>

#include "engine/core/log.h"

namespace SaveSystem {

using Data::Models::GameStateModel;

BinarySaveSystem::BinarySaveSystem(const std::string& persistentDataPath, IFileStore* fileStore)
    : _savePath(persistentDataPath + "/save.dat"), _fileStore(fileStore != nullptr ? *fileStore : _posixFileStore) {}

SaveResult BinarySaveSystem::SaveGameState(const GameStateModel& gameStateModel, Durability durability) {
  try {
    _serializer.Serialize(gameStateModel, _buffer);
  } catch (const std::exception& error) {
    return {false, std::string("cannot serialize the game state: ") + error.what()};
  }
  std::string error = _fileStore.Replace(_savePath, _buffer, durability);
  if (!error.empty()) return {false, std::move(error)};
  return {true, {}};
}

std::unique_ptr<GameStateModel> BinarySaveSystem::RetrieveGameState() {
  FileReadResult file = _fileStore.Read(_savePath);
  if (file.status == FileReadResult::Status::Missing) return GameStateModel::CreateEmptyGameStateModel();
  if (file.status == FileReadResult::Status::Failed) return StartNewGameKeepingUnreadable(file.error);
  // An empty file is what an interrupted first start leaves: nothing to keep.
  if (file.bytes.empty()) return GameStateModel::CreateEmptyGameStateModel();

  DeserializedGameState read = _serializer.Deserialize(file.bytes);
  if (!read.model) return StartNewGameKeepingUnreadable(read.error);
  // Saves from before the layout had a version are version 1.
  if (read.model->stateVersion == 0) read.model->stateVersion = 1;
  return std::move(read.model);
}

std::unique_ptr<GameStateModel> BinarySaveSystem::StartNewGameKeepingUnreadable(const std::string& why) {
  const std::string keptPath = UnreadableSavePath();
  const std::string error = _fileStore.Rename(_savePath, keptPath);
  if (error.empty()) {
    engine::Log::Warning("The save file " + _savePath + " cannot be read (" + why + "); it is kept as " + keptPath +
                         " and a new game starts");
  } else {
    engine::Log::Error("The save file " + _savePath + " cannot be read (" + why + ") and cannot be kept aside (" +
                       error + "); a new game starts");
  }
  return GameStateModel::CreateEmptyGameStateModel();
}

}  // namespace SaveSystem
