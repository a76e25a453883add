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
#include <cmath>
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

  // The next Play starts from this state (in the shape `tokentown-save dump` prints). Every scenario that
  // begins a game begins here, so a change to how a new game starts is made in one place.
  void StartFrom(const nlohmann::json& state) {
    std::string error;
    ASSERT_TRUE(e2e::WriteSave(_work.Path(), state, error)) << error;
  }
  // A new game as a player finds it once the tutorial is over.
  nlohmann::json NewGame() { return e2e::NewGameState(_work.Path(), "FinishedTutorial"); }

  // The seconds in a log line after `marker` ("arrived after 1.3 s": 1.3).
  static double SecondsAfter(const std::string& line, const std::string& marker) {
    const std::size_t at = line.find(marker);
    if (at == std::string::npos) {
      ADD_FAILURE() << "no '" << marker << "' in " << line;
      return 0.0;
    }
    return std::stod(line.substr(at + marker.size()));
  }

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

// A new game's first purchases, made through the screen as a player makes them: the taps reach the dollar
// icon and the upgrade button, the walks arrive, the helper pays and the popup opens.
TEST_F(EndToEndTest, ANewGameBuysTheSecondBuildingWithTheHelpersDollarsAndThenASpeedUpgrade) {
  StartFrom(NewGame());
  const GameRun run = Play("buy_the_second_building_and_an_upgrade.script");
  ASSERT_EQ(run.exitCode, 0) << run.errorOutput;
  EXPECT_TRUE(run.LogLinesWith("[error]").empty());
  EXPECT_TRUE(run.LogLinesWith("[warning]").empty());
  std::vector<double> walks;
  for (const std::string& line : run.LogLinesWith(": arrived after ")) walks.push_back(SecondsAfter(line, "after "));
  ASSERT_EQ(walks.size(), 3u) << "every walk arrives";
  EXPECT_TRUE(run.LogHas("[info] Try to show screen UpgradesPopupView"));

  // The first building's tokens went onto the backpack while the character stood there: the save keeps
  // at least two fewer than the building made in the run (one every 1 / 0.25 s).
  ASSERT_TRUE(run.save.is_object());
  const auto& buildings = run.save["districtModels"][0]["buildingModels"];
  const double gameSeconds = SecondsAfter(run.LogLinesWith("Headless run ended after ").at(0), " frames, ");
  EXPECT_LT(buildings[0]["tokens"].get<double>(), std::floor(gameSeconds * 0.25) - 1);

  // The House (1,000 dollars) was paid whole; the wallet is the dollar icon's million less the House
  // and the walking-speed upgrade's 1,800.
  EXPECT_EQ(buildings[1]["isPurchased"], true);
  EXPECT_EQ(buildings[1]["dollars"], (nlohmann::json{{"coefficient", 1.0}, {"magnitude", 1}}));
  EXPECT_EQ(buildings[2]["isPurchased"], false);
  EXPECT_EQ(run.save["_dollars"], (nlohmann::json{{"coefficient", 997.2}, {"magnitude", 1}}));
  EXPECT_EQ(run.save["characterModel"]["movementSpeedLevel"], 2);
  EXPECT_EQ(run.save["characterModel"]["collectSpeedLevel"], 1);
  EXPECT_EQ(run.save["characterModel"]["tokenCapacityLevel"], 1);

  const auto bought = run.EventsNamed("buy_house");
  ASSERT_EQ(bought.size(), 1u);
  EXPECT_EQ(bought[0]["params"], nlohmann::json::parse(R"([["town_name", "Town1"], ["district_name", "Snowy_Hills"],
                                                           ["price", "1K"], ["house_name", "House"]])"));
  const auto upgraded = run.EventsNamed("character_upgrades");
  ASSERT_EQ(upgraded.size(), 1u);
  EXPECT_EQ(upgraded[0]["params"],
            nlohmann::json::parse(R"([["upgrage_type", "speed"], ["level_number", "2"], ["price", "1.80K"]])"));

  // The helper paid in about the transfer duration (3.5 s at the first collecting level) from the
  // arrival in the House's area. The events are stamped on the game's clock, whose script time 0 is
  // the town's first playable frame, the frame that reports main_scene_loaded.
  const auto loaded = run.EventsNamed("main_scene_loaded");
  ASSERT_EQ(loaded.size(), 1u);
  const double arrivedInHouseArea = 0.5 + walks[0] + 6.0 + 1.0 / 60 + 0.5 + walks[1];
  const double paidAfter = bought[0]["time"].get<double>() - loaded[0]["time"].get<double>() - arrivedInHouseArea;
  EXPECT_NEAR(paidAfter, 3.5, 0.5);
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

namespace {

// The booster on the game's own clock with a fixed seed: it spawns 180 s after the town starts, a walk
// reaches it, and the main screen's use button starts it.
TEST_F(EndToEndTest, TheBoosterTurnsUpAfterThreeMinutesAndAWalkAndATapStartIt) {
  StartFrom(NewGame());
  const GameRun run = Play("use_the_booster.script");
  ASSERT_EQ(run.exitCode, 0) << run.errorOutput;
  EXPECT_TRUE(run.LogLinesWith("[error]").empty());
  EXPECT_TRUE(run.LogLinesWith("[warning]").empty()) << "the walk onto the pickup arrives";
  const auto loaded = run.EventsNamed("main_scene_loaded");
  const auto spawned = run.EventsNamed("booster_spawned");
  const auto activated = run.EventsNamed("booster_activated");
  ASSERT_EQ(loaded.size(), 1u);
  ASSERT_EQ(spawned.size(), 1u);
  ASSERT_EQ(activated.size(), 1u) << "the use button reached the booster";
  EXPECT_NEAR(spawned[0]["time"].get<double>() - loaded[0]["time"].get<double>(), 180.0, 0.1);
  EXPECT_EQ(spawned[0]["params"], nlohmann::json::parse(R"([["booster_type", "x2_tokens"]])"));
  EXPECT_GT(activated[0]["time"].get<double>(), spawned[0]["time"].get<double>() + 0.5) << "only once it has landed";
}

}  // namespace
