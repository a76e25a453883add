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
  if (file.status == FileReadResult::Status::Missing) return RecoverWithoutSave("is missing", false);
  if (file.status == FileReadResult::Status::Failed) return RecoverWithoutSave("cannot be read (" + file.error + ")", true);
  // An empty file is what an interrupted first start leaves: nothing in it to keep.
  if (file.bytes.empty()) return RecoverWithoutSave("is empty", false);

  DeserializedGameState read = Deserialize(file.bytes);
  if (!read.model) return RecoverWithoutSave("cannot be read (" + read.error + ")", true);
  return std::move(read.model);
}

DeserializedGameState BinarySaveSystem::Deserialize(std::span<const std::uint8_t> bytes) {
  DeserializedGameState read = _serializer.Deserialize(bytes);
  // Saves from before the layout had a version are version 1.
  if (read.model && read.model->stateVersion == 0) read.model->stateVersion = 1;
  return read;
}

// Without a usable save.dat the copy the file store kept from the save before is the progress there is.
// It is put back under the save's own name before anything is written: the next save rewrites the
// store's second file, and a crash in the middle of that must not take the only readable copy with it.
// Every step leaves a start that finds the same progress: the damaged file is moved aside first (after
// that, save.dat is missing beside a readable previous copy), then the copy is renamed into place.
std::unique_ptr<GameStateModel> BinarySaveSystem::RecoverWithoutSave(const std::string& how, bool keepAside) {
  const std::string previousPath = _fileStore.PreviousContentPath(_savePath);
  std::unique_ptr<GameStateModel> previous = ReadPreviousSave();
  std::string line = "The save file " + _savePath + " " + how;
  bool failed = false;
  if (keepAside) {
    const std::string keptPath = UnreadableSavePath();
    const std::string error = _fileStore.Rename(_savePath, keptPath);
    if (error.empty()) {
      line += "; it is kept as " + keptPath;
    } else {
      line += " and cannot be kept aside (" + error + ")";
      failed = true;
    }
  }
  if (previous) {
    const std::string error = _fileStore.Rename(previousPath, _savePath);
    if (error.empty()) {
      line += "; the save before it is loaded from " + previousPath + " and put back in its place";
    } else {
      line += "; the save before it is loaded from " + previousPath + " but cannot be put back (" + error + ")";
      failed = true;
    }
  } else if (!keepAside) {
    return GameStateModel::CreateEmptyGameStateModel();  // a first start, or one interrupted before any save
  } else {
    line += "; a new game starts";
  }
  if (failed) {
    engine::Log::Error(line);
  } else {
    engine::Log::Warning(line);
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
