// The chaos bot in the real tokentown, headless: a few seeds for a few game minutes hold every
// invariant, a seed plays the same moves every time and its recording replays them, a broken invariant
// ends the run with one line and a replayable recording, and each fault it found stays mended.
#include <filesystem>
#include <regex>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "game_run.h"
#include "support/temp_dir.h"

namespace {

using e2e::GameRun;

// The script's actions without their comments (the recording's times and lives).
std::string ActionsOf(const std::string& script) {
  return std::regex_replace(script, std::regex(" *#[^\n]*"), "");
}

class ChaosEndToEndTest : public ::testing::Test {
 protected:
  GameRun Chaos(const std::string& name, std::vector<std::string> arguments) {
    const std::string work = _work.Path() + "/" + name;
    std::filesystem::create_directories(e2e::DataDirOf(work));
    arguments.insert(arguments.begin(), "--chaos");
    return e2e::RunGame(work, arguments);
  }
  std::string File(const std::string& name) const { return _work.Path() + "/" + name; }

  support::TempDir _work;
};

TEST_F(ChaosEndToEndTest, AFewSeedsHoldEveryInvariantForAFewMinutes) {
  for (const char* seed : {"1", "3", "5"}) {
    const std::string report = File(std::string("seed-") + seed + ".json");
    const GameRun run = Chaos(std::string("seed-") + seed, {"--seed", seed, "--until", "minutes=2", "--report", report});
    EXPECT_EQ(run.exitCode, 0) << "seed " << seed << ": " << run.errorOutput;
    const auto json = nlohmann::json::parse(e2e::ReadFile(report), nullptr, false);
    ASSERT_TRUE(json.is_object()) << report;
    EXPECT_TRUE(json["held"].get<bool>()) << json.dump(1);
    EXPECT_GE(json["gameSeconds"].get<double>(), 120.0);
    EXPECT_GT(json["actions"].get<int>(), 20);
    EXPECT_FALSE(json["tutorialFinishedAt"].is_null()) << "the tutorial, played properly at the end, finishes";
    // Played to the end properly, the game's save says so too.
    EXPECT_EQ(run.save["tutorialModel"]["tutorialStep"], "FinishedTutorial") << run.save.dump(1);
  }
}

TEST_F(ChaosEndToEndTest, ASeedPlaysTheSameMovesAndItsRecordingReplaysThem) {
  const GameRun first = Chaos("first", {"--seed", "3", "--until", "minutes=1", "--record", File("first.script")});
  ASSERT_EQ(first.exitCode, 0) << first.errorOutput;
  const GameRun again = Chaos("again", {"--seed", "3", "--until", "minutes=1", "--record", File("again.script")});
  ASSERT_EQ(again.exitCode, 0) << again.errorOutput;
  const std::string script = e2e::ReadFile(File("first.script"));
  EXPECT_EQ(script, e2e::ReadFile(File("again.script")));
  EXPECT_NE(script.find("--chaos --seed 3 --input-script"), std::string::npos) << script.substr(0, 300);

  const GameRun replayed = Chaos("replayed", {"--seed", "3", "--input-script", File("first.script"), "--record",
                                              File("replayed.script")});
  ASSERT_EQ(replayed.exitCode, 0) << replayed.errorOutput;
  EXPECT_EQ(ActionsOf(e2e::ReadFile(File("replayed.script"))), ActionsOf(script));
  ASSERT_TRUE(first.save.is_object());
  EXPECT_EQ(replayed.save, first.save);
}

TEST_F(ChaosEndToEndTest, ABrokenInvariantEndsTheRunWithOneLineAndARecordingThatReplaysIt) {
  // A disk that refuses the save: the game says so with an error line at its first save.
  const std::string work = File("unsaveable");
  ASSERT_TRUE(e2e::WriteNewGameSave(work, "FinishedTutorial"));
  std::filesystem::create_directories(e2e::DataDirOf(work) + "/save.dat.tmp");
  const GameRun run = e2e::RunGame(work, {"--chaos", "--seed", "7", "--until", "minutes=1", "--record", File("failure.script")});
  EXPECT_EQ(run.exitCode, 1);
  std::vector<std::string> failures;
  for (const std::string& line : run.NonLogErrorLines()) {
    if (line.starts_with("tokentown: chaos seed 7: ")) failures.push_back(line);
  }
  ASSERT_EQ(failures.size(), 1u) << run.errorOutput;
  EXPECT_NE(failures[0].find("\"no error line\" broke after "), std::string::npos) << failures[0];
  EXPECT_NE(failures[0].find("Saving the game failed"), std::string::npos) << failures[0];
  EXPECT_NE(failures[0].find("replay: tokentown --headless --chaos --seed 7 --input-script " + File("failure.script")),
            std::string::npos)
      << failures[0];
  EXPECT_TRUE(std::filesystem::exists(File("failure.script")));
}

TEST_F(ChaosEndToEndTest, ADamagedSaveItIsGivenIsMendedAtTheStartAndThenHolds) {
  // What the load mends is said once, and expected; from then on the game holds as any other.
  const std::string work = File("damaged");
  std::filesystem::create_directories(e2e::DataDirOf(work));
  nlohmann::json state = e2e::NewGameState(work, "FinishedTutorial");
  state["districtModels"][0]["buildingModels"][0]["tokens"] = 100000;
  std::string error;
  ASSERT_TRUE(e2e::WriteSave(work, state, error)) << error;
  const GameRun run =
      e2e::RunGame(work, {"--chaos", "--seed", "3", "--until", "minutes=1", "--report", File("damaged.json")});
  EXPECT_EQ(run.exitCode, 0) << run.errorOutput;
  EXPECT_TRUE(run.LogHas("[warning] Damaged save repaired: "));
  const auto report = nlohmann::json::parse(e2e::ReadFile(File("damaged.json")), nullptr, false);
  ASSERT_TRUE(report.is_object());
  EXPECT_GE(report["givenSaveWarnings"].get<int>(), 1);
  EXPECT_TRUE(report["held"].get<bool>());
}

// Each fault the chaos found, replayed from its recording: the run must now hold.
TEST_F(ChaosEndToEndTest, TheFaultsItFoundStayMended) {
  struct Finding {
    const char* script;
    const char* seed;
  };
  const Finding findings[] = {
      {"tutorial_second_building_bought_in_the_first_step.script", "24"},
      {"lifted_dollar_counter_tapped_by_its_path.script", "7"},
      {"gear_tapped_under_a_popup.script", "2"},
      {"slot_reward_in_the_air_at_a_quit.script", "290"},
  };
  for (const Finding& finding : findings) {
    const std::string path = std::string(E2E_SCENARIOS_DIR) + "/chaos/" + finding.script;
    const GameRun run = Chaos(finding.script, {"--seed", finding.seed, "--input-script", path});
    EXPECT_EQ(run.exitCode, 0) << finding.script << ": " << run.errorOutput;
    EXPECT_EQ(run.save["tutorialModel"]["tutorialStep"], "FinishedTutorial") << finding.script;
  }
}

}  // namespace
