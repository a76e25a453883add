// A new game's tutorial, played by the real program from input scripts: the events it sends, the step
// it saves, where a game closed part-way through starts again, and that no order of play locks it.
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "game_run.h"
#include "support/temp_dir.h"

namespace {

using e2e::GameRun;

const std::vector<std::string> AllTutorialEvents = {
    "tutorial_started", "s1_tokens_collected", "s2_slot_machine_opened", "s3_first_spin",  "s4_second_spin",
    "s5_change_tokens", "s6_third_spin",       "s7_slot_machine_closed", "s8_bulding_purchase"};

class TutorialEndToEndTest : public ::testing::Test {
 protected:
  // Plays scenarios/NAME in `work`'s data directory (a new game when it holds no save yet).
  static GameRun Play(const support::TempDir& work, const std::string& scenario) {
    return e2e::RunGame(work.Path(), {"--seed", "3", "--input-script", std::string(E2E_SCENARIOS_DIR) + "/" + scenario});
  }
  // The run's tutorial events, in the order sent; each must come without parameters.
  static std::vector<std::string> TutorialEvents(const GameRun& run) {
    std::vector<std::string> names;
    for (const nlohmann::json& event : run.events) {
      const std::string name = event.value("name", "");
      for (const std::string& tutorial : AllTutorialEvents) {
        if (name != tutorial) continue;
        EXPECT_TRUE(event["params"].empty()) << name;
        names.push_back(name);
      }
    }
    return names;
  }
  static void ExpectCleanRun(const GameRun& run) {
    EXPECT_EQ(run.exitCode, 0) << run.errorOutput;
    EXPECT_TRUE(run.LogLinesWith("[error]").empty());
    EXPECT_TRUE(run.LogLinesWith("stuck after").empty()) << "every walk arrived";
  }
  static std::string SavedStep(const GameRun& run) { return run.save["tutorialModel"]["tutorialStep"]; }
};

TEST_F(TutorialEndToEndTest, ANewGamePlayedThroughTheTutorialSendsEveryStepInOrderAndSavesItsEnd) {
  support::TempDir work;
  const GameRun run = Play(work, "play_the_tutorial.script");
  ExpectCleanRun(run);
  EXPECT_EQ(TutorialEvents(run), AllTutorialEvents);
  EXPECT_EQ(SavedStep(run), "FinishedTutorial");
  EXPECT_TRUE(run.save["districtModels"][0]["buildingModels"][1]["isPurchased"]);
}

TEST_F(TutorialEndToEndTest, AGameClosedPartWayResumesAtTheStartOfTheStepItSaved) {
  struct Stop {
    const char* scenario;
    const char* savedStep;
    // What the restart sends: the first step starts again, the second does not announce itself.
    std::vector<std::string> restartEvents;
    bool balanceResetOnRestart;
  };
  const std::vector<Stop> stops = {
      {"tutorial_two_spins.script", "StartedTutorial", {"tutorial_started"}, true},
      {"tutorial_to_the_close.script", "EarnedDollarsInSlotMachine", {}, false},
      {"play_the_tutorial.script", "FinishedTutorial", {}, false},
  };
  for (const Stop& stop : stops) {
    SCOPED_TRACE(stop.scenario);
    support::TempDir work;
    const GameRun before = Play(work, stop.scenario);
    ExpectCleanRun(before);
    ASSERT_EQ(SavedStep(before), stop.savedStep);
    ASSERT_GT(before.save["_dollars"]["coefficient"].get<double>(), 0.0) << "the spins paid";

    const GameRun after = Play(work, "a_moment_in_town.script");
    ExpectCleanRun(after);
    EXPECT_EQ(TutorialEvents(after), stop.restartEvents);
    EXPECT_EQ(SavedStep(after), stop.savedStep);
    if (stop.balanceResetOnRestart) {
      EXPECT_EQ(after.save["_dollars"]["coefficient"], 0.0);
    } else {
      EXPECT_EQ(after.save["_dollars"], before.save["_dollars"]);
    }
  }
}

TEST_F(TutorialEndToEndTest, TheSecondStepResumedAfterARestartEndsTheTutorialWithTheLastEvent) {
  support::TempDir work;
  ExpectCleanRun(Play(work, "tutorial_to_the_close.script"));
  const GameRun run = Play(work, "buy_the_second_building.script");
  ExpectCleanRun(run);
  EXPECT_EQ(TutorialEvents(run), std::vector<std::string>{"s8_bulding_purchase"});
  EXPECT_EQ(SavedStep(run), "FinishedTutorial");
}

// A player with dollars of their own (the dollar counter's million) may buy the second building before
// the tutorial points at it: the tutorial still ends when the popup closes after the third spin, and the
// first district's last building can be bought afterwards.
TEST_F(TutorialEndToEndTest, ASecondBuildingBoughtBeforeTheTutorialAsksForItEndsTheTutorialAtTheClose) {
  for (const char* scenario :
       {"tutorial_second_building_bought_first.script", "tutorial_second_building_bought_mid_spins.script"}) {
    SCOPED_TRACE(scenario);
    support::TempDir work;
    const GameRun run = Play(work, scenario);
    ExpectCleanRun(run);
    EXPECT_EQ(TutorialEvents(run), AllTutorialEvents);
    EXPECT_EQ(SavedStep(run), "FinishedTutorial");
    EXPECT_TRUE(run.save["districtModels"][0]["buildingModels"][1]["isPurchased"]);

    const GameRun after = Play(work, "buy_the_cafe.script");
    ExpectCleanRun(after);
    EXPECT_TRUE(TutorialEvents(after).empty());
    EXPECT_TRUE(after.save["districtModels"][0]["buildingModels"][2]["isPurchased"]) << "its area is there";
  }
}

// A save an older build left at the second step with that building already bought goes on at its start.
TEST_F(TutorialEndToEndTest, ASavedSecondStepWhoseBuildingIsAlreadyBoughtFinishesAtTheStart) {
  support::TempDir work;
  nlohmann::json state = e2e::NewGameState(work.Path(), "EarnedDollarsInSlotMachine");
  state["districtModels"][0]["buildingModels"][1]["isPurchased"] = true;
  std::string error;
  ASSERT_TRUE(e2e::WriteSave(work.Path(), state, error)) << error;

  const GameRun run = Play(work, "a_moment_in_town.script");
  ExpectCleanRun(run);
  EXPECT_EQ(TutorialEvents(run), std::vector<std::string>{"s8_bulding_purchase"});
  EXPECT_EQ(SavedStep(run), "FinishedTutorial");

  const GameRun after = Play(work, "buy_the_cafe.script");
  ExpectCleanRun(after);
  EXPECT_TRUE(TutorialEvents(after).empty());
  EXPECT_TRUE(after.save["districtModels"][0]["buildingModels"][2]["isPurchased"]);
}

}  // namespace
