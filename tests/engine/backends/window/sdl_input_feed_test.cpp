/*
 * Feeds hand-made SDL events through SdlInputFeed and checks what the game then reads from
 * InputState. SDL reports the mouse in window points and fingers as fractions of the window, both
 * with y downwards; the engine wants pixels with y upwards. Events become visible to the game at
 * the next BeginFrame(), so the tests send, begin a frame and then look. A press, its release and
 * the wheel each show for one frame, which is why some tests begin a second one.
 */
#include "engine/backends/window/sdl_input_feed.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include "engine/input/input_state.h"

namespace {

// A high-DPI window: 540x960 points drawn on 1080x1920 pixels.
constexpr glm::vec2 PixelsPerPoint{2.f, 2.f};
constexpr glm::ivec2 Drawable{1080, 1920};

class SdlInputFeedTest : public ::testing::Test {
 protected:
  void Send(const SDL_Event& event) { _feed.Handle(event, PixelsPerPoint, Drawable); }

  // Coordinates are in points. A which of 0 stands for a real mouse; SDL_TOUCH_MOUSEID marks
  // events that SDL made up from a touch.
  void Mouse(Uint32 type, Uint8 button, int x, int y, Uint32 which = 0) {
    SDL_Event event{};
    event.type = type;
    event.button.button = button;
    event.button.which = which;
    event.button.x = x;
    event.button.y = y;
    Send(event);
  }
  void MouseMove(int x, int y) {
    SDL_Event event{};
    event.type = SDL_MOUSEMOTION;
    event.motion.x = x;
    event.motion.y = y;
    Send(event);
  }
  // x and y are fractions of the window from 0 to 1. The touch device stays the same, so fingers
  // differ by finger id only.
  void Finger(Uint32 type, SDL_FingerID finger, float x, float y) {
    SDL_Event event{};
    event.type = type;
    event.tfinger.touchId = 7;
    event.tfinger.fingerId = finger;
    event.tfinger.x = x;
    event.tfinger.y = y;
    Send(event);
  }

