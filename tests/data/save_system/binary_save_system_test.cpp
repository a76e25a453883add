/*
 * Exercises saving and loading against real files in a temporary directory: a normal round trip, a
 * missing, empty or damaged save, and writes that fail at different steps. Expected file contents
 * come from running the serializer directly, so the tests compare whole files byte by byte. A save
 * goes first to a second file, save.dat.tmp, and then takes the place of save.dat, while a save
 * that cannot be read is moved aside under its own path. Failures come back as a SaveResult with
 * an error text, not as exceptions. One test swaps in another file store to imitate a full disk.
 */
#include "data/save_system/binary_save_system.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

#include "data/save_system/game_state_serializer.h"
#include "data/save_system/save_test_kit.h"
#include "support/log_capture.h"
#include "support/temp_dir.h"
#include "support/log_expectations.h"

namespace {

using namespace save_test;
using engine::LogLevel;
using SaveSystem::BinarySaveSystem;
using SaveSystem::Durability;

class BinarySaveSystemTest : public ManualClockTest {
 protected:
  // Built from the directory and not asked of the class under test, so a save written elsewhere
  // would be noticed.
  std::string SavePath() const { return dir.File("save.dat"); }
  std::vector<std::uint8_t> Serialized(const GameStateModel& state) {
    std::vector<std::uint8_t> bytes;
    SaveSystem::GameStateSerializer().Serialize(state, bytes);
    return bytes;
  }
  void ExpectNewGame(const GameStateModel& state) { ExpectSameState(state, *GameStateModel::CreateEmptyGameStateModel()); }

