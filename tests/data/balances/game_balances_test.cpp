/*
 * Checks the fixed balance numbers that GameBalances hands out: building prices and token output,
 * district names and income, character upgrade curves and slot machine rewards. Each test goes
 * from the one GameBalances object to a sub-balance, looks a value up by town, district, index,
 * level or symbol, and compares it with a figure written out here. Whole prices and table floats
 * are compared exactly, while values that grow by repeated multiplication get a tolerance. A
 * deliberate change of balance therefore has to be made in these tables too.
 */
#include "data/balances/game_balances.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace {

using Balances::GameBalances;
using Data::Types::DistrictType;
using Data::Types::SlotType;
using Data::Types::TownType;

// One expected line of the building table. The rate is a float like the value it is compared with,
// because the test uses exact equality and 0.3 held as a double does not equal 0.3f. The price
// stays a plain double and becomes a BigNumber only at the comparison.
struct BuildingRow {
  TownType town;
  DistrictType district;
  int index;
  std::string name;
  double unlockCost;
  float tokensPerSecond;
  int tokensCapacity;
};

class GameBalancesTest : public ::testing::Test {
 protected:
  // GoogleTest builds a new fixture for each test, so every test starts from a newly constructed
  // set of balances.
  GameBalances balances;
};

// The 26 rows fix the content of the table and the counts below fix its size. Both are needed: the
// rows alone would not notice an extra building, and the counts alone would not notice a wrong
// price.
TEST_F(GameBalancesTest, BuildingTableHoldsEveryRowOfBothTowns) {
  const std::vector<BuildingRow> rows = {
      {TownType::Town1, DistrictType::District1, 0, "Hot_dog1", 0, 0.25f, 4},
      {TownType::Town1, DistrictType::District1, 1, "House", 1000, 0.3f, 6},
      {TownType::Town1, DistrictType::District1, 2, "Cafe", 5000, 0.35f, 8},
      {TownType::Town1, DistrictType::District2, 0, "Chinese_house_1", 12000, 0.405f, 12},
      {TownType::Town1, DistrictType::District2, 1, "Chinese_house_2", 15000, 0.45f, 14},
      {TownType::Town1, DistrictType::District2, 2, "Chinese_house_3", 18000, 0.495f, 16},
      {TownType::Town1, DistrictType::District2, 3, "Chinese_house_4", 20000, 0.54f, 18},
      {TownType::Town1, DistrictType::District2, 4, "Chinese_house_5", 22000, 0.585f, 20},
      {TownType::Town1, DistrictType::District3, 0, "Ferris_wheel", 52000, 0.675f, 24},
      {TownType::Town1, DistrictType::District3, 1, "Gyro_drop", 60000, 0.72f, 26},
      {TownType::Town1, DistrictType::District3, 2, "Circus", 67000, 0.765f, 28},
      {TownType::Town1, DistrictType::District3, 3, "Rides", 74000, 0.81f, 30},
      {TownType::Town1, DistrictType::District3, 4, "Aquapark", 82000, 0.855f, 32},
      {TownType::Town2, DistrictType::District1, 0, "Hot_dog2", 0, 0.25f, 4},
      {TownType::Town2, DistrictType::District1, 1, "Ice_cream", 1000, 0.3f, 6},
      {TownType::Town2, DistrictType::District1, 2, "Donuts", 5000, 0.35f, 8},
      {TownType::Town2, DistrictType::District2, 0, "Barrel", 12000, 0.405f, 12},
      {TownType::Town2, DistrictType::District2, 1, "Fries", 15000, 0.45f, 14},
      {TownType::Town2, DistrictType::District2, 2, "Burger", 18000, 0.495f, 16},
      {TownType::Town2, DistrictType::District2, 3, "Mall", 20000, 0.54f, 18},
      {TownType::Town2, DistrictType::District2, 4, "Sawmill", 22000, 0.585f, 20},
      {TownType::Town2, DistrictType::District3, 0, "Firefighters", 52000, 0.675f, 24},
      {TownType::Town2, DistrictType::District3, 1, "Hospital", 60000, 0.72f, 26},
      {TownType::Town2, DistrictType::District3, 2, "Bank", 67000, 0.765f, 28},
      {TownType::Town2, DistrictType::District3, 3, "Police", 74000, 0.81f, 30},
      {TownType::Town2, DistrictType::District3, 4, "Factory", 82000, 0.855f, 32},
  };
  const auto& buildings = balances.GetBuildingBalances();
  for (const BuildingRow& row : rows) {
    // Adds the building's name to any failure in this pass of the loop, since the expectations
    // below are the same for all rows.
    SCOPED_TRACE(row.name);
    // A missing row makes this lookup throw std::out_of_range, which ends the test here and leaves
    // the later rows unchecked.
    const auto& balance = buildings.GetBalance(row.town, row.district, row.index);
    EXPECT_EQ(balance.Name(), row.name);
    // CompareTo returning 0 means equal. No tolerance is needed, as the prices are whole numbers
    // that a double holds exactly.
    EXPECT_EQ(balance.UnlockCost().CompareTo(BigNumber(row.unlockCost)), 0);
    EXPECT_EQ(balance.TokensPerSecond(), row.tokensPerSecond);
    EXPECT_EQ(balance.TokensCapacity(), row.tokensCapacity);
  }
  // The free first building is the zero value itself, not some tiny amount.
  EXPECT_TRUE(buildings.GetBalance(TownType::Town1, DistrictType::District1, 0).UnlockCost().isZero());
  EXPECT_EQ(buildings.GetBalance(TownType::Town1, DistrictType::District1, 0).UnlockCost().magnitude, 0);

  for (TownType town : {TownType::Town1, TownType::Town2}) {
    // Together with the rows above this leaves no room for unlisted buildings: 3 + 5 + 5 makes 13
    // for each town.
    EXPECT_EQ(buildings.GetBuildingsInDistrictCount(town, DistrictType::District1), 3);
    EXPECT_EQ(buildings.GetBuildingsInDistrictCount(town, DistrictType::District2), 5);
    EXPECT_EQ(buildings.GetBuildingsInDistrictCount(town, DistrictType::District3), 5);
  }
  EXPECT_EQ(buildings.GetBalance(TownType::Town2, DistrictType::District3, 4).Name(), "Factory");
}

