/*
 * Checks that a run of the game can be repeated from its seed. Each run builds a game, collects
 * the slot machine's draws and compares them with another run's. The seed is either given in the
 * options or made by the game, and in both cases the log names it.
 */
#include <cstdint>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "data/balances/slot_type.h"
#include "engine/core/random.h"
#include "infrastructure/game.h"
#include "startup_test_assets.h"
#include "support/runtime_fixture.h"

namespace {

using engine::LogLevel;

class RandomSeedTest : public support::RuntimeFixture {
 protected:
  // Ten draws of the slot machine, the game's own use of the generator.
  std::vector<Data::Types::SlotType> DrawsOfAGame(std::optional<std::uint64_t> seed) {
    Infrastructure::GameOptions options;
    options.seed = seed;
    // The game lives only inside this method, so it is gone before a test resets the runtime it
    // was built on.
    Infrastructure::Game game(GetRuntime(), options);
    auto& slotMachine = game.Scope().Data().GetSlotMachineDataProxy();
    std::vector<Data::Types::SlotType> draws;
    for (int spin = 0; spin < 10; ++spin) {
      slotMachine.GenerateNewSlotCombination();
      for (Data::Types::SlotType symbol : slotMachine.GetSlotCombination()) draws.push_back(symbol);
    }
    return draws;
  }

  startup_test::MinimalSceneAssets assets;
};

TEST_F(RandomSeedTest, AGivenSeedIsLoggedAndPlaysTheSameDrawsEveryTime) {
  const auto first = DrawsOfAGame(42);
  EXPECT_TRUE(Logs().Has(LogLevel::Info, "Random seed: 42"));
  // Each further game gets a fresh runtime, so equal draws can come only from the seed and not
  // from state left behind.
  ResetRuntime();
  EXPECT_EQ(DrawsOfAGame(42), first);
  ResetRuntime();
  // Guards against a seed that is logged but ignored, which would pass the check for equal draws.
  EXPECT_NE(DrawsOfAGame(43), first);
}

TEST_F(RandomSeedTest, WithoutASeedTheClockGivesOneAndTheLogNamesItSoTheRunCanBeRepeated) {
  const auto unseeded = DrawsOfAGame(std::nullopt);
  std::uint64_t logged = 0;
  int seedLines = 0;
  for (const std::string& line : Logs().Texts(LogLevel::Info)) {
    // Finding the text at position 0 means the line begins with it; other lines are skipped.
    if (line.rfind("Random seed: ", 0) != 0) continue;
    ++seedLines;
    // The prefix is 13 characters long, counting its last space, so the rest is the number. It is
    // read as unsigned 64 bits, the width of the seed option.
    logged = std::stoull(line.substr(13));
  }
  ASSERT_EQ(seedLines, 1);
  ResetRuntime();
  // The logged number alone must bring back the draws of the run that was given no seed.
  EXPECT_EQ(DrawsOfAGame(logged), unseeded);
}

}  // namespace
