// The town's screens under an open popup, played by the real game headless: what a script names while
// the popup has moved things about, and what a press reaches under the popup's dim.
#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "game_run.h"
#include "support/temp_dir.h"

namespace {

using e2e::GameRun;

double SavedDollars(const nlohmann::json& save) {
  return save["_dollars"]["coefficient"].get<double>() * std::pow(1000.0, save["_dollars"]["magnitude"].get<int>());
}

std::size_t Count(const std::string& text, const std::string& part) {
  std::size_t count = 0;
  for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + part.size())) ++count;
  return count;
}

class PopupInputEndToEndTest : public ::testing::Test {
 protected:
  static std::string Scenario(const std::string& name) { return std::string(E2E_SCENARIOS_DIR) + "/" + name; }
  std::string File(const std::string& name) const { return _work.Path() + "/" + name; }

  // A new game past its tutorial in its own directory under this test's.
  GameRun PlayOnANewGame(const std::string& work, const std::vector<std::string>& arguments) {
    EXPECT_TRUE(e2e::WriteNewGameSave(work, "FinishedTutorial"));
    return e2e::RunGame(work, arguments);
  }

 private:
  support::TempDir _work;
};

TEST_F(PopupInputEndToEndTest, TheLiftedDollarCounterIsTappedByItsPathAndARecordingOfItReplays) {
  const std::string recording = File("session.script");
  const GameRun played =
      PlayOnANewGame(File("played"), {"--input-script", Scenario("tap_the_lifted_dollar_counter.script"),
                                      "--record", recording});
  ASSERT_EQ(played.exitCode, 0) << played.errorOutput;
  EXPECT_TRUE(played.LogLinesWith("[error]").empty()) << played.LogLinesWith("[error]").front();
  EXPECT_TRUE(played.LogLinesWith("[warning]").empty()) << played.LogLinesWith("[warning]").front();
  EXPECT_TRUE(played.LogHas("Try to show screen SlotMachinePopupView"));
  ASSERT_TRUE(played.save.is_object());
  EXPECT_TRUE(played.LogHas("[info] walk-to District1/Building0/Area: arrived after "));
  EXPECT_DOUBLE_EQ(SavedDollars(played.save), 2'000'000.0) << "both taps on the dollar counter";

  // The recording names the counter where the main screen lays it out, for both taps.
  const std::string script = e2e::ReadFile(recording);
  EXPECT_EQ(Count(script, "tap UI/MainScreen/TopPanel/CurrencyWallets/DollarWallet/DollarsIcon"), 2u) << script;

  const GameRun replayed = PlayOnANewGame(File("replayed"), {"--input-script", recording});
  ASSERT_EQ(replayed.exitCode, 0) << replayed.errorOutput;
  ASSERT_TRUE(replayed.save.is_object());
  EXPECT_DOUBLE_EQ(SavedDollars(replayed.save), 2'000'000.0);
  EXPECT_EQ(replayed.save["characterModel"], played.save["characterModel"]);
}

TEST_F(PopupInputEndToEndTest, TheGearUnderTheSlotPopupsDimOpensNothingAndTheWalkAwayClosesThePopup) {
  const GameRun run = PlayOnANewGame(File("data"), {"--input-script", Scenario("press_the_dimmed_gear.script")});
  ASSERT_EQ(run.exitCode, 0) << run.errorOutput;
  EXPECT_TRUE(run.LogLinesWith("[error]").empty()) << run.LogLinesWith("[error]").front();
  // The first press lands on the movement panel under the dim; the second, with nothing open, on the gear.
  EXPECT_EQ(run.LogLinesWith("[warning]"),
            std::vector<std::string>{"[warning] Input script line 6: tap UI/MainScreen/TopPanel/SettingsButton: the "
                                     "element is hidden or covered; the press lands on UI/PlayerMovementPanel"});
  EXPECT_EQ(run.LogLinesWith("Try to show screen SettingsPopupView").size(), 1u);
  EXPECT_TRUE(run.LogHas("[info] walk-to District1/Building0/Area: arrived after ")) << "walked away under the dim";
  EXPECT_EQ(run.LogLinesWith("Try to show screen ").size(), 2u) << "the machine's popup, then the settings";
}

}  // namespace