  support::TempDir dir;
  support::LogCapture logs;
};

TEST_F(BinarySaveSystemTest, KeepsTheStateInSaveDatUnderTheDataDirectory) {
  BinarySaveSystem saveSystem(dir.Path());
  EXPECT_EQ(saveSystem.SavePath(), dir.Path() + "/save.dat");

  auto state = MakeFullState(true);
  ASSERT_TRUE(saveSystem.SaveGameState(*state));
  EXPECT_EQ(ReadFile(SavePath()), Serialized(*state));
  // A second save system on the same directory does the reading, so the state must come from the
  // file and not from anything the first one remembers.
  ExpectSameState(*BinarySaveSystem(dir.Path()).RetrieveGameState(), *state);
}

TEST_F(BinarySaveSystemTest, StartsANewGameQuietlyWhenThereIsNoSaveOrAnEmptyOne) {
  BinarySaveSystem saveSystem(dir.Path());
  ExpectNewGame(*saveSystem.RetrieveGameState());

  // A file of zero bytes is treated like a missing one: a new game, no kept copy and no warning.
  WriteFile(SavePath(), {});
  ExpectNewGame(*saveSystem.RetrieveGameState());
  EXPECT_FALSE(Exists(saveSystem.UnreadableSavePath())) << "an empty file holds no progress to keep";
  EXPECT_TRUE(logs.Lines().empty());

  // The save that follows start-up replaces the empty file with a whole stream.
  ASSERT_TRUE(saveSystem.SaveGameState(*GameStateModel::CreateEmptyGameStateModel()));
  EXPECT_EQ(ReadFile(SavePath()), Serialized(*GameStateModel::CreateEmptyGameStateModel()));
}

TEST_F(BinarySaveSystemTest, ReadsVersionZeroAsVersionOneAndLeavesOtherVersionsAlone) {
  BinarySaveSystem saveSystem(dir.Path());
  auto state = MakeFullState(false);
  // Each pair is the version stored and the version expected after reading. Just 0 is mapped, to
  // 1; the others, 7 and even -3, come back unchanged.
  for (const auto& [stored, read] : {std::pair{0, 1}, std::pair{1, 1}, std::pair{7, 7}, std::pair{-3, -3}}) {
    state->stateVersion = stored;
    WriteFile(SavePath(), Serialized(*state));
    EXPECT_EQ(saveSystem.RetrieveGameState()->stateVersion, read) << stored;
  }
}

TEST_F(BinarySaveSystemTest, KeepsAnUnreadableSaveBesideTheNewGame) {
  // Announces the warning this test provokes on purpose.
  support::ExpectLog(engine::LogLevel::Warning, "The save file ");
  BinarySaveSystem saveSystem(dir.Path());
  auto saved = Serialized(*MakeFullState(true));
  // Keeps the first 1000 bytes, which requires the full state to serialize to at least that many;
  // a smaller state would push the iterator past the end.
  const std::vector<std::uint8_t> damaged(saved.begin(), saved.begin() + 1000);
  WriteFile(SavePath(), damaged);

  ExpectNewGame(*saveSystem.RetrieveGameState());
  EXPECT_EQ(ReadFile(saveSystem.UnreadableSavePath()), damaged) << "the damaged progress is kept, byte for byte";
  // The damaged file is moved, not copied, so nothing is left under the normal name for the next
  // start to stumble over.
  EXPECT_FALSE(Exists(SavePath()));
  ASSERT_EQ(logs.Count(LogLevel::Warning), 1);
  const std::string warning = logs.Texts(LogLevel::Warning)[0];
  // The warning has to carry what a reader of the log needs: the file and offset, the reason, and
  // where the copy went.
  EXPECT_NE(warning.find("save.dat cannot be read (offset "), std::string::npos) << warning;
  EXPECT_NE(warning.find("the stream ends early"), std::string::npos) << warning;
  EXPECT_NE(warning.find("kept as " + saveSystem.UnreadableSavePath()), std::string::npos) << warning;

  // The new game's save does not touch the kept copy.
  ASSERT_TRUE(saveSystem.SaveGameState(*GameStateModel::CreateEmptyGameStateModel()));
  EXPECT_EQ(ReadFile(saveSystem.UnreadableSavePath()), damaged);
}

TEST_F(BinarySaveSystemTest, ReplacesTheSaveWithoutEverTruncatingIt) {
  BinarySaveSystem saveSystem(dir.Path());
  auto first = MakeFullState(true);
  ASSERT_TRUE(saveSystem.SaveGameState(*first));
  auto second = MakeFullState(false);
  second->townNumber = 9;
  // Tracks what the .tmp file must hold after each save. The Fast save replaces first with second,
  // so .tmp holds first; the Durable save then replaces second with second, so .tmp holds second.
  std::vector<std::uint8_t> replaced = Serialized(*first);
  for (Durability durability : {Durability::Fast, Durability::Durable}) {
    ASSERT_TRUE(saveSystem.SaveGameState(*second, durability));
    EXPECT_EQ(ReadFile(SavePath()), Serialized(*second));
    // The second file beside the save is what the save replaced, whole: never a part of anything.
    EXPECT_EQ(ReadFile(SavePath() + ".tmp"), replaced);
    replaced = Serialized(*second);
  }

  // The new content goes to the second file first: when that cannot be written, the save stays whole.
  ASSERT_TRUE(saveSystem.SaveGameState(*first));
  std::filesystem::remove(SavePath() + ".tmp");
  // A directory under the temporary name makes creating the file fail for either durability,
  // before save.dat is touched.
  std::filesystem::create_directory(SavePath() + ".tmp");
  for (Durability durability : {Durability::Fast, Durability::Durable}) {
    SaveSystem::SaveResult result = saveSystem.SaveGameState(*second, durability);
    EXPECT_FALSE(result);
    EXPECT_NE(result.error.find("cannot create " + SavePath() + ".tmp"), std::string::npos) << result.error;
    EXPECT_EQ(ReadFile(SavePath()), Serialized(*first));
  }
}

TEST_F(BinarySaveSystemTest, ReportsAFailedWriteInsteadOfThrowing) {
  // A data directory whose parent is a regular file: nothing can be created there, not even as root.
  WriteFile(dir.File("file"), {1, 2, 3});
  // The path runs through a regular file, so the system itself reports "Not a directory", and that
  // text must reach the result.
  BinarySaveSystem saveSystem(dir.File("file") + "/data");
  SaveSystem::SaveResult result;
  EXPECT_NO_THROW(result = saveSystem.SaveGameState(*MakeFullState(true)));
  EXPECT_FALSE(result);
  EXPECT_NE(result.error.find("Not a directory"), std::string::npos) << result.error;

  // A rename that fails (the target is a directory) removes the temporary file and keeps the target.
  std::filesystem::create_directories(dir.File("blocked/save.dat/inside"));
  BinarySaveSystem blocked(dir.File("blocked"));
  result = blocked.SaveGameState(*MakeFullState(true));
  EXPECT_FALSE(result);
  EXPECT_NE(result.error.find("cannot rename"), std::string::npos) << result.error;
  EXPECT_FALSE(Exists(dir.File("blocked/save.dat.tmp")));
  EXPECT_TRUE(Exists(dir.File("blocked/save.dat/inside")));
}

// A store whose writes fail as a full disk would; reads and renames go to the real file system.
class FullDiskFileStore final : public SaveSystem::IFileStore {
 public:
  SaveSystem::FileReadResult Read(const std::string& path) override { return _files.Read(path); }
  std::string Replace(const std::string& path, std::span<const std::uint8_t> bytes, Durability durability) override {
    // Returns before the real store is called, so a failed write leaves the disk as it was. The
    // text ends up unchanged in SaveResult::error.
    if (failing) return "cannot write " + path + ".tmp: No space left on device";
    return _files.Replace(path, bytes, durability);
  }
  std::string Rename(const std::string& from, const std::string& to) override { return _files.Rename(from, to); }

  bool failing = true;

 private:
  SaveSystem::PosixFileStore _files;
};

TEST_F(BinarySaveSystemTest, UsesTheFileStoreItIsGiven) {
  // Declared before the save system, which is given a pointer to it, so that the store outlives
  // its user.
  FullDiskFileStore store;
  BinarySaveSystem saveSystem(dir.Path(), &store);
  auto state = MakeFullState(true);
  SaveSystem::SaveResult result = saveSystem.SaveGameState(*state);
  EXPECT_FALSE(result);
  EXPECT_EQ(result.error, "cannot write " + SavePath() + ".tmp: No space left on device");
  // The same save system recovers once writes succeed again; the earlier failure must not stick.
  store.failing = false;
  EXPECT_TRUE(saveSystem.SaveGameState(*state));
  ExpectSameState(*saveSystem.RetrieveGameState(), *state);
}

}  // namespace
