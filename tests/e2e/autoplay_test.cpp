// Bot games of the real tokentown, headless: the same seed gives the same report, a recorded session
// replayed reaches the same save, and a bot never writes into the player's own data.
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "game_run.h"
#include "support/temp_dir.h"

namespace {

using e2e::GameRun;

// Fields of the save that tell when, not what: a replay played at another hour differs in them alone.
const char* const TimeFields[] = {"lastSeenAt"};

nlohmann::json WithoutTimes(nlohmann::json save) {
  for (const char* field : TimeFields) save.erase(field);
  return save;
}

// The report without its wall-clock part, as text.
std::string ReportWithoutWall(const std::string& path) {
  nlohmann::ordered_json report = nlohmann::ordered_json::parse(e2e::ReadFile(path), nullptr, false);
  if (report.is_discarded()) return "unreadable " + path;
  report.erase("wall");
  return report.dump(1);
}

class AutoplayEndToEndTest : public ::testing::Test {
 protected:
  // A short bot game in a data directory of its own under this test's work directory, from a new game
  // whose tutorial is over, or (`pastTheTutorial` false) from the very start, tutorial and all.
  GameRun Bot(const std::string& name, std::vector<std::string> arguments, bool pastTheTutorial = true) {
    const std::string work = _work.Path() + "/" + name;
    if (pastTheTutorial) {
      EXPECT_TRUE(e2e::WriteNewGameSave(work, "FinishedTutorial"));
    } else {
      std::filesystem::create_directories(e2e::DataDirOf(work));
    }
    arguments.insert(arguments.begin(), {"--autoplay", "--until", "minutes=1"});
    return e2e::RunGame(work, arguments);
  }
  std::string File(const std::string& name) const { return _work.Path() + "/" + name; }

