#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "data/save_system/game_state_serializer.h"
#include "data/save_system/i_file_store.h"
#include "data/save_system/i_save_system.h"
#include "data/save_system/posix_file_store.h"

namespace SaveSystem {

// The save file: one MS-NRBF stream of the game state at <data dir>/save.dat.
//
// A file that exists but cannot be read is not thrown away: it is moved to "save.dat.unreadable" beside
// the new save (with a warning in the log) before the new game starts, so the progress in it can still
// be recovered by hand.
class BinarySaveSystem final : public ISaveSystem {
 public:
  // The data directory comes without a trailing slash (the path is joined by plain concatenation).
  // The file store defaults to the real file system; it must outlive this object.
  explicit BinarySaveSystem(const std::string& persistentDataPath, IFileStore* fileStore = nullptr);

  const std::string& SavePath() const { return _savePath; }
  std::string UnreadableSavePath() const { return _savePath + ".unreadable"; }

  SaveResult SaveGameState(const Data::Models::GameStateModel& gameStateModel,
                           Durability durability = Durability::Fast) override;
  std::unique_ptr<Data::Models::GameStateModel> RetrieveGameState() override;

 private:
  // Keeps the unreadable file aside and answers with the previous save the file store kept, or a new game.
  std::unique_ptr<Data::Models::GameStateModel> RecoverFromUnreadableSave(const std::string& why);
  std::unique_ptr<Data::Models::GameStateModel> ReadPreviousSave();
  DeserializedGameState Deserialize(std::span<const std::uint8_t> bytes);

  std::string _savePath;
  PosixFileStore _posixFileStore;
  IFileStore& _fileStore;
  GameStateSerializer _serializer;
  std::vector<std::uint8_t> _buffer;  // reused: a save per change should not allocate per change
};

}  // namespace SaveSystem
