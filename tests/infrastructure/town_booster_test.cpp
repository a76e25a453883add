// The double-tokens booster pickup in the shipped towns, from the start of a new game on the manual clock.

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/assets_path.h"
#include "engine/core/log.h"
#include "engine/navigation/nav_mesh_surface.h"
#include "game/boosters/x2_tokens_booster_view.h"
#include "support/temp_dir.h"
#include "town_game_fixture.h"

namespace {

using engine::LogLevel;

constexpr float Wait = 180.f;   // from the town's start to the first pickup
constexpr float OnMap = 60.f;   // an unused pickup's stay
// Added to a spawn time so the pickup has finished its hop before its place is read.
constexpr float Hop = 0.5f;

class TownBoosterTest : public infrastructure_test::TownGameFixture {
 protected:
  void SetUp() override {
    engine::SetAssetsDirectory("");
    StartTown();
  }
  void TearDown() override {
    for (const std::string& line : Logs().Texts(LogLevel::Error)) ADD_FAILURE() << "logged error: " << line;
    TownGameFixture::TearDown();
  }

  // Also sets the time PlayTo counts from back to zero, which a second town in the same test
  // needs.
  void StartTown() {
    StartGame();
    RunUntilPlayable();
    started = 0.f;
  }
  // Seconds of play since the town became playable.
  void PlayTo(float seconds) {
    // Goes to a point in time rather than for a duration: after PlayTo(179.5), PlayTo(180.6)
    // advances 1.1 seconds. Times have to rise within one town.
    Advance(seconds - started);
    started = seconds;
  }

  Game::Boosters::X2TokensBoosterView& Booster() { return FindInScene<Game::Boosters::X2TokensBoosterView>(); }
  // Measured on the ground only: x is the world's x, y is the world's z, and height is left out.
  glm::vec2 Offset() { return glm::vec2(Booster().Position().x, Booster().Position().z) - Ground(CharacterPosition()); }
  static glm::vec2 Ground(glm::vec3 position) { return {position.x, position.z}; }

  // Matches the event name together with its whole parameter list. The directory is passed in
  // because one test looks at a second game's file.
  int AnalyticsEvents(const std::string& dataDir, const std::string& name) {
    std::ifstream in(dataDir + "/analytics.jsonl");
    int count = 0;
    for (std::string line; std::getline(in, line);) {
      if (line.find("\"name\":\"" + name + "\",\"params\":[[\"booster_type\",\"x2_tokens\"]]") != std::string::npos) {
        ++count;
      }
    }
    return count;
  }

  float started = 0.f;
};

TEST_F(TownBoosterTest, ThreeMinutesIntoANewGameThePickupLandsBesideTheCharacterWhereItCanWalkAndGoesAMinuteLater) {
  PlayTo(Wait - 0.5f);
  EXPECT_FALSE(Booster().GetGameObject().ActiveSelf()) << "hidden while the town waits";
  EXPECT_EQ(AnalyticsEvents(DataDir(), "booster_spawned"), 0);

  PlayTo(Wait + Hop + 0.1f);
  ASSERT_TRUE(Booster().GetGameObject().ActiveSelf());
  EXPECT_EQ(AnalyticsEvents(DataDir(), "booster_spawned"), 1);
  EXPECT_GT(glm::length(Offset()), 0.3f) << "hopped off the character";
  EXPECT_LE(glm::length(Offset()), 1.01f);
  std::vector<glm::vec3> corners;
  auto& navMesh = FindInScene<engine::NavMeshSurface>();
  EXPECT_EQ(navMesh.FindPath(CharacterPosition(), Booster().Position(), corners), engine::NavPathStatus::Complete)
      << "the character can walk to it";

  // 180 seconds of waiting and 60 on the map end at 240, so 240.5 is just past the pickup's stay.
  PlayTo(Wait + OnMap + 0.5f);
  EXPECT_FALSE(Booster().GetGameObject().ActiveSelf()) << "an unused pickup goes after a minute";
  // The next wait runs from the pickup's leaving: 240 + 180 = 420, checked at 420.5.
  PlayTo(2 * Wait + OnMap + 0.5f);
  EXPECT_TRUE(Booster().GetGameObject().ActiveSelf()) << "and the next comes three minutes later";
  EXPECT_EQ(AnalyticsEvents(DataDir(), "booster_spawned"), 2);
}

TEST_F(TownBoosterTest, TheSameSeedLandsThePickupInTheSamePlace) {
  PlayTo(Wait + Hop + 0.1f);
  const glm::vec2 first = Offset();

  support::TempDir otherGame;
  GetApplication().SetFocus(false);
  TownGameFixture::TearDown();  // ends the game and its runtime
  // A new directory holds neither the first game's save nor its events, so this is a new game
  // again and the count below is 1, not 2.
  ResetRuntime({otherGame.Path(), "", 1});
  StartTown();
  PlayTo(Wait + Hop + 0.1f);
  ASSERT_EQ(AnalyticsEvents(otherGame.Path(), "booster_spawned"), 1);
  EXPECT_NEAR(Offset().x, first.x, 1e-4f);
  EXPECT_NEAR(Offset().y, first.y, 1e-4f);
}

}  // namespace
