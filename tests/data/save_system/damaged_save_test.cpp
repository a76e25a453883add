/*
 * Damages valid saves by cutting them short or flipping bits, and checks that loading still yields
 * a usable state and that the damaged bytes are not lost. Some tests go through the save system
 * and its files, one goes straight to the serializer to run many rounds quickly. With no earlier
 * save to turn to, an unreadable file gives a new game; with one, the previous save is loaded.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <random>
#include <vector>

#include "data/save_system/binary_save_system.h"
#include "data/save_system/game_state_serializer.h"
#include "engine/core/log.h"
#include "data/save_system/save_test_kit.h"
#include "support/log_capture.h"
#include "support/temp_dir.h"
#include "support/log_expectations.h"

namespace {

using namespace save_test;
using engine::LogLevel;

class DamagedSave : public ManualClockTest {
 protected:
  // Thousands of warnings are expected here; they are counted, not printed.
  DamagedSave() { engine::Log::SetStderrEnabled(false); }
  // The switch is shared by the whole process, so it is turned back on for the tests that run
  // afterwards.
  ~DamagedSave() override { engine::Log::SetStderrEnabled(true); }

  std::vector<std::uint8_t> ValidSave() {
    std::vector<std::uint8_t> bytes;
    SaveSystem::GameStateSerializer().Serialize(*MakeFullState(true), bytes);
    return bytes;
  }

  support::TempDir dir;
  support::LogCapture logs;
};

TEST_F(DamagedSave, CutAnywhereStartsANewGameAndKeepsTheRest) {
  support::ExpectLog(engine::LogLevel::Warning, "The save file ");
  const std::vector<std::uint8_t> valid = ValidSave();
  SaveSystem::BinarySaveSystem saveSystem(dir.Path());
  const auto newGame = GameStateModel::CreateEmptyGameStateModel();
  // Starts at 1 because an empty file counts as no save and is neither kept nor warned about, and
  // stops one short of the full size, which would be readable.
  for (std::size_t size = 1; size < valid.size(); ++size) {
    const std::vector<std::uint8_t> cut(valid.begin(), valid.begin() + static_cast<std::ptrdiff_t>(size));
    WriteFile(saveSystem.SavePath(), cut);
    auto state = saveSystem.RetrieveGameState();
    ASSERT_NE(state, nullptr);
    ExpectSameState(*state, *newGame);
    ASSERT_EQ(ReadFile(saveSystem.UnreadableSavePath()), cut) << "cut at " << size;
    // A failed comparison inside the helper does not end this test by itself; stopping here avoids
    // thousands of repeats of the same failure.
    if (HasFailure()) break;
  }
  // Sizes 1 to valid.size() - 1 make valid.size() - 1 cuts, with one warning each.
  EXPECT_EQ(logs.Count(LogLevel::Warning), static_cast<int>(valid.size() - 1));
}

TEST_F(DamagedSave, FlippedBitsGiveANewGameOrAStateThatSavesAndReadsBackAlike) {
  const std::vector<std::uint8_t> valid = ValidSave();
  SaveSystem::GameStateSerializer serializer;
  // A fixed seed gives the same damage on each run with the same standard library, so a failing
  // round can be repeated.
  std::mt19937 random(20240611);
  std::uniform_int_distribution<std::size_t> anyByte(0, valid.size() - 1);
  std::uniform_int_distribution<int> anyBit(0, 7);
  std::uniform_int_distribution<int> flips(1, 4);
  int readable = 0;
  int unreadable = 0;
  for (int round = 0; round < 2000; ++round) {
    std::vector<std::uint8_t> damaged = valid;
    // One to four flips per round. Two of them can hit the same bit and cancel out, so a round may
    // leave the save undamaged; that counts as readable.
    for (int i = flips(random); i > 0; --i) damaged[anyByte(random)] ^= static_cast<std::uint8_t>(1u << anyBit(random));

    SaveSystem::DeserializedGameState read = serializer.Deserialize(damaged);
    // No model means unreadable, and then an error text is required.
    if (!read.model) {
      ASSERT_FALSE(read.error.empty());
      ++unreadable;
      continue;
    }
    ++readable;
    // A state that reads must be one the game can keep: it saves, and reads back field for field.
    std::vector<std::uint8_t> saved;
    serializer.Serialize(*read.model, saved);
    SaveSystem::DeserializedGameState again = serializer.Deserialize(saved);
    ASSERT_NE(again.model, nullptr) << again.error;
    ExpectSameState(*again.model, *read.model);
    if (HasFailure()) break;
  }
  // Flips in values (levels, coefficients, times) leave a readable state; flips in structure do not.
  EXPECT_GT(readable, 50);
  EXPECT_GT(unreadable, 50);
}

TEST_F(DamagedSave, FlippedBitsThroughTheSaveFileNeverLoseTheOldBytes) {
  support::ExpectLog(engine::LogLevel::Warning, "The save file ");
  const std::vector<std::uint8_t> valid = ValidSave();
  SaveSystem::BinarySaveSystem saveSystem(dir.Path());
  std::mt19937 random(7);
  std::uniform_int_distribution<std::size_t> anyByte(0, valid.size() - 1);
  for (int round = 0; round < 300; ++round) {
    std::vector<std::uint8_t> damaged = valid;
    // The byte is random while the bit goes round from 0 to 7. A single flip always changes the
    // file, unlike the repeated flips above.
    damaged[anyByte(random)] ^= static_cast<std::uint8_t>(1u << (round % 8));
    WriteFile(saveSystem.SavePath(), damaged);
    // A copy kept in an earlier round must go, because its presence below decides whether this
    // round's file was unreadable.
    std::remove(saveSystem.UnreadableSavePath().c_str());
    auto state = saveSystem.RetrieveGameState();
    ASSERT_NE(state, nullptr);
    if (Exists(saveSystem.UnreadableSavePath())) {
      EXPECT_EQ(ReadFile(saveSystem.UnreadableSavePath()), damaged);
      ExpectSameState(*state, *GameStateModel::CreateEmptyGameStateModel());
    } else {
      EXPECT_EQ(ReadFile(saveSystem.SavePath()), damaged) << "a readable file stays where it is";
    }
  }
}

// Each save keeps the one it replaced beside it, so a save damaged after it was written (a power cut
// before the disk caught up) costs only the progress since the save before it.
TEST_F(DamagedSave, ADamagedSaveFallsBackToThePreviousSave) {
  support::ExpectLog(engine::LogLevel::Warning, "The save file ");
  SaveSystem::BinarySaveSystem saveSystem(dir.Path());
  auto earlier = MakeFullState(false);
  auto later = MakeFullState(true);
  ASSERT_TRUE(saveSystem.SaveGameState(*earlier, SaveSystem::Durability::Fast));
  // After this second save, save.dat holds later and the file beside it holds earlier.
  ASSERT_TRUE(saveSystem.SaveGameState(*later, SaveSystem::Durability::Fast));

  std::vector<std::uint8_t> damaged = ReadFile(saveSystem.SavePath());
  // Half a stream cannot be read, so the loader has to turn to the previous save; it gets back
  // earlier, not a new game.
  damaged.resize(damaged.size() / 2);
  WriteFile(saveSystem.SavePath(), damaged);

  auto state = saveSystem.RetrieveGameState();
  ASSERT_NE(state, nullptr);
  ExpectSameState(*state, *earlier);
  EXPECT_EQ(ReadFile(saveSystem.UnreadableSavePath()), damaged);
  EXPECT_TRUE(logs.HasContaining(LogLevel::Warning, "the save before it is loaded"));
}

}  // namespace
