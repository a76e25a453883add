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
// A file that exists but cannot be read is not thrown away: it is moved to "save.dat.unreadable" (with a
// warning in the log), so the progress in it can still be recovered by hand. Whenever save.dat is
// missing, empty or unreadable and the file store still holds the save before it ("save.dat.tmp"), that
// one is loaded and put back as save.dat; only without either does a new game start. No start ever
// writes over the only readable copy.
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
  // For a save.dat that is missing, empty or unreadable (`how` says which): answers with the previous
  // save the file store kept, put back as save.dat, or a new game. An unreadable file is kept aside.
  std::unique_ptr<Data::Models::GameStateModel> RecoverWithoutSave(const std::string& how, bool keepAside);
  std::unique_ptr<Data::Models::GameStateModel> ReadPreviousSave();
  DeserializedGameState Deserialize(std::span<const std::uint8_t> bytes);

  std::string _savePath;
  PosixFileStore _posixFileStore;
  IFileStore& _fileStore;
  GameStateSerializer _serializer;
  std::vector<std::uint8_t> _buffer;  // reused: a save per change should not allocate per change
};

}  // namespace SaveSystem
