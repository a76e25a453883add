// The chaos bot's checks on a state: the rules any state keeps, the save against memory, a purchase
// paid in full that stays for sale, and which log lines a careless player is expected to cause.
#include <cmath>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "data/balances/game_balances.h"
#include "data/models/game_state_model.h"
#include "engine/core/log.h"
#include "infrastructure/chaos/log_watch.h"
#include "infrastructure/chaos/state_rules.h"
#include "infrastructure/chaos/stuck_purchase_watch.h"
#include "support/log_expectations.h"

namespace {

using Data::Models::GameStateModel;
using Infrastructure::Chaos::CheckStateRules;
using Infrastructure::Chaos::CompareSavedState;
using Infrastructure::Chaos::LogWatch;
using Infrastructure::Chaos::StuckPurchaseWatch;

// A new fixture object is built for each test, so _state starts as an untouched empty game every
// time. Building(index) and Price(index) must speak of the same building: the first goes through
// districtModels[0], the second through Town1 and District1 of the balances.
class ChaosStateRulesTest : public ::testing::Test {
 protected:
  Balances::GameBalances _balances;
  std::unique_ptr<GameStateModel> _state = GameStateModel::CreateEmptyGameStateModel();

  Data::Models::BuildingModel& Building(int index) { return *_state->districtModels[0]->buildingModels[index]; }
  double Price(int index) const {
    return _balances.GetBuildingBalances()
        .GetBalance(Data::Types::TownType::Town1, Data::Types::DistrictType::District1, index)
        .UnlockCost()
        .ToDouble();
  }
};

TEST_F(ChaosStateRulesTest, ANewGameKeepsEveryRule) { EXPECT_FALSE(CheckStateRules(*_state, _balances)); }

TEST_F(ChaosStateRulesTest, ABrokenAmountOrCountIsNamed) {
  struct Case {
    const char* what;
    std::function<void(GameStateModel&)> damage;
    const char* detail;
  };
  // The price is read once and captured by value, so the damage of that case can pay exactly 1
  // dollar more than the building costs.
  const double cafe = Price(2);
  // Each entry spoils one value of an otherwise new game, so the rule that breaks has to be the
  // one for that value. The detail holds a few words of the expected message, enough to tell one
  // rule from another.
  const std::vector<Case> cases = {
      {"a wallet that is not a number", [](GameStateModel& s) { s.SetDollars(BigNumber::FromRaw(std::nan(""), 0)); }, "wallet"},
      {"a wallet below zero", [](GameStateModel& s) { s.SetDollars(-5.0); }, "wallet"},
      {"paid past the price", [cafe](GameStateModel& s) { s.districtModels[0]->buildingModels[2]->dollars = cafe + 1; }, "paid of its price"},
      {"tokens past the storage", [](GameStateModel& s) { s.districtModels[0]->buildingModels[0]->tokens = 100000; }, "tokens of its storage"},
      {"a capacity level past the table", [](GameStateModel& s) { s.characterModel.tokenCapacityLevel = 21; }, "token capacity level"},
      {"an income level of 0", [](GameStateModel& s) { s.districtModels[0]->incomeUpgradeLevel = 0; }, "district income level"},
      {"a tutorial step past the last", [](GameStateModel& s) { s.tutorialModel.tutorialStep = static_cast<Data::Types::TutorialStep>(3); }, "tutorial step"},
      {"a negative stake", [](GameStateModel& s) { s.slotMachineModel.spinPrice = -1; }, "stake"},
  };
  // A new state for every case keeps the damage of one from being reported in the next.
  for (const Case& c : cases) {
    auto state = GameStateModel::CreateEmptyGameStateModel();
    c.damage(*state);
    const auto broken = CheckStateRules(*state, _balances);
    // The checks below read through the result, so the test has to stop here when no rule was
    // reported broken.
    ASSERT_TRUE(broken) << c.what;
    EXPECT_EQ(broken->invariant, Infrastructure::Chaos::AmountsWithinRules) << c.what;
    EXPECT_NE(broken->detail.find(c.detail), std::string::npos) << c.what << ": " << broken->detail;
  }
}

TEST_F(ChaosStateRulesTest, TheSaveMatchesMemoryButForWhenAndWhere) {
  auto saved = GameStateModel::CreateEmptyGameStateModel();
  // The time last seen and the character's position go on changing after a save is written, so a
  // difference in them must not count as a wrong save.
  saved->lastSeenAt = _state->lastSeenAt + 100;
  saved->characterModel.X = 3.f;
  EXPECT_FALSE(CompareSavedState(*saved, *_state));

  // The time and position set above still differ here, yet the report has to be about the tokens.
  // The saved value comes first in the text: 4 in the copy that was changed, 0 in the untouched
  // state.
  saved->districtModels[0]->buildingModels[1]->tokens = 4;
  const auto differs = CompareSavedState(*saved, *_state);
  ASSERT_TRUE(differs);
  EXPECT_EQ(differs->invariant, Infrastructure::Chaos::SaveMatchesMemory);
  EXPECT_NE(differs->detail.find("tokens: 4 saved, 0 in memory"), std::string::npos) << differs->detail;

  // Starting from a new copy drops the token difference, so one cent in the wallet is the sole
  // thing left to report. That sets how fine the comparison must be.
  saved = GameStateModel::CreateEmptyGameStateModel();
  saved->SetDollars(0.01);
  EXPECT_TRUE(CompareSavedState(*saved, *_state));
}

TEST_F(ChaosStateRulesTest, APaymentThatReachesThePriceMustBuyWithinASecond) {
  // The sum of many packages can land a rounding short of the price: within half a cent it is paid.
  Building(2).dollars = Price(2) - 1.2e-11;
  // The watch keeps its own memory between calls and gets the time in seconds from the caller.
  // Paid in full is first seen at 10.0; at 10.9 only 0.9 s have passed and nothing is reported; at
  // 11.1 it is 1.1 s, past the limit of one second.
  StuckPurchaseWatch watch;
  EXPECT_FALSE(watch.Update(*_state, _balances, 10.0));
  EXPECT_FALSE(watch.Update(*_state, _balances, 10.9));
  const auto stuck = watch.Update(*_state, _balances, 11.1);
  ASSERT_TRUE(stuck);
  EXPECT_EQ(stuck->invariant, Infrastructure::Chaos::PaidInFullIsBought);

  // Bought in time, or a cent short (still for sale, rightly): nothing is stuck.
  StuckPurchaseWatch bought;
  EXPECT_FALSE(bought.Update(*_state, _balances, 10.0));
  // The purchase comes between the two looks. The second look is 2 s after the first, well past
  // the limit, so it is the purchase that keeps the watch quiet.
  Building(2).isPurchased = true;
  EXPECT_FALSE(bought.Update(*_state, _balances, 12.0));
  StuckPurchaseWatch short_;
  // The flag has to go back to false, or the purchase made above would hide what this part is
  // after. A whole cent short lies outside the half cent of tolerance, so even 10 s of waiting
  // reports nothing.
  Building(2).isPurchased = false;
  Building(2).dollars = Price(2) - 0.01;
  EXPECT_FALSE(short_.Update(*_state, _balances, 10.0));
  EXPECT_FALSE(short_.Update(*_state, _balances, 20.0));
}

TEST_F(ChaosStateRulesTest, ANextRegionPaidInFullMustOpen) {
  // Town1 and District1 name the same district as districtModels[0] below, so the payment equals
  // the price exactly.
  const double price = _balances.GetDistrictBalances()
                           .GetBalance(Data::Types::TownType::Town1, Data::Types::DistrictType::District1)
                           .NextRegionUnlockCost()
                           .ToDouble();
  _state->districtModels[0]->nextRegionPurchaseDollars = price;
  StuckPurchaseWatch watch;
  // Time 0.0 must count as a real first sighting and not as "nothing seen yet"; 1.5 s later the
  // report is due.
  EXPECT_FALSE(watch.Update(*_state, _balances, 0.0));
  const auto stuck = watch.Update(*_state, _balances, 1.5);
  ASSERT_TRUE(stuck);
  EXPECT_NE(stuck->detail.find("next region"), std::string::npos) << stuck->detail;
}

TEST(ChaosLogWatchTest, ErrorsAndWarningsBreakSaveTheOnesCarelessTapsCause) {
  // These expectations are for the test's own log checks and are separate from the LogWatch under
  // test. The third covers the very line that the watch has to report as a violation.
  support::ExpectLog(engine::LogLevel::Error, "animation of another screen is still running");
  support::ExpectLog(engine::LogLevel::Warning, "the element is hidden or covered");
  support::ExpectLog(engine::LogLevel::Warning, "Damaged save repaired");
  // No line is handed to the watch: it picks up what goes through engine::Log, so it has to exist
  // before the first line is written.
  LogWatch watch;
  engine::Log::Error("Try to show screen: animation of another screen is still running: SettingsPopupView");
  engine::Log::Warning("Input script: tap X: the element is hidden or covered; the press lands on Y");
  // Both lines are let through because of a phrase inside them, whatever screen or element they
  // name, and are counted by level instead.
  EXPECT_FALSE(watch.FirstViolation());
  EXPECT_EQ(watch.ExpectedErrors(), 1);
  EXPECT_EQ(watch.ExpectedWarnings(), 1);

  engine::Log::Warning("Damaged save repaired: dollars was nan, now 0");
  // The violation stays after it has been read, so it can be asked for again. Its detail is the
  // complete logged line, not just the phrase that was expected.
  ASSERT_TRUE(watch.FirstViolation());
  EXPECT_EQ(watch.FirstViolation()->invariant, Infrastructure::Chaos::NoUnexpectedWarning);
  EXPECT_EQ(watch.FirstViolation()->detail, "Damaged save repaired: dollars was nan, now 0");
}

}  // namespace