  support::TempDir _work;
};

TEST_F(AutoplayEndToEndTest, TheSameSeedPlaysTheSameGameAndAnotherSeedAnother) {
  const GameRun first = Bot("first", {"--seed", "5", "--report", File("first.json"), "--plot", File("first.svg")});
  ASSERT_EQ(first.exitCode, 0) << first.errorOutput;
  const GameRun again = Bot("again", {"--seed", "5", "--report", File("again.json")});
  ASSERT_EQ(again.exitCode, 0) << again.errorOutput;
  const GameRun other = Bot("other", {"--seed", "6", "--report", File("other.json")});
  ASSERT_EQ(other.exitCode, 0) << other.errorOutput;

  EXPECT_EQ(ReportWithoutWall(File("first.json")), ReportWithoutWall(File("again.json")));
  EXPECT_NE(ReportWithoutWall(File("first.json")), ReportWithoutWall(File("other.json")));

  const auto report = nlohmann::json::parse(e2e::ReadFile(File("first.json")));
  EXPECT_EQ(report["seed"], 5);
  EXPECT_EQ(report["endedBy"], "until");
  // The goal is looked at between the bot's actions: a walk under way when the minute is up ends first.
  EXPECT_NEAR(report["gameSeconds"].get<double>(), 60.0, 5.0);
  EXPECT_GT(report["savesWritten"].get<int>(), 0);
  EXPECT_GT(report["wall"]["speedUp"].get<double>(), 1.0);
  EXPECT_TRUE(first.LogHas("Random seed: 5") || first.LogHas("Autoplay: seed 5"));
  // It plays: off to the first building's tokens and on to its machine.
  EXPECT_TRUE(first.LogHas("walk-to District1/Building0/Area: arrived after "));
  EXPECT_TRUE(first.LogHas("walk-to District1/Building0/SlotMachine/Area: arrived after "));
  EXPECT_TRUE(first.LogLinesWith("[error]").empty());
  EXPECT_NE(e2e::ReadFile(File("first.svg")).find("seed 5"), std::string::npos);
}

TEST_F(AutoplayEndToEndTest, AShortBotGameFollowsTheTutorialToItsFirstPurchaseWithoutGettingStuck) {
  const GameRun run = Bot("tutorial", {"--seed", "3", "--until", "minutes=0.5", "--report", File("short.json")}, false);
  ASSERT_EQ(run.exitCode, 0) << run.errorOutput;
  const auto report = nlohmann::json::parse(e2e::ReadFile(File("short.json")));
  bool bought = false, tutorialDone = false;
  for (const auto& milestone : report["milestones"]) {
    bought = bought || milestone["name"].get<std::string>().starts_with("building Town1/");
    tutorialDone = tutorialDone || milestone["name"] == "tutorial done";
  }
  EXPECT_TRUE(bought) << report["milestones"].dump();
  EXPECT_TRUE(tutorialDone) << report["milestones"].dump();
  // Every step the tutorial leads through, in the game's own analytics.
  for (const char* step : {"s1_tokens_collected", "s2_slot_machine_opened", "s5_change_tokens",
                           "s7_slot_machine_closed", "s8_bulding_purchase"}) {
    EXPECT_TRUE(run.LogHas(std::string("Analytics: ") + step)) << step;
  }
  int spins = 0;
  for (const auto& [type, figures] : report["spins"].items()) spins += figures["spins"].get<int>();
  EXPECT_GT(spins, 0);
  EXPECT_TRUE(run.LogHas("tap UI/Popups/SlotMachinePopup/Window/SpinButton"));
  EXPECT_TRUE(run.LogLinesWith("stuck after").empty()) << run.LogLinesWith("stuck after").front();
  EXPECT_TRUE(run.LogLinesWith("is hidden or covered").empty());
}

TEST_F(AutoplayEndToEndTest, ARecordedSessionReplayedFromItsScriptReachesTheSameSave) {
  const GameRun played = Bot("played", {"--seed", "4", "--record", File("session.script")});
  ASSERT_EQ(played.exitCode, 0) << played.errorOutput;
  const std::string script = e2e::ReadFile(File("session.script"));
  ASSERT_NE(script.find("--seed 4"), std::string::npos);
  ASSERT_NE(script.find("walk-to "), std::string::npos);

  const std::string work = File("replayed");
  ASSERT_TRUE(e2e::WriteNewGameSave(work, "FinishedTutorial"));
  const GameRun replayed = e2e::RunGame(work, {"--input-script", File("session.script"), "--seed", "4"});
  ASSERT_EQ(replayed.exitCode, 0) << replayed.errorOutput;

  ASSERT_TRUE(played.save.is_object());
  ASSERT_TRUE(replayed.save.is_object());
  const nlohmann::json difference = nlohmann::json::diff(WithoutTimes(played.save), WithoutTimes(replayed.save));
  EXPECT_TRUE(difference.empty()) << difference.dump(1);
}

TEST_F(AutoplayEndToEndTest, ABotGameLeavesThePlayersOwnDataAlone) {
  // The player's XDG directories, as the game would find them without --data-dir.
  const std::string home = File("home");
  std::filesystem::create_directories(home);
  const std::string tmp = File("tmp");
  std::filesystem::create_directories(tmp);
  const std::string command = "env HOME=" + home + " XDG_DATA_HOME=" + home + "/data XDG_CONFIG_HOME=" + home +
                              "/config TMPDIR=" + tmp + " " + TOKENTOWN_PATH +
                              " --headless --autoplay --until minutes=0.2 --report " + File("report.json") +
                              " >" + File("out") + " 2>&1";
  ASSERT_EQ(std::system(command.c_str()), 0) << e2e::ReadFile(File("out"));
  EXPECT_FALSE(std::filesystem::exists(home + "/data/tokentown")) << "no save, log or analytics of the player's";
  EXPECT_FALSE(std::filesystem::exists(home + "/config/tokentown")) << "no preferences of the player's";
  EXPECT_TRUE(std::filesystem::is_empty(tmp)) << "the bot's own data directory is gone with it";
  EXPECT_TRUE(std::filesystem::exists(File("report.json")));
}

}  // namespace
