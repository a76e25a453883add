/*
 * Checks the direction the movement panel reports during a drag, and how the touch handler
 * combines it with the keyboard. A press fixes the starting point, each move gives the unit vector
 * from there to the finger, and a release or switching the panel off brings it back to zero. The
 * expected values are read straight after each fixture call, which has already stepped a frame.
 */
#include <vector>

#include "input/i_keyboard_move_source.h"
#include "input/touch_input_handler.h"
#include "movement_input_fixture.h"

namespace input_test {
namespace {

class PlayerMovementPanelTest : public MovementInputFixture {};

TEST_F(PlayerMovementPanelTest, PressAndReleaseWithoutMovingNeverGivesADirection) {
  ExpectDirection(panel->MovementDirection(), {0, 0});
  Down({300, 300});
  ExpectDirection(panel->MovementDirection(), {0, 0});
  Frame();
  ExpectDirection(panel->MovementDirection(), {0, 0});
  Up({300, 300});
  ExpectDirection(panel->MovementDirection(), {0, 0});
}

TEST_F(PlayerMovementPanelTest, TheDirectionPointsFromThePressPointAtFullLength) {
  Down({200, 300});
  // The drag is 500 long, so the direction is (300 / 500, 400 / 500) = (0.6, 0.8).
  MoveTo({500, 700});  // 300 right, 400 up
  ExpectDirection(panel->MovementDirection(), {0.6f, 0.8f});
  MoveTo({800, 1100});  // further along the same line: the length is no speed
  ExpectDirection(panel->MovementDirection(), {0.6f, 0.8f});
  // From the press point (200, 300) this is straight right. Measured from the last finger position
  // it would point down and left.
  MoveTo({500, 300});  // the press point stays where the finger came down
  ExpectDirection(panel->MovementDirection(), {1.f, 0.f});
  Up({500, 300});
  ExpectDirection(panel->MovementDirection(), {0, 0});
}

// On the press point the offset is zero and has no direction, so the panel reports zero. The drag
// itself goes on: the last move steers without a new press.
TEST_F(PlayerMovementPanelTest, BackOnThePressPointStopsUntilTheFingerLeavesAgain) {
  Down({200, 300});
  MoveTo({200, 500});
  ExpectDirection(panel->MovementDirection(), {0, 1});
  MoveTo({200, 300});
  ExpectDirection(panel->MovementDirection(), {0, 0});
  Frame();
  ExpectDirection(panel->MovementDirection(), {0, 0});
  MoveTo({100, 300});
  ExpectDirection(panel->MovementDirection(), {-1, 0});
}

TEST_F(PlayerMovementPanelTest, APressThatAButtonTakesDoesNotSteer) {
  Down(OnButton);
  // The finger is now at y = 1260, off the button and over the panel, yet the drag still belongs
  // to the button.
  MoveTo(OnButton + glm::vec2(0, 300));
  ExpectDirection(panel->MovementDirection(), {0, 0});
  Up(OnButton + glm::vec2(0, 300));
  // A drag that starts beside the button steers even across it.
  Down({540, 700});
  MoveTo(OnButton);
  ExpectDirection(panel->MovementDirection(), {0, 1});
}

TEST_F(PlayerMovementPanelTest, SwitchingThePanelOffMidDragStopsTheWalk) {
  Down({200, 300});
  MoveTo({200, 600});
  // No frame is stepped before the check, so the direction must be cleared as part of the
  // switching off, with the finger still down.
  panel->GetGameObject().SetActive(false);
  ExpectDirection(panel->MovementDirection(), {0, 0});
}

class FakeKeyboard final : public Input::IKeyboardMoveSource {
 public:
  glm::vec2 KeyboardMove() const override { return keys; }
  glm::vec2 keys{0.f};
};

// Both handlers read the same panel, but only one is given a keyboard, so any difference between
// them comes from the keys.
TEST_F(PlayerMovementPanelTest, TheHandlerPassesTheDragOnAndFallsBackOnTheKeys) {
  FakeKeyboard keyboard;
  Input::TouchInputHandler touchOnly(*panel);
  Input::TouchInputHandler withKeys(*panel, &keyboard);

  keyboard.keys = {1, 1};  // a diagonal is no faster than a straight line
  ExpectDirection(touchOnly.MovementDirection(), {0, 0});
  ExpectDirection(withKeys.MovementDirection(), {0.70710678f, 0.70710678f});

  Down({200, 300});
  MoveTo({500, 700});
  ExpectDirection(touchOnly.MovementDirection(), {0.6f, 0.8f});
  ExpectDirection(withKeys.MovementDirection(), {0.6f, 0.8f});  // a drag wins over the keys

  Up({500, 700});
  // With neither a drag nor a key, the zero key vector must come through as zero and not be
  // normalized.
  keyboard.keys = {0, 0};
  ExpectDirection(withKeys.MovementDirection(), {0, 0});
}

}  // namespace
}  // namespace input_test
