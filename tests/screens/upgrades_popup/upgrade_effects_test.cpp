/*
 * Compares the effect texts made by MakeUpgradeEffects with texts built from the same balance
 * tables, so a retuned table does not break them. Each effect takes a level and the top level, and
 * gives the present value, an arrow and the next value, or the present value alone at the top.
 */
#include "screens/upgrades_popup/upgrade_effects.h"

#include <cmath>
#include <string>

#include <gtest/gtest.h>

#include "data/balances/game_balances.h"

namespace {

using Data::Types::DistrictType;
using Data::Types::TownType;
using Screens::UpgradesPopup::EffectText;
using Screens::UpgradesPopup::MakeUpgradeEffects;

const std::string Arrow = " \xE2\x86\x92 ";

// Each panel's effect is the balance tables' value now and after the next level, in the player's terms.
TEST(UpgradeEffects, EachUpgradeShowsItsValueNowAndAfterTheNextLevel) {
  const Balances::GameBalances balances;
  const auto effects = MakeUpgradeEffects(balances, TownType::Town1);
  const auto& character = balances.GetCharacterBalances();
  const int capacityMax = character.GetTokenCapacityBalance().GetMaxLevel();

  EXPECT_EQ(effects.capacity(1, capacityMax),
            std::to_string(character.GetTokenCapacityBalance().GetTokenCapacity(1)) + Arrow +
                std::to_string(character.GetTokenCapacityBalance().GetTokenCapacity(2)));
  // Only the start is compared, because the value after the arrow depends on the tables.
  EXPECT_EQ(effects.moveSpeed(1, 10).substr(0, 4), "100%") << "the first level is the base speed";
  EXPECT_EQ(effects.collectSpeed(1, 10).substr(0, 4), "100%");
  EXPECT_NE(effects.moveSpeed(1, 10).find(Arrow), std::string::npos);

  const auto income = effects.districtIncome(DistrictType::District1);
  const float first = balances.GetDistrictBalances()
                          .GetBalance(TownType::Town1, DistrictType::District1)
                          .GetDistrictIncomeBalance()
                          .GetDistrictIncomeMultiplier(1);
  EXPECT_EQ(income(1, 10).substr(0, 1), "+");
  // Searching back from index 1 makes a result of 1 mean that the percentage directly follows the
  // plus sign. A multiplier of 1.25 gives "+25%". Rounding matters because the float difference
  // may fall just below a whole percent.
  EXPECT_EQ(income(1, 10).rfind(std::to_string(static_cast<int>(std::lround((first - 1.f) * 100.f))) + "%", 1), 1u)
      << income(1, 10);
}

TEST(UpgradeEffects, TheTopLevelShowsItsValueAlone) {
  const Balances::GameBalances balances;
  const auto effects = MakeUpgradeEffects(balances, TownType::Town2);
  const int max = balances.GetCharacterBalances().GetTokenCapacityBalance().GetMaxLevel();
  EXPECT_EQ(effects.capacity(max, max),
            std::to_string(balances.GetCharacterBalances().GetTokenCapacityBalance().GetTokenCapacity(max)));
  // An empty next value drops the arrow too.
  EXPECT_EQ(EffectText("20", ""), "20");
  EXPECT_EQ(EffectText("20", "21"), "20" + Arrow + "21");
}

}  // namespace