  // Declared before the feed, which is constructed with it and must not outlive it.
  engine::InputState _input;
  engine::SdlInputFeed _feed{_input};
};

TEST_F(SdlInputFeedTest, TheLeftButtonIsOneFingerInEngineScreenSpace) {
  Mouse(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 100, 200);
  _input.BeginFrame();
  ASSERT_EQ(_input.TouchCount(), 1);
  // A reference into the input state, so it is read only before the next BeginFrame().
  const engine::Touch& began = _input.GetTouch(0);
  EXPECT_EQ(began.fingerId, engine::SdlInputFeed::MouseFingerId);
  EXPECT_EQ(began.phase, engine::TouchPhase::Began);
  // Points to pixels, and y measured up from the bottom.
  EXPECT_EQ(began.position, glm::vec2(200.f, 1920.f - 400.f));
  EXPECT_TRUE(_input.GetMouseButtonDown(0));
  EXPECT_EQ(_input.MousePosition(), glm::vec2(200.f, 1520.f));

  MouseMove(110, 190);
  _input.BeginFrame();
  ASSERT_EQ(_input.TouchCount(), 1);
  EXPECT_EQ(_input.GetTouch(0).phase, engine::TouchPhase::Moved);
  // The mouse moved 10 points right and 10 up on the screen; doubled to pixels and with y flipped,
  // both parts are +20.
  EXPECT_EQ(_input.GetTouch(0).deltaPosition, glm::vec2(20.f, 20.f));
  EXPECT_TRUE(_input.GetMouseButtonHeld(0));

  Mouse(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 110, 190);
  _input.BeginFrame();
  ASSERT_EQ(_input.TouchCount(), 1);
  EXPECT_EQ(_input.GetTouch(0).phase, engine::TouchPhase::Ended);
  EXPECT_TRUE(_input.GetMouseButtonUp(0));
  _input.BeginFrame();
  EXPECT_EQ(_input.TouchCount(), 0);
}

TEST_F(SdlInputFeedTest, MovingWithoutPressingOnlyMovesTheMouse) {
  MouseMove(10, 20);
  _input.BeginFrame();
  EXPECT_EQ(_input.TouchCount(), 0);
  EXPECT_EQ(_input.MousePosition(), glm::vec2(20.f, 1880.f));
}

TEST_F(SdlInputFeedTest, OtherButtonsAreMouseButtonsAndTheWheelIsTheScrollAxis) {
  Mouse(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_RIGHT, 5, 5);
  Mouse(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_MIDDLE, 5, 5);
  SDL_Event wheel{};
  wheel.type = SDL_MOUSEWHEEL;
  wheel.wheel.preciseY = 2.f;
  Send(wheel);
  _input.BeginFrame();
  EXPECT_EQ(_input.TouchCount(), 0);
  // The engine counts right as 1 and middle as 2, whereas SDL has them the other way round, as 3
  // and 2.
  EXPECT_TRUE(_input.GetMouseButtonDown(1));
  EXPECT_TRUE(_input.GetMouseButtonDown(2));
  EXPECT_NEAR(_input.GetAxis(engine::InputState::ScrollWheelAxis), 2.f * engine::InputState::ScrollPerWheelNotch, 1e-6f);

  wheel.wheel.direction = SDL_MOUSEWHEEL_FLIPPED;  // "natural" scrolling reports the other way round
  Send(wheel);
  _input.BeginFrame();
  // The full -2 notches, not 0, show that the axis starts afresh each frame instead of adding up.
  EXPECT_NEAR(_input.GetAxis(engine::InputState::ScrollWheelAxis), -2.f * engine::InputState::ScrollPerWheelNotch, 1e-6f);
}

TEST_F(SdlInputFeedTest, MouseEventsSynthesisedFromTouchesAreIgnored) {
  // SDL also sends the touch itself as a finger event, so accepting this one would count a single
  // finger twice.
  Mouse(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 100, 200, SDL_TOUCH_MOUSEID);
  _input.BeginFrame();
  EXPECT_EQ(_input.TouchCount(), 0);
  EXPECT_FALSE(_input.GetMouseButtonDown(0));
}

TEST_F(SdlInputFeedTest, TouchScreenFingersAreSeparateFingersThatCanPinch) {
  Finger(SDL_FINGERDOWN, 1001, 0.25f, 0.5f);
  Finger(SDL_FINGERDOWN, 1002, 0.75f, 0.5f);
  _input.BeginFrame();
  ASSERT_EQ(_input.TouchCount(), 2);
  // 0.25 * 1080 = 270 and 0.5 * 1920 = 960; half height is the same measured from either end.
  EXPECT_EQ(_input.GetTouch(0).position, glm::vec2(270.f, 960.f));
  EXPECT_EQ(_input.GetTouch(1).position, glm::vec2(810.f, 960.f));
  EXPECT_NE(_input.GetTouch(0).fingerId, _input.GetTouch(1).fingerId);
  EXPECT_NE(_input.GetTouch(0).fingerId, engine::SdlInputFeed::MouseFingerId);

  Finger(SDL_FINGERMOTION, 1002, 0.8f, 0.25f);
  _input.BeginFrame();
  EXPECT_EQ(_input.GetTouch(1).phase, engine::TouchPhase::Moved);
  EXPECT_NEAR(_input.GetTouch(1).deltaPosition.x, 0.05f * 1080.f, 1e-3f);
  // The fraction falls from 0.5 to 0.25, which is upwards on the screen, so the change is +480
  // pixels.
  EXPECT_NEAR(_input.GetTouch(1).deltaPosition.y, 0.25f * 1920.f, 1e-3f);

  Finger(SDL_FINGERUP, 1001, 0.25f, 0.5f);
  Finger(SDL_FINGERUP, 1002, 0.8f, 0.25f);
  _input.BeginFrame();
  // The first frame still reports the lifted fingers as ended; the second drops them.
  _input.BeginFrame();
  EXPECT_EQ(_input.TouchCount(), 0);
  // A lifted finger's id is free again, and an unknown finger's motion is dropped.
  Finger(SDL_FINGERMOTION, 5, 0.1f, 0.1f);
  Finger(SDL_FINGERDOWN, 1003, 0.5f, 0.5f);
  _input.BeginFrame();
  ASSERT_EQ(_input.TouchCount(), 1);
  // The engine hands out small ids of its own instead of SDL's 1003, and 1 is free because both
  // earlier fingers are gone.
  EXPECT_EQ(_input.GetTouch(0).fingerId, 1);
}

TEST_F(SdlInputFeedTest, LosingFocusLiftsEverythingHeld) {
  Mouse(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 100, 200);
  Mouse(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_RIGHT, 100, 200);
  Finger(SDL_FINGERDOWN, 1, 0.5f, 0.5f);
  _input.BeginFrame();
  _feed.CancelAll();
  _input.BeginFrame();
  // Checks the phase of whatever touches remain, without demanding that a cancelled one is still
  // listed.
  for (int i = 0; i < _input.TouchCount(); ++i) {
    EXPECT_EQ(_input.GetTouch(i).phase, engine::TouchPhase::Canceled) << i;
  }
  EXPECT_FALSE(_input.GetMouseButtonHeld(0));
  EXPECT_FALSE(_input.GetMouseButtonHeld(1));
  // The release that arrives later changes nothing.
  Mouse(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 100, 200);
  _input.BeginFrame();
  EXPECT_EQ(_input.TouchCount(), 0);
}

}  // namespace
