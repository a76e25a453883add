/*
 * Plays one stretch of the shipped first town, from a save prepared in a late tutorial step to the
 * opening of the slot machine popup. The test walks the character by simulated drags, waits in
 * game time for tokens, moves the tutorial step through the data layer and watches the machine's
 * arrow and the popup answer. Scene objects are looked up by path under the district's root, and
 * game state is read from the data proxies.
 */
#include <cmath>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>

#include <gtest/gtest.h>
#include <glm/glm.hpp>

#include "data/types/tutorial_step.h"
#include "engine/core/assets_path.h"
#include "engine/core/log.h"
#include "engine/core/scene_manager.h"
#include "engine/core/transform.h"
#include "game/slot_machine/slot_machine_view.h"
#include "infrastructure/composition/application_scope.h"
#include "screens/slot_machine_popup/slot_machine_popup_view.h"
#include "town_game_fixture.h"

namespace {

using engine::LogLevel;


// The shipped first town on the manual clock, in the tutorial's last step (the first building's machine
// stands, the tutorial still holds the machines): tokens collected at the first building, then a walk to
// that building's slot machine.
class TownSlotMachinesTest : public infrastructure_test::TownGameFixture {
 protected:
  void SetUp() override {
    engine::SetAssetsDirectory("");
    // The save has to exist before StartGame, so that the game comes up in this tutorial step.
    WriteNewGameSave(Data::Types::TutorialStep::EarnedDollarsInSlotMachine);
    StartGame();
    RunUntilPlayable();
  }
  void TearDown() override {
    // An error logged at any point fails the test, even if all its own expectations held.
    for (const std::string& line : Logs().Texts(LogLevel::Error)) ADD_FAILURE() << "logged error: " << line;
    TownGameFixture::TearDown();
  }

  engine::Transform& InDistrict1(const std::string& path) {
    for (engine::GameObject* root : GetRuntime().GetScenes().ActiveScene().RootGameObjects()) {
      if (root->Name() != "District1") continue;
      if (engine::Transform* found = root->GetTransform().Find(path)) return *found;
    }
    throw std::logic_error("no District1/" + path);
  }

  // From three units toward the street, a drag walks the character to the middle of the place.
  void WalkTo(glm::vec3 place) {
    // The direction from the place to the line x = 0, so place.x must not be zero. For place.x = 8
    // it is (-1, 0, 0): the character starts at x = 5 and the drag is (200, 0), back toward the
    // place.
    const glm::vec3 street = glm::normalize(glm::vec3(-place.x, 0.f, 0.f));
    Character().SetPosition(place + street * 3.f);
    StepFrames(2);
    PressAndDrag(glm::vec2(-street.x, -street.z) * 200.f);
    for (int frame = 0; frame < 120; ++frame) {
      const glm::vec3 offset = CharacterPosition() - place;
      // Both axes within 0.3 means at most about 0.42 from the middle, which leaves room under the
      // 0.6 asserted after the release.
      if (std::abs(offset.x) < 0.3f && std::abs(offset.z) < 0.3f) break;
      StepFrames(1);
    }
    Release(ScreenCenter());
    const glm::vec3 offset = CharacterPosition() - place;
    ASSERT_LT(glm::length(glm::vec2(offset.x, offset.z)), 0.6f) << "the character stands at the place";
  }

  std::string Analytics() const {
    std::ifstream file(DataDir() + "/analytics.jsonl");
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
  }
};

TEST_F(TownSlotMachinesTest, TokensCollectedAtTheFirstBuildingRaiseItsMachinesArrowAndStandingThereOpensThePopup) {
  auto& data = GetGame().Scope().Data();
  auto& character = data.GetCharacterDataProxy();
  auto& machine =
      *InDistrict1("Building0/SlotMachine").GetGameObject().GetComponent<Game::SlotMachine::SlotMachineView>();
  ASSERT_TRUE(machine.GetGameObject().ActiveInHierarchy()) << "the first building is bought, its machine shown";

  WalkTo(InDistrict1("Building0/Area").Position());
  for (int second = 0; second < 20 && character.Tokens().Value() == 0; ++second) Advance(1.f);
  ASSERT_GT(character.Tokens().Value(), 0);
  EXPECT_FALSE(machine.IsArrowShown()) << "the game is still in its tutorial";
  // No frame runs between this change and the next check, so the arrow has to follow the step at
  // once.
  data.GetTutorialDataProxy().SetTutorialStep(Data::Types::TutorialStep::FinishedTutorial);
  EXPECT_TRUE(machine.IsArrowShown()) << "tokens carried after the tutorial";

  WalkTo(InDistrict1("Building0/SlotMachine/Area").Position());
  // Fetched while the popup is still hidden; the same reference then shows it opening.
  auto& popup = FindInScene<Screens::SlotMachinePopup::SlotMachinePopupView>();
  EXPECT_FALSE(popup.GetGameObject().ActiveInHierarchy()) << "the character has only just come";
  Advance(0.55f);
  EXPECT_TRUE(popup.GetGameObject().ActiveInHierarchy()) << "standing there opens the popup";
  EXPECT_NE(Analytics().find("slot_machine_activated"), std::string::npos) << "counted in the district's data";
}

}  // namespace
