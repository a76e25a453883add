#include <string>

#include <gtest/gtest.h>

#include "data/types/district_type.h"
#include "engine/core/assets_path.h"
#include "engine/core/transform.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/text.h"
#include "screens/main_screen/welcome_back_toast_view.h"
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

// Coming back to a full town, the player is told what the buildings made: a toast under the counters
// that fades in, stays a few seconds and goes.
TEST_F(OfflineBonusTest, ComingBackAfterTheBonusAToastSaysWhatTheBuildingsMade) {
  const int before = FirstBuilding().tokens;
  StartAgainAfter(600);
  auto& toast = FindInScene<Screens::MainScreen::WelcomeBackToastView>();
  ASSERT_TRUE(toast.IsShowing());
  Advance(Screens::MainScreen::WelcomeBackToastView::FadeInDuration + 0.1f);
  const auto* group = toast.GetGameObject().GetComponent<engine::ui::CanvasGroup>();
  EXPECT_FLOAT_EQ(group->Alpha(), 1.f);
  const std::string text = toast.GetTransform().Find("Text")->GetGameObject().GetComponent<engine::ui::Text>()->GetText();
  EXPECT_EQ(text.rfind("Welcome back!", 0), 0u) << text;
  EXPECT_NE(text.find(std::to_string(Capacity() - before) + " tokens"), std::string::npos) << text;
  Advance(Screens::MainScreen::WelcomeBackToastView::HoldDuration + Screens::MainScreen::WelcomeBackToastView::FadeOutDuration);
  EXPECT_FALSE(toast.IsShowing());
  EXPECT_FLOAT_EQ(group->Alpha(), 0.f);
}

TEST_F(OfflineBonusTest, ASaveFromTheFutureGivesNothingAndLogsNothingAlarming) {
  StartAgainAfter(-3'600);  // the clock was set back an hour
  EXPECT_LT(FirstBuilding().tokens, Capacity());
  EXPECT_FALSE(FindInScene<Screens::MainScreen::WelcomeBackToastView>().IsShowing());
  EXPECT_EQ(Logs().Count(LogLevel::Warning) + Logs().Count(LogLevel::Error), 0) << ::testing::PrintToString(Logs().Texts());
}

}  // namespace
