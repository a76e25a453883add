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
  if (file.status == FileReadResult::Status::Failed) return RecoverFromUnreadableSave(file.error);
  // An empty file is what an interrupted first start leaves: nothing to keep.
  if (file.bytes.empty()) return GameStateModel::CreateEmptyGameStateModel();

  DeserializedGameState read = Deserialize(file.bytes);
  if (!read.model) return RecoverFromUnreadableSave(read.error);
  return std::move(read.model);
}

DeserializedGameState BinarySaveSystem::Deserialize(std::span<const std::uint8_t> bytes) {
  DeserializedGameState read = _serializer.Deserialize(bytes);
  // Saves from before the layout had a version are version 1.
  if (read.model && read.model->stateVersion == 0) read.model->stateVersion = 1;
  return read;
}

std::unique_ptr<GameStateModel> BinarySaveSystem::RecoverFromUnreadableSave(const std::string& why) {
  const std::string keptPath = UnreadableSavePath();
  // Read before the damaged file moves: the previous save is the most progress there is left.
  std::unique_ptr<GameStateModel> previous = ReadPreviousSave();
  const std::string error = _fileStore.Rename(_savePath, keptPath);
  const std::string outcome = previous ? "the save before it is loaded" : "a new game starts";
  if (error.empty()) {
    engine::Log::Warning("The save file " + _savePath + " cannot be read (" + why + "); it is kept as " + keptPath +
                         " and " + outcome);
  } else {
    engine::Log::Error("The save file " + _savePath + " cannot be read (" + why + ") and cannot be kept aside (" +
                       error + "); " + outcome);
  }
  return previous ? std::move(previous) : GameStateModel::CreateEmptyGameStateModel();
}

std::unique_ptr<GameStateModel> BinarySaveSystem::ReadPreviousSave() {
  const std::string previousPath = _fileStore.PreviousContentPath(_savePath);
  if (previousPath.empty()) return nullptr;
  FileReadResult file = _fileStore.Read(previousPath);
  if (file.status != FileReadResult::Status::Read || file.bytes.empty()) return nullptr;
  return Deserialize(file.bytes).model;
}

}  // namespace SaveSystem
