// The bot's table of places against the towns as they ship: every path it looks at or presses names an
// object of the scene, so a renamed element fails here rather than as a bot that silently stops playing.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/assets_path.h"
#include "engine/core/scene_manager.h"
#include "infrastructure/autoplay/bot_layout.h"
#include "infrastructure/input_script/scene_path.h"
#include "infrastructure/town_game_fixture.h"

namespace {

using Infrastructure::Autoplay::BotLayout;

// Each test runs once for each scene name given as the parameter, and SetUp leaves that town
// loaded and playable, so Exists looks into the right scene.
class BotLayoutSceneTest : public infrastructure_test::TownGameFixture,
                           public ::testing::WithParamInterface<const char*> {
 protected:
  void SetUp() override {
    engine::SetAssetsDirectory("");
    Infrastructure::Game& game = StartGame();
    RunUntilPlayable();
    // A game starts in the first town, so the second is opened in the data of a running game and
    // then reached by a restart, which loads it from the saved state.
    if (std::string(GetParam()) == "Town2GameScene") {
      game.Scope().Data().GetTownsDataProxy().OpenNextTown();
      QuitAndRestart();
      StartGame();
      RunUntilPlayable();
    }
    // Stops here if the wrong town came up; the path checks would otherwise pass or fail for a
    // different scene than the one named.
    ASSERT_EQ(GetRuntime().GetScenes().ActiveScene().Name(), GetParam());
  }
  bool Exists(const std::string& path) {
    return Infrastructure::InputScript::FindScenePath(GetRuntime().GetScenes().ActiveScene(), path) != nullptr;
  }
};

TEST_P(BotLayoutSceneTest, EveryPlaceTheBotUsesIsInTheTown) {
  const BotLayout layout = BotLayout::Town();
  // Gathered first and checked together at the end, so one run lists each missing path.
  std::vector<std::string> places = {
      layout.booster,       layout.boosterUseButton,    layout.tokenCounterTexts[0], layout.dollarCounterTexts[0],
      layout.backpack,      layout.slotPopup,           layout.spinButton,           layout.slotCloseButton,
      layout.spinPriceText, layout.upgradesPopup,       layout.upgradesCloseButton,  layout.settingsPopup,
      layout.settingsCloseButton,                       "UI/CurrencyWalletsUpperLayerRoot",
      layout.tutorialWorldArrows,                       layout.tutorialScreenArrows};
  for (const auto* buttons : {&layout.raiseStakeButtons, &layout.lowerStakeButtons, &layout.upgradeButtons}) {
    places.insert(places.end(), buttons->begin(), buttons->end());
  }
  for (const auto& district : layout.districts) {
    places.insert(places.end(),
                  {district.root, district.nextRegionArea, district.nextRegionLabel, district.upgradesArea});
    int buildings = 0;
    for (const auto& building : district.buildings) {
      // The table covers the largest district; a smaller one lacks its last buildings.
      const std::string root = building.area.substr(0, building.area.rfind('/'));
      // An area path such as District1/Building0/Area gives the root District1/Building0; without
      // that root the building counts as absent from this town. Once the root is there, all five
      // of its paths are required.
      if (!Exists(root)) continue;
      ++buildings;
      places.insert(places.end(),
                    {building.area, building.priceLabel, building.tokenStack, building.machine, building.machineArea});
    }
    // Without this count a renamed set of building roots would be skipped as absent and the test
    // would still pass.
    EXPECT_GT(buildings, 0) << district.root;
  }
  for (const std::string& place : places) EXPECT_TRUE(Exists(place)) << place;
}

INSTANTIATE_TEST_SUITE_P(Towns, BotLayoutSceneTest, ::testing::Values("Town1GameScene", "Town2GameScene"));

}  // namespace
