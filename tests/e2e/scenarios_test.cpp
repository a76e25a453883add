// The real game, played headless from the input scripts in scenarios/ and checked through what it
// leaves behind: the save (as `tokentown-save dump` shows it), tokentown.log and analytics.jsonl.
//
// A scenario is a script file in scenarios/ and a test here:
//
//   TEST_F(EndToEndTest, BuyingTheSecondBuilding) {
//     const GameRun run = Play("buy_the_second_building.script");
//     EXPECT_EQ(run.exitCode, 0);
//     EXPECT_TRUE(run.save["districtModels"][0]["buildingModels"][1]["isPurchased"]);
//   }
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "game_run.h"
#include "support/temp_dir.h"

namespace {

using e2e::GameRun;

// These scenarios play the town as a player finds it once the tutorial is over.
class EndToEndTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(e2e::WriteNewGameSave(_work.Path(), "FinishedTutorial")); }

  static std::string Scenario(const std::string& name) { return std::string(E2E_SCENARIOS_DIR) + "/" + name; }

  // Plays scenarios/NAME to its end in this test's data directory (kept from one Play to the next).
  GameRun Play(const std::string& scenario) { return Run({"--input-script", Scenario(scenario)}); }
  GameRun Run(const std::vector<std::string>& arguments) { return e2e::RunGame(_work.Path(), arguments); }

  // Where a root object of the first town's scene file stands, on the ground (x, z).
  static std::pair<double, double> SceneRootPosition(const std::string& name) {
    const auto scene = nlohmann::json::parse(e2e::ReadFile(std::string(TT_ASSETS_DIR) + "/scenes/Town1GameScene.json"));
    for (const auto& object : scene["objects"]) {
      if (object.value("name", "") == name) return {object["position"][0], object["position"][2]};
    }
    ADD_FAILURE() << "no " << name << " in Town1GameScene";
    return {0.0, 0.0};
  }

 private:
  support::TempDir _work;
};

TEST_F(EndToEndTest, WalkingTheFirstDistrictAndBackLogsEveryStepAndSavesWhereTheCharacterStopped) {
  const GameRun run = Play("walk_the_first_district.script");
  ASSERT_EQ(run.exitCode, 0) << run.errorOutput;
  EXPECT_TRUE(run.LogLinesWith("[error]").empty());
  EXPECT_TRUE(run.LogLinesWith("[warning]").empty());

  EXPECT_EQ(run.LogLinesWith("Input script line ").size(), 13u) << "a line for each action as it starts";
  for (const char* place : {"District1/Building1/Area", "District1/Building2/Area", "District1/UpgradesArea0",
                            "FirstSpawnPoint"}) {
    EXPECT_EQ(run.LogLinesWith(std::string("[info] walk-to ") + place + ": arrived after ").size(), 1u) << place;
  }
  EXPECT_TRUE(run.LogHas("[info] Input script line 6: tap UI/PlayerMovementPanel"));
  EXPECT_EQ(run.LogLinesWith("[info] Scheduled notification ").size(), 3u) << "the pause schedules the reminders";
  EXPECT_TRUE(run.LogHas("[info] Input script line 15: quit"));
  EXPECT_EQ(run.EventsNamed("app_opened").size(), 1u);
  EXPECT_EQ(run.EventsNamed("main_scene_loaded").size(), 1u);

  // The quit saved the character where the last walk ended: at the start, within arrival distance.
  const auto [spawnX, spawnZ] = SceneRootPosition("FirstSpawnPoint");
  ASSERT_TRUE(run.save.is_object());
  EXPECT_EQ(run.save["townType"], "Town1");
  const double x = run.save["characterModel"]["X"];
  const double z = run.save["characterModel"]["Z"];
  EXPECT_LE(std::hypot(x - spawnX, z - spawnZ), 0.3) << x << ", " << z;
}

TEST_F(EndToEndTest, TheSameScriptPlaysTheSameGameToTheLastBit) {
  support::TempDir otherWork;
  ASSERT_TRUE(e2e::WriteNewGameSave(otherWork.Path(), "FinishedTutorial"));
  // The same seed too: the draws of a run come from it.
  const std::vector<std::string> arguments{"--seed", "7", "--input-script", Scenario("walk_the_first_district.script")};
  const GameRun first = Run(arguments);
  const GameRun second = e2e::RunGame(otherWork.Path(), arguments);
  ASSERT_EQ(first.exitCode, 0);
  ASSERT_EQ(second.exitCode, 0);
  // Only the calendar differs between two runs (the clock starts at the wall time): what is stamped
  // with it is left out.
  auto withoutCalendar = [](GameRun run) {
    run.save.erase("lastSeenAt");
    std::erase_if(run.logLines, [](const std::string& line) { return line.find(" due at ") != std::string::npos; });
    return run;
  };
  const GameRun a = withoutCalendar(first);
  const GameRun b = withoutCalendar(second);
  EXPECT_EQ(a.save, b.save);
  EXPECT_EQ(a.logLines, b.logLines);
}

TEST_F(EndToEndTest, AMalformedScriptStopsTheProgramBeforeTheGameStartsAndLeavesTheSaveAlone) {
  const GameRun normal = Run({"--seconds", "3"});
  ASSERT_EQ(normal.exitCode, 0);
  EXPECT_TRUE(normal.LogLinesWith("Input script").empty()) << "a normal start reads no script";
  ASSERT_FALSE(normal.saveBytes.empty());

  const GameRun run = Play("malformed_line.script");
  EXPECT_EQ(run.exitCode, 2);
  EXPECT_EQ(run.NonLogErrorLines(),
            std::vector<std::string>{"tokentown: input script " + Scenario("malformed_line.script") +
                                     " line 3: walk-to is written 'walk-to PATH'"});
  EXPECT_TRUE(run.logLines.empty()) << "the game did not start";
  EXPECT_EQ(run.saveBytes, normal.saveBytes);
}

TEST_F(EndToEndTest, APathTheTownLacksEndsTheRunBeforeAnyActionWithOneErrorAndTheSaveAsItWas) {
  const GameRun before = Play("walk_the_first_district.script");
  ASSERT_EQ(before.exitCode, 0);

  const GameRun run = Play("missing_path.script");
  EXPECT_EQ(run.exitCode, 2);
  EXPECT_EQ(run.LogLinesWith("[error]"),
            std::vector<std::string>{"[error] Input script line 4: walk-to District1/Building9/Area: Town1GameScene "
                                     "has no object District1/Building9/Area"});
  EXPECT_TRUE(run.LogLinesWith("Input script line 2: walk-to").empty()) << "no action played";
  EXPECT_EQ(run.saveBytes, before.saveBytes);
  EXPECT_EQ(run.save["characterModel"], before.save["characterModel"]);
}

}  // namespace