TEST_F(GameBalancesTest, LookupsOutsideTheTablesFail) {
  const auto& buildings = balances.GetBuildingBalances();
  // District1 has buildings 0 to 2, so 3 is the first index past its end. The cast to void marks
  // the result as dropped on purpose, since only the exception matters.
  EXPECT_THROW((void)buildings.GetBalance(TownType::Town1, DistrictType::District1, 3), std::out_of_range);
  // A negative index has to be refused as well, not wrapped round or counted from the end.
  EXPECT_THROW((void)buildings.GetBalance(TownType::Town1, DistrictType::District2, -1), std::out_of_range);
  // The casts here and below make enum values that no table entry has, such as a damaged number
  // turned into an enum would give. They must throw rather than read a neighbouring entry.
  EXPECT_THROW((void)buildings.GetBalance(static_cast<TownType>(2), DistrictType::District1, 0), std::out_of_range);
  EXPECT_THROW((void)buildings.GetBuildingsInDistrictCount(TownType::Town1, static_cast<DistrictType>(3)),
               std::out_of_range);
  EXPECT_THROW((void)balances.GetDistrictBalances().GetBalance(TownType::Town2, static_cast<DistrictType>(-1)),
               std::out_of_range);
  EXPECT_THROW((void)balances.GetSlotMachineBalance().GetSlotMultiplier(static_cast<SlotType>(4)),
               std::out_of_range);
}

TEST_F(GameBalancesTest, DistrictTableGivesNamesNextRegionPricesAndIncome) {
  struct Row {
    TownType town;
    DistrictType district;
    std::string name;
    double nextRegionUnlockCost;
  };
  const std::vector<Row> rows = {
      {TownType::Town1, DistrictType::District1, "Snowy_Hills", 10000},
      {TownType::Town1, DistrictType::District2, "China_Town", 50000},
      {TownType::Town1, DistrictType::District3, "Funnyland", 300000},
      {TownType::Town2, DistrictType::District1, "Shroom_Valley", 10000},
      {TownType::Town2, DistrictType::District2, "Westfall", 50000},
      {TownType::Town2, DistrictType::District3, "Winterville", 300000},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    const auto& district = balances.GetDistrictBalances().GetBalance(row.town, row.district);
    EXPECT_EQ(district.Name(), row.name);
    // The price belongs to the region after this one, so the 10000 in the District1 row is what
    // opening District2 costs.
    EXPECT_EQ(district.NextRegionUnlockCost().CompareTo(BigNumber(row.nextRegionUnlockCost)), 0);
    const auto& income = district.GetDistrictIncomeBalance();
    EXPECT_EQ(income.GetMaxLevel(), 20);
    // The multiplier grows by a fixed step of 0.1 from 1.01, so level 20 gives 1.01 + 19 × 0.1 =
    // 2.91. Repeated float arithmetic can miss the last bits, hence the FLOAT_EQ comparison.
    EXPECT_FLOAT_EQ(income.GetDistrictIncomeMultiplier(1), 1.01f);
    EXPECT_FLOAT_EQ(income.GetDistrictIncomeMultiplier(2), 1.11f);
    EXPECT_FLOAT_EQ(income.GetDistrictIncomeMultiplier(20), 2.91f);
    EXPECT_EQ(income.GetUpgradeCost(1).CompareTo(BigNumber(5000)), 0);
    // Each level costs 1.24 times the one before: 5000 × 1.24 = 6200, then 6200 × 1.24 = 7688.
    EXPECT_NEAR(income.GetUpgradeCost(2).ToDouble(), 6200, 1e-9);
    EXPECT_NEAR(income.GetUpgradeCost(3).ToDouble(), 7688, 1e-9);
    // After 19 multiplications the cost is no longer whole. The figure here is rounded to a full
    // dollar, so the tolerance is 1.
    EXPECT_NEAR(income.GetUpgradeCost(20).ToDouble(), 297839, 1);
  }
  // Each district owns its income balance.
  EXPECT_NE(&balances.GetDistrictBalances().GetBalance(TownType::Town1, DistrictType::District1).GetDistrictIncomeBalance(),
            &balances.GetDistrictBalances().GetBalance(TownType::Town1, DistrictType::District2).GetDistrictIncomeBalance());
}

