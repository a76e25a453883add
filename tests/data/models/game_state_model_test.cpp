/*
 * Tests the two ways a game state comes into being and how its dollar balance is stored.
 * CreateEmptyGameStateModel gives a playable new game, while the plain constructor gives a nearly
 * blank object. SetDollars takes a BigNumber through a double, rounds it to cents and stores it
 * normalised, with a coefficient and a magnitude that counts steps of 1000.
 */
#include "data/models/game_state_model.h"

#include <gtest/gtest.h>

#include "data/save_system/save_test_kit.h"

namespace {

using Data::Models::GameStateModel;
using Data::Models::RoundToCents;

// A new game stamps lastSeenAt from the clock, so the clock has to stand still at Now for an exact
// comparison.
class GameStateModelTest : public save_test::ManualClockTest {};

TEST_F(GameStateModelTest, NewGameStateIsTheFirstDistrictWithItsFirstBuildingBought) {
  auto state = GameStateModel::CreateEmptyGameStateModel();
  EXPECT_EQ(state->stateVersion, 1);
  EXPECT_EQ(state->lastSeenAt, save_test::Now);
  EXPECT_TRUE(state->Dollars().isZero());
  EXPECT_EQ(state->Dollars().magnitude, 0);
  EXPECT_EQ(state->townType, Data::Types::TownType::Town1);
  EXPECT_EQ(state->townNumber, 1);
  EXPECT_FALSE(state->characterModel.X.has_value());
  EXPECT_FALSE(state->characterModel.Z.has_value());
  EXPECT_EQ(state->characterModel.movementSpeedLevel, 1);
  EXPECT_EQ(state->characterModel.collectSpeedLevel, 1);
  EXPECT_EQ(state->characterModel.tokenCapacityLevel, 1);
  ASSERT_EQ(state->districtModels.size(), 1u);
  const auto& district = *state->districtModels[0];
  EXPECT_EQ(district.districtType, Data::Types::DistrictType::District1);
  EXPECT_TRUE(district.nextRegionPurchaseDollars.isZero());
  EXPECT_EQ(district.incomeUpgradeLevel, 1);
  ASSERT_EQ(district.buildingModels.size(), 3u);
  const bool purchased[] = {true, false, false};
  for (std::size_t i = 0; i < 3; ++i) {
    EXPECT_EQ(district.buildingModels[i]->isPurchased, purchased[i]) << i;
    EXPECT_TRUE(district.buildingModels[i]->dollars.isZero()) << i;
    EXPECT_EQ(district.buildingModels[i]->tokens, 0) << i;
  }
  EXPECT_EQ(state->tutorialModel.tutorialStep, Data::Types::TutorialStep::StartedTutorial);
  EXPECT_EQ(state->slotMachineModel.spinPrice, 1);
}

// The version stays 0 here and is 1 in a new game, and there are no districts, so code that needs
// a first district cannot start from this object.
TEST(GameStateModel, AConstructedStateHasTownOneAndNothingElse) {
  GameStateModel state;
  EXPECT_EQ(state.stateVersion, 0);
  EXPECT_EQ(state.lastSeenAt, 0);
  EXPECT_EQ(state.townNumber, 1);
  EXPECT_TRUE(state.districtModels.empty());
  EXPECT_EQ(Data::Models::DistrictModel().incomeUpgradeLevel, 1);
}

TEST(GameStateModel, DollarsAreRoundedToCentsWithTiesToEven) {
  struct Case {
    double value;
    double stored;
  };
  const Case cases[] = {
      {2.125, 2.12},       // a tie goes to the even last digit
      {0.375, 0.38},       // 37.5 → 38
      {12.345678, 12.35},
      {-2.125, -2.12},
      {0.004, 0.0},
      {0.005, 0.0},        // 0.5 cent ties to 0
      {1e20, 1e20},        // 1e16 and beyond are left as they are
      {-1e16, -1e16},
  };
  for (const Case& c : cases) {
    // For example, 2.125 is 212.5 cents, which ties to the even 212 and gives 2.12. From 1e16 on,
    // neighbouring doubles are 2 apart, so there are no cents to round.
    EXPECT_EQ(RoundToCents(c.value), c.stored) << c.value;
    GameStateModel state;
    state.SetDollars(BigNumber(c.value));
    // The expected value takes the same trip through BigNumber, as splitting off the magnitude can
    // change the last bits.
    EXPECT_EQ(state.Dollars().ToDouble(), BigNumber(c.stored).ToDouble()) << c.value;
  }
}

TEST(GameStateModel, SettingDollarsStoresANormalisedNumberThroughADouble) {
  GameStateModel state;
  state.SetDollars(BigNumber(1.5, 2));  // 1.5M
  EXPECT_EQ(state.Dollars().coefficient, 1.5);
  EXPECT_EQ(state.Dollars().magnitude, 2);
  state.SetDollars(BigNumber::FromRaw(1234.5678, 0));
  // 1234.5678 is first rounded to 1234.57 and then divided by 1000 once, which raises the
  // magnitude to 1.
  EXPECT_DOUBLE_EQ(state.Dollars().coefficient, 1.23457);
  EXPECT_EQ(state.Dollars().magnitude, 1);
  // Past a double's range the balance cannot go: the value overflows and normalises to zero.
  state.SetDollars(BigNumber::FromRaw(1.0, 200));
  // Magnitude 200 means 1000^200, or 1e600, while a double ends near 1.8e308.
  EXPECT_TRUE(state.Dollars().isZero());
}

}  // namespace
