// The move to the next town, played in the shipped scenes: the last region paid, the loading screen, the
// new town's scene, and what the save holds at every moment on the way.

#include <gtest/gtest.h>

#include <glm/glm.hpp>
#include <memory>
#include <string>
#include <vector>

#include "data/models/game_state_model.h"
#include "data/save_system/binary_save_system.h"
#include "engine/core/assets_path.h"
#include "engine/core/log.h"
#include "engine/core/scene_manager.h"
#include "engine/render/light.h"
#include "game/character/first_spawn_point.h"
#include "game/town/night_controller.h"
#include "support/temp_dir.h"
#include "town_game_fixture.h"
#include "support/log_expectations.h"

namespace {

using Data::Types::DistrictType;
using Data::Types::TownType;
using engine::LogLevel;

class TownSwitchTest : public infrastructure_test::TownGameFixture {
 protected:
  void SetUp() override {
    engine::SetAssetsDirectory("");
    StartGame();
    RunUntilPlayable();
  }
  void TearDown() override {
    for (const std::string& line : Logs().Texts(LogLevel::Error)) {
      if (expectedError.empty() || line.find(expectedError) == std::string::npos)
        ADD_FAILURE() << "logged error: " << line;
    }
    engine::SetAssetsDirectory("");
    TownGameFixture::TearDown();
  }

  Data::ApplicationDataScope& Data() { return GetGame().Scope().Data(); }
  std::string ActiveScene() { return GetRuntime().GetScenes().ActiveScene().Name(); }
  bool LoadingScreenShown() { return GetGame().Scope().GetLoadingScreenView().GetGameObject().ActiveSelf(); }
  std::unique_ptr<Data::Models::GameStateModel> Saved() {
    return SaveSystem::BinarySaveSystem(DataDir()).RetrieveGameState();
  }

  // A walk away from the first spawn point, so that a position saved on the way would show.
  void WalkAway() {
    PressAndDrag({300.f, -400.f});
    Advance(1.f);
    Release(ScreenCenter());
    ASSERT_GT(glm::length(CharacterPosition() - FirstSpawnPoint()), 3.f);
  }
  glm::vec3 FirstSpawnPoint() { return FindInScene<Game::Character::FirstSpawnPoint>().Position(); }
  void ExpectAtTheFirstSpawnPoint() {
    const glm::vec3 spawn = FirstSpawnPoint();
    EXPECT_NEAR(CharacterPosition().x, spawn.x, 0.05f);
    EXPECT_NEAR(CharacterPosition().z, spawn.z, 0.05f);
  }

  // What the purchase areas do for a player with the dollars: the next regions of the three districts,
  // the last of which is the next town.
  void PayTheLastRegion() {
    auto& districts = Data().GetDistrictsDataProxy();
    Data().GetDollarWalletDataProxy().AddToWallet(BigNumber(1, 5));  // more than all three regions cost
    districts.BuyNextDistrict(DistrictType::District1);
    districts.BuyNextDistrict(DistrictType::District2);
    districts.BuyNextDistrict(DistrictType::District3);
  }

  // Pays, and sees the old town still on screen behind the loading screen a frame later.
  void PayAndStartTheSwitch(const std::string& oldScene) {
    PayTheLastRegion();
    EXPECT_TRUE(LoadingScreenShown());
    StepFrames(1);
    ASSERT_EQ(ActiveScene(), oldScene) << "the new scene takes frames to load";
    ASSERT_TRUE(LoadingScreenShown());
  }

