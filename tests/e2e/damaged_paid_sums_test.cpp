// The real game started from a save whose sums paid towards prices still for sale lie far beyond those
// prices, as a damaged disk or an old build can leave them: the start repairs them with one warning each
// and plays on at once, and the purchases complete in play.
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "game_run.h"
#include "support/temp_dir.h"

namespace {

nlohmann::json Dollars(double coefficient, int magnitude) {
  return nlohmann::json{{"coefficient", coefficient}, {"magnitude", magnitude}};
}

TEST(DamagedPaidSumsTest, SumsPaidFarBeyondTheirPricesAreKeptADollarShortAndThePlayerPaysTheLastDollar) {
  support::TempDir work;
  nlohmann::json state = e2e::NewGameState(work.Path(), "FinishedTutorial");
  ASSERT_TRUE(state.is_object());
  // Once a note for each package of the sums: 1.7e8 for the House, 1.7e11 for the region.
  state["districtModels"][0]["buildingModels"][1]["dollars"] = Dollars(1.0, 3);
  state["districtModels"][0]["nextRegionPurchaseDollars"] = Dollars(1.0, 4);
  state["_dollars"] = Dollars(100.0, 0);
  std::string error;
  ASSERT_TRUE(e2e::WriteSave(work.Path(), state, error)) << error;

  const e2e::GameRun run = e2e::RunGame(
      work.Path(), {"--input-script", std::string(E2E_SCENARIOS_DIR) + "/pay_the_last_dollar_of_overpaid_prices.script"});
  ASSERT_EQ(run.exitCode, 0) << run.errorOutput;
  EXPECT_EQ(run.LogLinesWith("[warning]"),
            (std::vector<std::string>{
                "[warning] Damaged save repaired: districtModels[0].nextRegionPurchaseDollars was 1000000000000 paid "
                "of 10000, now 9999",
                "[warning] Damaged save repaired: districtModels[0].buildingModels[1].dollars was 1000000000 paid of "
                "1000, now 999"}));
  EXPECT_TRUE(run.LogLinesWith("[error]").empty());

  // One dollar each, through the areas as any purchase goes.
  ASSERT_TRUE(run.save.is_object());
  EXPECT_EQ(run.save["districtModels"][0]["buildingModels"][1]["isPurchased"], true);
  ASSERT_EQ(run.save["districtModels"].size(), 2u);
  EXPECT_EQ(run.save["districtModels"][1]["districtType"], "District2");
  EXPECT_EQ(run.save["_dollars"], Dollars(98.0, 0));
  EXPECT_EQ(run.EventsNamed("buy_house").size(), 1u);
  EXPECT_EQ(run.EventsNamed("buy_district").size(), 1u);

  // What the run saved is a healthy save: the next start repairs nothing.
  const e2e::GameRun again = e2e::RunGame(work.Path(), {"--seconds", "3"});
  ASSERT_EQ(again.exitCode, 0) << again.errorOutput;
  EXPECT_TRUE(again.LogLinesWith("[warning]").empty());
  EXPECT_EQ(again.save["districtModels"], run.save["districtModels"]);
}

}  // namespace
