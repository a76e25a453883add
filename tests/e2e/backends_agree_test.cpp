// The same save and the same script, played in the game's window and headless, end in the same save.
// The window's frames are as long as they take (the first ones after the town's load are long), the
// headless ones are all 1/60 s; the game's rules must decide alike whatever the frames. Headless is also
// played at longer frames, so that a difference shows on a machine without a display too.
//
// The window plays on a virtual display of its own (scripts/with-xvfb.sh): without Xvfb the window's
// half is skipped, except under CI=true, where it fails.
#include <cmath>
#include <functional>
#include <list>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "game_run.h"
#include "support/temp_dir.h"

namespace {

using e2e::Backend;
using e2e::GameRun;
using nlohmann::json;

// A building's record in a save.
json& BuildingOf(json& save, int district, int building) {
  return save["districtModels"][district]["buildingModels"][building];
}
const json& BuildingOf(const json& save, int district, int building) {
  return save.at("districtModels").at(district).at("buildingModels").at(building);
}

struct Scenario {
  const char* name;
  const char* script;
  // Turns a new game whose tutorial is over into the save the script starts from.
  std::function<void(json&)> prepare;
  // Metres two runs' characters may end apart: a walk ends within 0.3 m of its goal, at a frame.
  double positionTolerance;
  // Frame lengths headless also plays at (besides its 1/60 s).
  std::vector<std::string> frameSeconds;
  // What every run must have done, whichever the backend.
  std::function<void(const json& save)> check;
};

void PrintTo(const Scenario& scenario, std::ostream* out) { *out << scenario.name; }

// Game quit while collecting at the Cafe: it starts again with the character in the Cafe's area and 8
// tokens waiting there. Standing there is entering it: the tokens go onto the backpack.
Scenario CollectWhereTheLastGameStopped() {
  return {"CollectWhereTheLastGameStopped",
          "collect_where_the_last_game_stopped.script",
          [](json& save) {
            save["characterModel"]["X"] = -3.1;
            save["characterModel"]["Z"] = 15.0;
            BuildingOf(save, 0, 0)["tokens"] = 4;  // full: it makes none while the script plays
            BuildingOf(save, 0, 2)["isPurchased"] = true;
            BuildingOf(save, 0, 2)["tokens"] = 8;
          },
          1e-6,
          {"0.02", "0.05", "0.25"},
          [](const json& save) {
            EXPECT_EQ(BuildingOf(save, 0, 2)["tokens"], 0) << "the waiting tokens were handed over";
          }};
}

// Beside the Cafe's area with 6,000 dollars: the walk in buys it, and its first token goes onto the
// backpack.
Scenario BuyTheCafeFromBesideIt() {
  return {"BuyTheCafeFromBesideIt",
          "buy_the_cafe_from_beside_it.script",
          [](json& save) {
            save["characterModel"]["X"] = 1.0;
            save["characterModel"]["Z"] = 15.0;
            save["_dollars"] = {{"coefficient", 6.0}, {"magnitude", 1}};
            BuildingOf(save, 0, 0)["tokens"] = 4;
          },
          0.7,
          {"0.02", "0.05"},
          [](const json& save) {
            const json& cafe = BuildingOf(save, 0, 2);
            EXPECT_EQ(cafe["isPurchased"], true);
            EXPECT_EQ(cafe["tokens"], 0);
            EXPECT_NEAR(save["_dollars"]["coefficient"].get<double>(), 1.0, 1e-9);
            EXPECT_EQ(save["_dollars"]["magnitude"], 1);
          }};
}

// Every difference between two saves but the calendar (lastSeenAt: the window's clock is the wall's),
// with the character's position allowed `positionTolerance` metres on each axis.
void CollectDifferences(const json& expected, const json& actual, const std::string& path, double positionTolerance,
                        std::vector<std::string>& differences) {
  if (expected.is_object() && actual.is_object()) {
    for (const auto& [key, value] : expected.items()) {
      if (path.empty() && key == "lastSeenAt") continue;
      if (!actual.contains(key)) {
        differences.push_back(path + "/" + key + ": missing");
        continue;
      }
      CollectDifferences(value, actual[key], path + "/" + key, positionTolerance, differences);
    }
    for (const auto& [key, value] : actual.items()) {
      if (!expected.contains(key)) differences.push_back(path + "/" + key + ": not expected");
    }
    return;
  }
  if (expected.is_array() && actual.is_array() && expected.size() == actual.size()) {
    for (std::size_t i = 0; i < expected.size(); ++i) {
      CollectDifferences(expected[i], actual[i], path + "/" + std::to_string(i), positionTolerance, differences);
    }
    return;
  }
  const bool position = path == "/characterModel/X" || path == "/characterModel/Z";
  if (position && expected.is_number() && actual.is_number()) {
    if (std::abs(expected.get<double>() - actual.get<double>()) <= positionTolerance) return;
  } else if (expected.is_number_float() && actual.is_number_float()) {
    // Amounts are sums of the same packages in the same order: equal but for the last bit at most.
    const double a = expected.get<double>();
    const double b = actual.get<double>();
    if (std::abs(a - b) <= 1e-12 * std::max(std::abs(a), std::abs(b))) return;
  } else if (expected == actual) {
    return;
  }
  differences.push_back(path + ": " + expected.dump() + " then " + actual.dump());
}

std::string Differences(const json& expected, const json& actual, double positionTolerance) {
  std::vector<std::string> differences;
  CollectDifferences(expected, actual, "", positionTolerance, differences);
  std::string text;
  for (const std::string& difference : differences) text += "\n  " + difference;
  return text;
}

class BackendsAgreeTest : public ::testing::TestWithParam<Scenario> {
 protected:
  // Plays the scenario from its prepared save in a data directory of its own. The save is written just
  // before the run, so that no run starts after an absence long enough for the offline bonus.
  GameRun Play(Backend backend, const std::vector<std::string>& extraArguments = {}) {
    const Scenario& scenario = GetParam();
    _runs.emplace_back();
    const std::string& work = _runs.back().Path();
    json save = e2e::NewGameState(work, "FinishedTutorial");
    EXPECT_TRUE(save.is_object()) << "tokentown-save new failed";
    scenario.prepare(save);
    std::string error;
    EXPECT_TRUE(e2e::WriteSave(work, save, error)) << error;
    std::vector<std::string> arguments = {"--input-script", std::string(E2E_SCENARIOS_DIR) + "/" + scenario.script};
    arguments.insert(arguments.end(), extraArguments.begin(), extraArguments.end());
    return e2e::RunGame(work, arguments, backend);
  }

