/*
 * Plays the shipped first town from start to purchase: a drag walks the character into a
 * building's area, tokens arrive there, and staying in the next area pays for that building. SetUp
 * runs the game until it is playable, so a test body can use the scene and the data at once. The
 * test drives input and time through the fixture, then compares the live data proxies with the
 * state read back from the save system. TearDown turns each logged error into a failure, so a test
 * can fail although its own expectations held.
 */
#include <string>

#include <glm/glm.hpp>
#include <gtest/gtest.h>

#include "engine/core/assets_path.h"
#include "engine/core/log.h"
#include "engine/core/scene_manager.h"
#include "engine/core/transform.h"
#include "infrastructure/composition/application_scope.h"
#include "town_game_fixture.h"

namespace {

using engine::LogLevel;

// The shipped first town on the manual clock, played with a finger: tokens collected at the first
// building, then the second building bought with dollars given through the wallet.
class TownWorldTest : public infrastructure_test::TownGameFixture {
 protected:
  void SetUp() override {
    engine::SetAssetsDirectory("");
    StartGame();
    RunUntilPlayable();
  }
  void TearDown() override {
    // ADD_FAILURE does not return, so the loop lists each error and the base TearDown still runs.
    for (const std::string& line : Logs().Texts(LogLevel::Error)) ADD_FAILURE() << "logged error: " << line;
    TownGameFixture::TearDown();
  }

  // Looks only below root objects named District1. A missing building throws, which GoogleTest
  // reports as a failure of the running test.
  glm::vec3 AreaOf(const std::string& building) {
    for (engine::GameObject* root : GetRuntime().GetScenes().ActiveScene().RootGameObjects()) {
      if (root->Name() != "District1") continue;
      if (engine::Transform* area = root->GetTransform().Find(building + "/Area")) return area->Position();
    }
    throw std::logic_error("no " + building);
  }

  // From two units in front of the area (on the street's side), a drag walks the character into it.
  void WalkInto(const std::string& building) {
    const glm::vec3 area = AreaOf(building);
    // The side facing x = 0 counts as the street: an area at x = 6 gives (-1, 0, 0), so the walk
    // starts at x = 3 and heads towards +x. The area must not lie at x = 0, where there is no
    // direction to normalize.
    const glm::vec3 street = glm::normalize(glm::vec3(-area.x, 0.f, 0.f));
    Character().SetPosition(area + street * 3.f);
    StepFrames(2);
    const glm::vec3 toward = -street;
    PressAndDrag(glm::vec2(toward.x, toward.z) * 200.f);
    // Stops as soon as the character is within half a unit on both axes. If that has not happened
    // after 120 frames the loop just ends, and the check after the release decides.
    for (int frame = 0; frame < 120; ++frame) {
      const glm::vec3 offset = CharacterPosition() - area;
      if (std::abs(offset.x) < 0.5f && std::abs(offset.z) < 0.5f) break;
      StepFrames(1);
    }
    Release(ScreenCenter());
    const glm::vec3 offset = CharacterPosition() - area;
    // A failed ASSERT leaves only this helper; the calling test carries on with its next line.
    ASSERT_LT(glm::length(glm::vec2(offset.x, offset.z)), 1.2f) << "the character stands in " << building << "'s area";
  }
};

TEST_F(TownWorldTest, ANewGameCollectsAtTheFirstBuildingAndBuysTheSecondWithDollarsFromTheWallet) {
  auto& data = GetGame().Scope().Data();
  auto& character = data.GetCharacterDataProxy();
  auto& district = data.GetDistrictsDataProxy().GetDistrictDataProxy(Data::Types::DistrictType::District1);
  ASSERT_TRUE(district.GetBuildingDataProxy(0).IsPurchased());
  ASSERT_FALSE(district.GetBuildingDataProxy(1).IsPurchased());

  WalkInto("Building0");
  for (int second = 0; second < 20 && character.Tokens().Value() == 0; ++second) Advance(1.f);
  EXPECT_GT(character.Tokens().Value(), 0) << "the building's tokens jumped onto the backpack";

  auto& second = district.GetBuildingDataProxy(1);
  // Twice the cost is given so that exactly one cost must be left after the purchase, which the
  // saved dollars are checked against below.
  data.GetDollarWalletDataProxy().AddToWallet(second.GetUnlockCost() * 2.0);
  WalkInto("Building1");
  const float duration = character.DollarTransferDuration().Value();
  // Half a second before the end the building must still be locked; the next 1.5 s go one second
  // past the end.
  Advance(duration - 0.5f);
  EXPECT_FALSE(second.IsPurchased()) << "paid over the transfer duration, not at once";
  Advance(1.5f);
  EXPECT_TRUE(second.IsPurchased());

  // The test never asks for a save, so finding the purchase here shows that the game stored it by
  // itself.
  const auto saved = GetGame().Scope().GetSaveSystem().RetrieveGameState();
  ASSERT_FALSE(saved->districtModels.empty());
  EXPECT_TRUE(saved->districtModels[0]->buildingModels[1]->isPurchased);
  EXPECT_NEAR(saved->Dollars().ToDouble(), second.GetUnlockCost().ToDouble(), 0.01);
  EXPECT_EQ(data.GetMiniHelperDataProxy().WithheldDollars().Value(), BigNumber::zero);
}

}  // namespace