TEST_F(GameBalancesTest, TokenCapacityFollowsItsTableOverAllLevels) {
  // The steps are uneven, for example 40, 42, 46, 49, so a constant step or a small change in
  // rounding would show up at some level.
  const int expected[] = {20, 21, 23, 25, 26, 28, 30, 32, 35, 37, 40, 42, 46, 49, 52, 56, 60, 64, 69, 73};
  const auto capacity = balances.GetCharacterBalances().GetTokenCapacityBalance();
  for (int level = 1; level <= 20; ++level) {
    // Levels count from 1 and the array from 0.
    EXPECT_EQ(capacity.GetTokenCapacity(level), expected[level - 1]) << "level " << level;
  }
}

TEST_F(GameBalancesTest, CharacterUpgradeCurves) {
  const auto& character = balances.GetCharacterBalances();
  const auto movement = character.GetMovementSpeedBalance();
  const auto collect = character.GetCollectSpeedBalance();
  const auto capacity = character.GetTokenCapacityBalance();

  EXPECT_EQ(movement.GetMaxLevel(), 20);
  EXPECT_EQ(collect.GetMaxLevel(), 20);
  EXPECT_EQ(capacity.GetMaxLevel(), 20);

  EXPECT_EQ(movement.GetUpgradeCost(1).CompareTo(BigNumber(1800)), 0);
  // Movement and collect costs both grow by 1.3 a level (1800 × 1.3 = 2340, 1700 × 1.3 = 2210),
  // while capacity costs grow by 1.255 (4000 × 1.255 = 5020).
  EXPECT_NEAR(movement.GetUpgradeCost(2).ToDouble(), 2340, 1e-9);
  EXPECT_NEAR(movement.GetUpgradeCost(3).ToDouble(), 3042, 1e-9);
  EXPECT_NEAR(movement.GetUpgradeCost(20).ToDouble(), 263146, 1);
  EXPECT_EQ(collect.GetUpgradeCost(1).CompareTo(BigNumber(1700)), 0);
  EXPECT_NEAR(collect.GetUpgradeCost(2).ToDouble(), 2210, 1e-9);
  EXPECT_NEAR(collect.GetUpgradeCost(3).ToDouble(), 2873, 1e-9);
  EXPECT_NEAR(collect.GetUpgradeCost(20).ToDouble(), 248526, 1);
  EXPECT_EQ(capacity.GetUpgradeCost(1).CompareTo(BigNumber(4000)), 0);
  EXPECT_NEAR(capacity.GetUpgradeCost(2).ToDouble(), 5020, 1e-9);
  EXPECT_NEAR(capacity.GetUpgradeCost(3).ToDouble(), 6300.1, 1e-9);
  EXPECT_NEAR(capacity.GetUpgradeCost(20).ToDouble(), 299427, 1);
  EXPECT_EQ(movement.GetUpgradeCost(2).ToString(), "2.34K");

  EXPECT_EQ(movement.GetMovementSpeedMultiplier(1), 1.f);
  EXPECT_FLOAT_EQ(movement.GetMovementSpeedMultiplier(2), 1.03f);
  // The speed grows by 3% a level and compounds: 1.03 to the power 19 is about 1.7535.
  EXPECT_NEAR(movement.GetMovementSpeedMultiplier(20), 1.7535f, 1e-4f);
  EXPECT_EQ(collect.GetTokenCollectDuration(1), 3.f);
  // The duration is divided by 1.02 at each level: 3 ÷ 1.02^19 is about 2.0593. Taking 2% off the
  // time instead would give about 2.044 and fail. The dollar transfer follows the same rule from
  // 3.5.
  EXPECT_NEAR(collect.GetTokenCollectDuration(20), 2.0593f, 1e-4f);
  EXPECT_EQ(collect.GetDollarTransferDuration(1), 3.5f);
  EXPECT_NEAR(collect.GetDollarTransferDuration(20), 2.4025f, 1e-4f);
}

TEST_F(GameBalancesTest, SlotMachineMultipliersAndRewards) {
  const auto& slot = balances.GetSlotMachineBalance();
  EXPECT_EQ(slot.GetSlotMultiplier(SlotType::Cherry), 2.f);
  EXPECT_EQ(slot.GetSlotMultiplier(SlotType::Banana), 3.f);
  EXPECT_EQ(slot.GetSlotMultiplier(SlotType::Coconut), 5.f);
  EXPECT_EQ(slot.GetSlotMultiplier(SlotType::GoldenMonkey), 10.f);
  EXPECT_EQ(slot.BaseReward.CompareTo(BigNumber(100)), 0);
  EXPECT_EQ(Balances::SlotMachineBalance::JackpotMultiplier, 2.0);
}

}  // namespace
