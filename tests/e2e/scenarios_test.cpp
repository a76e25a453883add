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
#include <utility>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "game_run.h"
#include "support/temp_dir.h"

namespace {

using e2e::GameRun;
using Parameters = std::vector<std::pair<std::string, std::string>>;

// An analytics event's parameters in the order it sent them.
Parameters ParametersOf(const nlohmann::json& event) {
  Parameters parameters;
  for (const auto& pair : event["params"]) parameters.emplace_back(pair[0], pair[1]);
  return parameters;
}

std::vector<Parameters> ParametersOf(const std::vector<nlohmann::json>& events) {
  std::vector<Parameters> all;
  for (const auto& event : events) all.push_back(ParametersOf(event));
  return all;
}

double SavedDollars(const nlohmann::json& save) {
  return save["_dollars"]["coefficient"].get<double>() * std::pow(1000.0, save["_dollars"]["magnitude"].get<int>());
}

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

  // A new game whose tutorial is over, so that the scenario plays the town as a returning player does.
  bool StartFromAFinishedTutorial() { return e2e::WriteNewGameSave(_work.Path(), "FinishedTutorial"); }

  // Where a root object of a town's scene file stands, on the ground (x, z).
  static std::pair<double, double> SceneRootPosition(const std::string& name,
                                                     const std::string& sceneName = "Town1GameScene") {
    const auto scene =
        nlohmann::json::parse(e2e::ReadFile(std::string(TT_ASSETS_DIR) + "/scenes/" + sceneName + ".json"));
    for (const auto& object : scene["objects"]) {
      if (object.value("name", "") == name) return {object["position"][0], object["position"][2]};
    }
    ADD_FAILURE() << "no " << name << " in " << sceneName;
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

TEST_F(EndToEndTest, SpinningAtTheFirstMachinePaysExactlyTheRewardsAndTheSameSeedSpinsTheSame) {
  ASSERT_TRUE(StartFromAFinishedTutorial());
  const GameRun run = Play("spin_at_the_first_machine.script");
  ASSERT_EQ(run.exitCode, 0) << run.errorOutput;
  EXPECT_TRUE(run.LogLinesWith("[error]").empty());
  EXPECT_TRUE(run.LogLinesWith("[warning]").empty());
  for (const char* place : {"District1/Building0/Area", "District1/Building0/SlotMachine/Area", "FirstSpawnPoint"}) {
    EXPECT_EQ(run.LogLinesWith(std::string("[info] walk-to ") + place + ": arrived after ").size(), 1u) << place;
  }

  // Standing at the machine opened the popup once: the district counts one activation.
  EXPECT_EQ(run.LogLinesWith("[info] Try to show screen SlotMachinePopupView").size(), 1u);
  EXPECT_EQ(ParametersOf(run.EventsNamed("slot_machine_activated")),
            (std::vector<Parameters>{{{"town_name", "Town1"}, {"district_name", "Snowy_Hills"}, {"amount", "1"}}}));

  // Three taps at one token, then the held button at two tokens until fewer than two were left.
  const std::vector<nlohmann::json> spins = run.EventsNamed("spin");
  ASSERT_GE(spins.size(), 5u);
  double rewards = 0.0;
  for (std::size_t i = 0; i < spins.size(); ++i) {
    const Parameters parameters = ParametersOf(spins[i]);
    ASSERT_EQ(parameters.size(), 2u) << i;
    EXPECT_EQ(parameters[0].first, "token_spend");
    EXPECT_EQ(parameters[0].second, i < 3 ? "1" : "2") << i;
    EXPECT_EQ(parameters[1].first, "reward");
    const double reward = e2e::DollarsOfText(parameters[1].second);
    EXPECT_GE(reward, i < 3 ? 100.0 : 200.0) << i << ": a spin never pays less than 100 a token";
    rewards += reward;
  }
  // The press after the loop could not be paid, and said so.
  const std::vector<std::string> refused = run.LogLinesWith("[info] Not enough tokens to spin: ");
  ASSERT_EQ(refused.size(), 1u);
  EXPECT_TRUE(refused[0].ends_with(" carried, the price is 2")) << refused[0];
  EXPECT_TRUE(refused[0].find("spin: 0 carried") != std::string::npos ||
              refused[0].find("spin: 1 carried") != std::string::npos)
      << refused[0];

  // A new game starts with no dollars: every one of them came from a spin, and none was lost on the way
  // through the withheld dollars and the helper.
  ASSERT_TRUE(run.save.is_object());
  EXPECT_EQ(SavedDollars(run.save), rewards);
  EXPECT_EQ(run.save["slotMachineModel"]["spinPrice"], 2);

  support::TempDir otherWork;
  ASSERT_TRUE(e2e::WriteNewGameSave(otherWork.Path(), "FinishedTutorial"));
  const GameRun again = e2e::RunGame(otherWork.Path(), {"--input-script", Scenario("spin_at_the_first_machine.script")});
  ASSERT_EQ(again.exitCode, 0);
  EXPECT_EQ(ParametersOf(again.EventsNamed("spin")), ParametersOf(spins));
  EXPECT_EQ(ParametersOf(again.EventsNamed("slot_machine_activated")),
            ParametersOf(run.EventsNamed("slot_machine_activated")));
  EXPECT_EQ(again.save["_dollars"], run.save["_dollars"]);
}

TEST_F(EndToEndTest, PayingEveryRegionOpensTheDistrictsInTurnAndThenTheOtherTownWhichTheNextRunStartsIn) {
  struct Town {
    const char* type;
    const char* scene;
    const char* district2;
    const char* district3;
    const char* nextType;
    const char* nextScene;
    const char* nextNumber;
  };
  const std::vector<Town> towns = {
      {"Town1", "Town1GameScene", "China_Town", "Funnyland", "Town2", "Town2GameScene", "2"},
      {"Town2", "Town2GameScene", "Westfall", "Winterville", "Town1", "Town1GameScene", "3"},
  };
  ASSERT_TRUE(StartFromAFinishedTutorial());
  for (const Town& town : towns) {
    SCOPED_TRACE(town.type);
    // The run starts in the town the last one left the save in.
    const GameRun opened = Play("open_the_second_district.script");
    ASSERT_EQ(opened.exitCode, 0) << opened.errorOutput;
    EXPECT_TRUE(opened.LogHas(std::string("[info] Loaded ") + town.scene));
    EXPECT_TRUE(opened.LogLinesWith("[warning]").empty());
    EXPECT_EQ(ParametersOf(opened.EventsNamed("buy_district")),
              (std::vector<Parameters>{{{"town_name", town.type}, {"price", "10K"}, {"district_name", town.district2}}}));
    EXPECT_EQ(opened.save["townType"], town.type);
    ASSERT_EQ(opened.save["districtModels"].size(), 2u);
    EXPECT_EQ(opened.save["districtModels"][1]["districtType"], "District2");
    // Every navigation mesh the town needs on the way was baked: none is built while it plays.
    EXPECT_TRUE(opened.LogHas("[info] NavMesh baked: "));
    EXPECT_EQ(opened.LogLinesWith("[info] NavMesh built: "), std::vector<std::string>{});

    const GameRun moved = Play("open_the_next_town.script");
    ASSERT_EQ(moved.exitCode, 0) << moved.errorOutput;
    EXPECT_TRUE(moved.LogLinesWith("[warning]").empty());
    EXPECT_TRUE(moved.LogLinesWith("[error]").empty());
    EXPECT_EQ(ParametersOf(moved.EventsNamed("buy_district")),
              (std::vector<Parameters>{{{"town_name", town.type}, {"price", "50K"}, {"district_name", town.district3}}}));
    EXPECT_EQ(ParametersOf(moved.EventsNamed("buy_city")), (std::vector<Parameters>{{{"city_number", town.nextNumber}}}));
    EXPECT_EQ(moved.LogLinesWith("[info] The character crossed into the night").size(), 1u);
    // The last region's payment loads the other town behind the loading screen, in this same run.
    EXPECT_TRUE(moved.LogHas(std::string("[info] Loading ") + town.nextScene + " behind the loading screen"));
    EXPECT_TRUE(moved.LogHas(std::string("[info] Loaded ") + town.nextScene));
    EXPECT_EQ(moved.LogLinesWith("[info] NavMesh built: "), std::vector<std::string>{});

    EXPECT_EQ(moved.save["townType"], town.nextType);
    EXPECT_EQ(std::to_string(moved.save["townNumber"].get<int>()), town.nextNumber);
    EXPECT_EQ(moved.save["districtModels"].size(), 1u);
    const auto [spawnX, spawnZ] = SceneRootPosition("FirstSpawnPoint", town.nextScene);
    ASSERT_TRUE(moved.save["characterModel"]["X"].is_number()) << moved.save["characterModel"];
    EXPECT_NEAR(moved.save["characterModel"]["X"].get<double>(), spawnX, 0.05);
    EXPECT_NEAR(moved.save["characterModel"]["Z"].get<double>(), spawnZ, 0.05);
  }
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
