#include <gtest/gtest.h>

#include "data/types/district_type.h"
#include "engine/core/assets_path.h"
#include "town_game_fixture.h"

namespace {

using engine::LogLevel;

// The shipped game on the manual clock: the player leaves (quits, or switches away) and comes back
// later; the new game's first building is bought and empty.
class OfflineBonusTest : public infrastructure_test::TownGameFixture {
 protected:
  void SetUp() override {
    engine::SetAssetsDirectory("");
    StartGameAfterTheTutorial();
    RunUntilPlayable();
  }

  Data::Models::BuildingModel& FirstBuilding() {
    return *GetGame().Scope().Data().GetDataController().CurrentGameState()->districtModels.front()->buildingModels.front();
  }
  int Capacity() {
    return GetGame()
        .Scope()
        .Data()
        .GetDistrictsDataProxy()
        .GetDistrictDataProxy(Data::Types::DistrictType::District1)
        .GetBuildingDataProxy(0)
        .GetTokensCapacity();
  }
  void StartAgainAfter(double secondsAway) {
    QuitAndRestart();
    Clock().Advance(secondsAway);
    StartGame();
    RunUntilPlayable();
  }
};

TEST_F(OfflineBonusTest, ThreeMinutesAwayFillTheBoughtBuildingsAtTheNextStartAndOnComingBack) {
  ASSERT_TRUE(FirstBuilding().isPurchased);
  ASSERT_LT(FirstBuilding().tokens, Capacity());

  StartAgainAfter(180);
  EXPECT_EQ(FirstBuilding().tokens, Capacity());

  FirstBuilding().tokens = 0;  // as if collected
  GetApplication().SetFocus(false);
  Clock().Advance(180);
  GetApplication().SetFocus(true);  // without a scene reload
  EXPECT_EQ(FirstBuilding().tokens, Capacity());
}

TEST_F(OfflineBonusTest, ASaveFromTheFutureGivesNothingAndLogsNothingAlarming) {
  StartAgainAfter(-3'600);  // the clock was set back an hour
  EXPECT_LT(FirstBuilding().tokens, Capacity());
  EXPECT_EQ(Logs().Count(LogLevel::Warning) + Logs().Count(LogLevel::Error), 0) << ::testing::PrintToString(Logs().Texts());
}

}  // namespace
