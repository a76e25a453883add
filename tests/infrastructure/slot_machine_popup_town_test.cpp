/*
 * Plays the slot machine popup inside the running town, from a tap on the screen to the money in
 * the wallet. The fixture starts a game past the tutorial; the spin test then moves time by hand
 * and reads the results from the character, wallet and helper data and from the analytics file. A
 * second test checks the artwork of the reel strips, which must look the same at both ends of
 * their jump.
 */
#include <any>
#include <fstream>
#include <string>

#include <gtest/gtest.h>

#include "engine/core/assets_path.h"
#include "engine/core/log.h"
#include "engine/core/transform.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "screens/navigation/screen_navigation_system.h"
#include "screens/slot_machine_popup/i_slot_machine.h"
#include "screens/slot_machine_popup/slot_machine_popup_view.h"
#include "town_game_fixture.h"

namespace {

using engine::LogLevel;
using Screens::SlotMachinePopup::SlotMachinePopupView;

// A machine of the town as the popup meets it: the spin's tokens leave the character's data.
class TownMachine final : public Screens::SlotMachinePopup::ISlotMachine {
 public:
  explicit TownMachine(Data::DataProxy::Character::ICharacterDataProxy& character) : _character(character) {}
  void TakeTokens(int tokensCount) override {
    for (int i = 0; i < tokensCount; ++i) _character.SubtractToken();
  }
  glm::vec3 TokenRootPosition() const override { return {0.f, 1.f, 0.f}; }

 private:
  Data::DataProxy::Character::ICharacterDataProxy& _character;
};

// The shipped town with its popup, played by finger on the manual clock.
class SlotMachinePopupTownTest : public infrastructure_test::TownGameFixture {
 protected:
  void SetUp() override {
    engine::SetAssetsDirectory("");
    StartGameAfterTheTutorial();
    RunUntilPlayable();
  }
  void TearDown() override {
    // Turns each error logged during the test into a failure, read before the base class ends the
    // game.
    for (const std::string& line : Logs().Texts(LogLevel::Error)) ADD_FAILURE() << "logged error: " << line;
    TownGameFixture::TearDown();
  }
  // Aims at the element's centre and first checks that a raycast there finds it, so a covered
  // button fails here and is not pressed. A failed ASSERT leaves only this function; the calling
  // test goes on.
  void TapOn(engine::Component& element) {
    const glm::vec2 at = engine::ui::RectTransform::Of(element.GetGameObject()).ScreenRect().Center();
    ASSERT_EQ(GetGame().Services().Ui().Raycast(at), &element.GetGameObject()) << "the press reaches the button";
    Press(at);
    Release(at);
  }
  // Counts the lines of the analytics file that name a spin event; a file that cannot be opened
  // counts as 0.
  int SpinEventsLogged() {
    std::ifstream in(DataDir() + "/analytics.jsonl");
    int count = 0;
    for (std::string line; std::getline(in, line);) count += line.find("\"name\":\"spin\"") != std::string::npos ? 1 : 0;
    return count;
  }
};

TEST_F(SlotMachinePopupTownTest, ATapOnTheSpinButtonTakesTheTokensTurnsTheReelsAndPaysTheWallet) {
  auto& data = GetGame().Scope().Data();
  auto& character = data.GetCharacterDataProxy();
  for (int i = 0; i < 3; ++i) character.AddToken();
  TownMachine machine(character);
  const glm::vec3 standing = CharacterPosition();
  // std::any gives back only the exact type put in, so the pointer is stored as the interface, not
  // as TownMachine. It does not own the machine, which has to live as long as the popup uses it.
  GetGame().Scope().GetScreenNavigationSystem().Show<SlotMachinePopupView>(
      std::any(static_cast<Screens::SlotMachinePopup::ISlotMachine*>(&machine)));
  Advance(0.5f);
  auto& view = FindInScene<SlotMachinePopupView>();
  ASSERT_TRUE(view.GetGameObject().ActiveInHierarchy());

  TapOn(*view.SpinButton());
  // The token is gone with the tap itself, 3 - 1 = 2, before the clock moves; the money is checked
  // three seconds later.
  EXPECT_EQ(character.Tokens().Value(), 2);
  Advance(3.f);
  // Worked out from the slot data after the spin, so wallet and helper are compared with the
  // actual outcome.
  const BigNumber reward = data.GetSlotMachineDataProxy().CalculateReward().reward;
  EXPECT_GE(reward.ToDouble(), 100.0);
  EXPECT_EQ(data.GetDollarWalletDataProxy().Dollars().Value(), reward);
  EXPECT_EQ(data.GetMiniHelperDataProxy().WithheldDollars().Value(), reward);
  EXPECT_EQ(SpinEventsLogged(), 1);
  EXPECT_FLOAT_EQ(glm::distance(CharacterPosition(), standing), 0.f) << "presses on the popup do not steer";

  TapOn(*view.CloseButton());
  Advance(0.5f);
  EXPECT_FALSE(view.GetGameObject().ActiveInHierarchy());
}

// The strip's artwork repeats its last row above its first and its first below its last, so the jump from
// the lowest position to the highest shows the same picture.
TEST_F(SlotMachinePopupTownTest, EveryReelStripOfTheShippedPopupRepeatsItsEndsWhereTheWrapShowsThem) {
  auto& view = FindInScene<SlotMachinePopupView>();
  for (int reel = 0; reel < 3; ++reel) {
    SCOPED_TRACE(reel);
    Screens::SlotMachinePopup::SlotView* slot = view.GetSlotView(reel);
    ASSERT_NE(slot, nullptr);
    engine::Transform* strip = slot->GetTransform().Find("Strip");
    ASSERT_NE(strip, nullptr);
    const float height = slot->RowHeight();
    ASSERT_GT(height, 0.f);
    auto iconOf = [&](const char* row) {
      engine::Transform* icon = strip->Find(std::string(row) + "/Icon");
      return icon != nullptr ? icon->GetGameObject().GetComponent<engine::ui::Image>()->Sprite() : std::string("?");
    };
    auto yOf = [&](const char* row) { return strip->Find(row)->LocalPosition().y; };
    EXPECT_EQ(iconOf("WrapAbove"), iconOf("Row3"));
    EXPECT_FLOAT_EQ(yOf("WrapAbove"), yOf("Row0") + height);
    EXPECT_EQ(iconOf("WrapBelow"), iconOf("Row0"));
    EXPECT_FLOAT_EQ(yOf("WrapBelow"), yOf("Row3") - height);
    // Rows hang downwards from 0: with a height of 100, Row3 is at -300, WrapBelow at -400 and
    // WrapAbove at +100.
    for (int row = 0; row < 4; ++row) {
      EXPECT_FLOAT_EQ(yOf(("Row" + std::to_string(row)).c_str()), -height * static_cast<float>(row));
    }
  }
}

}  // namespace