  // The run ended well and did what the scenario must do.
  static void ExpectPlayed(const GameRun& run, const std::string& which) {
    SCOPED_TRACE(which);
    ASSERT_EQ(run.exitCode, 0) << run.errorOutput;
    EXPECT_TRUE(run.LogLinesWith("[error]").empty()) << run.errorOutput;
    ASSERT_TRUE(run.save.is_object());
    GetParam().check(run.save);
  }

 private:
  std::list<support::TempDir> _runs;
};

TEST_P(BackendsAgreeTest, HeadlessAtAnyFrameLengthEndsInTheSameSave) {
  const GameRun reference = Play(Backend::Headless);
  ExpectPlayed(reference, "headless at 1/60 s");
  if (HasFatalFailure()) return;
  EXPECT_TRUE(reference.LogLinesWith("[warning]").empty()) << reference.errorOutput;
  for (const std::string& seconds : GetParam().frameSeconds) {
    const GameRun run = Play(Backend::Headless, {"--frame-seconds", seconds});
    ExpectPlayed(run, "headless at " + seconds + " s");
    if (HasFatalFailure()) return;
    EXPECT_TRUE(run.LogLinesWith("[warning]").empty()) << run.errorOutput;
    EXPECT_EQ(Differences(reference.save, run.save, GetParam().positionTolerance), "")
        << "headless at " + seconds + " s frames";
  }
}

TEST_P(BackendsAgreeTest, TheWindowEndsInTheSaveHeadlessDoes) {
#if !TT_WINDOW_BACKEND
  GTEST_SKIP() << "this build has no window backend";
#endif
  const GameRun window = Play(Backend::Window);
  if (window.exitCode == e2e::NoVirtualDisplay) GTEST_SKIP() << window.errorOutput;
  ExpectPlayed(window, "window");
  if (HasFatalFailure()) return;
  const GameRun headless = Play(Backend::Headless);
  ExpectPlayed(headless, "headless");
  if (HasFatalFailure()) return;
  EXPECT_EQ(Differences(headless.save, window.save, GetParam().positionTolerance), "");
}

INSTANTIATE_TEST_SUITE_P(Scenarios, BackendsAgreeTest,
                         ::testing::Values(CollectWhereTheLastGameStopped(), BuyTheCafeFromBesideIt()),
                         [](const ::testing::TestParamInfo<Scenario>& scenario) {
                           return std::string(scenario.param.name);
                         });

}  // namespace