  std::string expectedError;
};

TEST_F(TownSwitchTest, TheTownsTakeTurnsWhileTheTownNumberCountsOn) {
  struct Step {
    const char* from;
    const char* to;
    TownType town;
    int number;
  };
  const std::vector<Step> steps = {{"Town1GameScene", "Town2GameScene", TownType::Town2, 2},
                                   {"Town2GameScene", "Town1GameScene", TownType::Town1, 3},
                                   {"Town1GameScene", "Town2GameScene", TownType::Town2, 4}};
  for (const Step& step : steps) {
    SCOPED_TRACE(step.to);
    ASSERT_EQ(ActiveScene(), step.from);
    WalkAway();
    PayAndStartTheSwitch(step.from);
    RunUntilPlayable();

    EXPECT_EQ(ActiveScene(), step.to);
    EXPECT_FALSE(LoadingScreenShown());
    ExpectAtTheFirstSpawnPoint();
    // One switch per payment: the old town's controller went with its town.
    auto saved = Saved();
    ASSERT_NE(saved, nullptr);
    EXPECT_EQ(saved->townType, step.town);
    EXPECT_EQ(saved->townNumber, step.number);
    EXPECT_FALSE(saved->characterModel.X.has_value()) << "the new town starts at its first spawn point";
    EXPECT_EQ(saved->districtModels.size(), 1u);
    EXPECT_FALSE(Data().GetDistrictsDataProxy().IsPurchased(DistrictType::District2));
    // The new town's night volume has its light and the character: the spawn is on the day side.
    EXPECT_FLOAT_EQ(FindInScene<Game::Town::NightController>().generalLight->Intensity(),
                    Game::Town::NightController::DayIntensity);
  }
}

TEST_F(TownSwitchTest, ALossOfFocusWhileTheOldTownIsStillLoadedSavesNoPositionOfIt) {
  WalkAway();
  PayAndStartTheSwitch("Town1GameScene");
  const glm::vec3 oldTownPlace = CharacterPosition();

  GetApplication().SetFocus(false);
  ASSERT_EQ(ActiveScene(), "Town1GameScene");
  auto saved = Saved();
  ASSERT_NE(saved, nullptr);
  EXPECT_EQ(saved->townType, TownType::Town2);
  EXPECT_FALSE(saved->characterModel.X.has_value()) << "saved the old town's x " << oldTownPlace.x;
  EXPECT_FALSE(saved->characterModel.Z.has_value());

  GetApplication().SetFocus(true);
  RunUntilPlayable();
  EXPECT_EQ(ActiveScene(), "Town2GameScene");
  ExpectAtTheFirstSpawnPoint();
}

TEST_F(TownSwitchTest, ARestartBeforeTheNewTownHasLoadedOpensTheNewTown) {
  WalkAway();
  PayAndStartTheSwitch("Town1GameScene");

  QuitAndRestart();
  StartGame();
  RunUntilPlayable();
  EXPECT_EQ(ActiveScene(), "Town2GameScene");
  ExpectAtTheFirstSpawnPoint();
  const Data::Models::GameStateModel& state = *Data().GetDataController().CurrentGameState();
  EXPECT_EQ(state.townType, TownType::Town2);
  EXPECT_EQ(state.townNumber, 2);
  EXPECT_EQ(state.districtModels.size(), 1u);
  EXPECT_EQ(state.Dollars().ToDouble(), 0);
}

TEST_F(TownSwitchTest, ANewTownThatCannotLoadKeepsTheLoadingScreenAndASoundSave) {
  support::ExpectLog(engine::LogLevel::Error, "Scene Town2GameScene not loaded");
  support::TempDir noScenes;
  engine::SetAssetsDirectory(noScenes.Path());
  expectedError = "Town2GameScene";
  PayTheLastRegion();
  Advance(5.f);

  EXPECT_TRUE(LoadingScreenShown()) << "the old town is over; it stays covered";
  EXPECT_EQ(ActiveScene(), "Town1GameScene");
  EXPECT_TRUE(Logs().HasContaining(LogLevel::Error, "Town2GameScene"));
  GetApplication().SetFocus(false);
  auto saved = Saved();
  ASSERT_NE(saved, nullptr);
  EXPECT_EQ(saved->townType, TownType::Town2);
  EXPECT_EQ(saved->townNumber, 2);
  EXPECT_FALSE(saved->characterModel.X.has_value());

  // With its scenes back, the game opens the town it was moving to.
  engine::SetAssetsDirectory("");
  QuitAndRestart();
  StartGame();
  RunUntilPlayable();
  EXPECT_EQ(ActiveScene(), "Town2GameScene");
  EXPECT_EQ(Data().GetDataController().CurrentGameState()->townNumber, 2);
}

}  // namespace
