/*
 * Plays one purchase from start to finish on the running game: a character with no money is held
 * at a barrier, is given dollars, pays for the next region and walks through. The same step is
 * checked from several sides, namely the district data, the scene objects, the nav mesh, the
 * analytics file and the saved state. The order matters, because the second half reuses the
 * positions measured while the barrier was still closed.
 */
#include <fstream>
#include <string>
#include <vector>

#include <glm/glm.hpp>
#include <gtest/gtest.h>

#include "engine/core/assets_path.h"
#include "engine/core/log.h"
#include "engine/core/scene_manager.h"
#include "engine/core/transform.h"
#include "engine/navigation/nav_mesh_surface.h"
#include "infrastructure/composition/application_scope.h"
#include "town_game_fixture.h"

namespace {

using Data::Types::DistrictType;
using engine::LogLevel;

// The shipped first town on the manual clock: the street runs down the screen (−z), District1's
// next-region area stands on it just before the barrier that closes District2.
class TownDistrictsTest : public infrastructure_test::TownGameFixture {
 protected:
  void SetUp() override {
    engine::SetAssetsDirectory("");
    StartGameAfterTheTutorial();
    RunUntilPlayable();
  }
  // The log is read before the base TearDown destroys the game and its runtime. A logged error
  // fails the test even when its expectations held.
  void TearDown() override {
    for (const std::string& line : Logs().Texts(LogLevel::Error)) ADD_FAILURE() << "logged error: " << line;
    TownGameFixture::TearDown();
  }

  // Splits at the first slash: "District1/NextRegionArea" looks for the root "District1", then for
  // "NextRegionArea" below it. A path without a slash names a root itself. Throws when nothing
  // matches.
  engine::GameObject& SceneObject(const std::string& path) {
    const auto slash = path.find('/');
    for (engine::GameObject* root : GetRuntime().GetScenes().ActiveScene().RootGameObjects()) {
      if (root->Name() != path.substr(0, slash)) continue;
      if (slash == std::string::npos) return *root;
      if (engine::Transform* found = root->GetTransform().Find(path.substr(slash + 1))) return found->GetGameObject();
    }
    throw std::logic_error("no " + path);
  }
  // Drags the finger down the screen (down the street) for `seconds`.
  void WalkDownTheStreet(float seconds) {
    PressAndDrag({0.f, -200.f});
    // The finger stays down during these frames, so the walk goes on; the division is cut to whole
    // frames.
    for (int frame = 0; frame < static_cast<int>(seconds / FrameSeconds); ++frame) StepFrames(1);
    Release(ScreenCenter());
  }
  engine::NavPathStatus PathStatus(glm::vec3 from, glm::vec3 to) {
    std::vector<glm::vec3> corners;
    return engine::NavMeshSurface::Active()->FindPath(from, to, corners);
  }
  // Counts lines holding the exact text "name":"…" without spaces. A file that does not exist
  // gives 0.
  int AnalyticsLines(const std::string& name) {
    std::ifstream in(DataDir() + "/analytics.jsonl");
    int count = 0;
    for (std::string line; std::getline(in, line);) {
      count += line.find("\"name\":\"" + name + "\"") != std::string::npos ? 1 : 0;
    }
    return count;
  }
};

TEST_F(TownDistrictsTest, PayingTheFirstNextRegionOpensTheSecondDistrictAndTheCharacterWalksIntoIt) {
  auto& data = GetGame().Scope().Data();
  auto& districts = data.GetDistrictsDataProxy();
  ASSERT_FALSE(SceneObject("District2").ActiveSelf()) << "a new game shows only the first district";
  const glm::vec3 area = SceneObject("District1/NextRegionArea").GetTransform().Position();
  const glm::vec3 inDistrict2 = area + glm::vec3(0.f, 0.f, -10.f);
  EXPECT_NE(PathStatus(area, inDistrict2), engine::NavPathStatus::Complete);

  // Without dollars the area sells nothing and the barrier holds.
  Character().SetPosition(area + glm::vec3(0.f, 0.f, 3.f));
  StepFrames(2);
  WalkDownTheStreet(2.f);
  // Two seconds at about 5 units per second would lead from +3 to roughly −7 relative to the area,
  // well past this limit of −3.
  EXPECT_GT(CharacterPosition().z, area.z - 3.f) << "the barrier stops the character";
  EXPECT_FALSE(districts.IsPurchased(DistrictType::District2));

  const BigNumber cost = districts.GetNextRegionUnlockCost(DistrictType::District1);
  // Twice the price, so that one price is left after paying; the saved dollars are compared with
  // that remainder below.
  data.GetDollarWalletDataProxy().AddToWallet(cost * 2.0);
  Character().SetPosition(area);
  StepFrames(2);
  // Payment takes game time, so this polls once a second and gives up after 20.
  for (int second = 0; second < 20 && !districts.IsPurchased(DistrictType::District2); ++second) Advance(1.f);
  ASSERT_TRUE(districts.IsPurchased(DistrictType::District2));
  EXPECT_TRUE(SceneObject("District2").ActiveSelf());
  EXPECT_FALSE(SceneObject("District1/NextRegionArea").ActiveSelf());
  EXPECT_EQ(AnalyticsLines("buy_district"), 1);
  const auto saved = GetGame().Scope().GetSaveSystem().RetrieveGameState();
  // Asserted, because the next line indexes the second model.
  ASSERT_EQ(saved->districtModels.size(), 2u);
  EXPECT_EQ(saved->districtModels[1]->districtType, DistrictType::District2);
  EXPECT_NEAR(saved->Dollars().ToDouble(), cost.ToDouble(), 0.01);
  EXPECT_EQ(data.GetMiniHelperDataProxy().WithheldDollars().Value(), BigNumber::zero);

  Advance(1.f);
  EXPECT_FALSE(SceneObject("District1/NextRegionScenery").ActiveSelf()) << "the barrier has sunk away";
  // The same two points as before the purchase, now joined by a complete path.
  EXPECT_EQ(PathStatus(area, inDistrict2), engine::NavPathStatus::Complete);
  WalkDownTheStreet(2.f);
  EXPECT_LT(CharacterPosition().z, area.z - 5.f) << "the character walks on into the second district";
}

}  // namespace
