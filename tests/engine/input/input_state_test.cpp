/*
 * Checks that mouse, touch and scroll events fed between frames turn into a steady picture for the
 * whole of the next frame. The Feed methods only queue; a frame start, triggered by the runtime's
 * Step or by BeginFrame, applies the queue and clears the one-frame states. The tests therefore
 * feed, run a frame and then read. Touches also drive the mouse unless that is switched off.
 */
#include "engine/input/input_state.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "support/runtime_fixture.h"

namespace {

using engine::InputState;
using engine::TouchPhase;

class InputStateTest : public support::RuntimeFixture {
 protected:
  void Frame() { GetRuntime().Step(1.f / 60); }
  // Bound to the fixture's runtime, so stepping that runtime starts the input frame too. As a
  // member of the derived class it is built after the fixture base and destroyed before it.
  InputState input{GetRuntime()};
};

TEST_F(InputStateTest, MouseButtonsAreDownUpAndHeldForWholeFrames) {
  input.FeedMousePosition({10, 20});
  input.FeedMouseButton(0, true);
  Frame();
  EXPECT_TRUE(input.GetMouseButtonDown(0));
  EXPECT_TRUE(input.GetMouseButtonHeld(0));
  EXPECT_FALSE(input.GetMouseButtonUp(0));
  EXPECT_EQ(input.MousePosition(), glm::vec2(10, 20));
  // Fed after the frame has been read: the next frame's business.
  input.FeedMouseButton(0, false);
  EXPECT_TRUE(input.GetMouseButtonHeld(0));

  Frame();
  EXPECT_FALSE(input.GetMouseButtonDown(0));
  EXPECT_FALSE(input.GetMouseButtonHeld(0));
  EXPECT_TRUE(input.GetMouseButtonUp(0));
  Frame();
  EXPECT_FALSE(input.GetMouseButtonUp(0));
  EXPECT_FALSE(input.GetMouseButtonDown(7));  // no such button
}

TEST_F(InputStateTest, AClickBetweenTwoFramesIsDownAndUpInTheSameFrame) {
  input.FeedMouseButton(1, true);
  input.FeedMouseButton(1, false);
  Frame();
  // The press and the release both show although the button ends up released; comparing only the
  // held state of two frames would lose the click.
  EXPECT_TRUE(input.GetMouseButtonDown(1));
  EXPECT_TRUE(input.GetMouseButtonUp(1));
  EXPECT_FALSE(input.GetMouseButtonHeld(1));
}

TEST_F(InputStateTest, EventsBelongToTheFrameAfterThemEvenIfNobodyReadIt) {
  input.FeedMouseButton(0, true);
  Frame();  // nobody looked during this frame
  input.FeedMouseButton(0, false);
  Frame();
  // If frames were applied only when somebody read them, press and release would merge here and
  // GetMouseButtonDown would be true as well.
  EXPECT_TRUE(input.GetMouseButtonUp(0));
  EXPECT_FALSE(input.GetMouseButtonDown(0));
}

TEST_F(InputStateTest, TouchGoesThroughItsPhasesWithDeltas) {
  input.FeedTouchBegan(3, {100, 100});
  Frame();
  ASSERT_EQ(input.TouchCount(), 1);
  EXPECT_EQ(input.GetTouch(0).fingerId, 3);
  EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Began);

  input.FeedTouchMoved(3, {110, 90});
  input.FeedTouchMoved(3, {130, 80});
  Frame();
  EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Moved);
  EXPECT_EQ(input.GetTouch(0).position, glm::vec2(130, 80));
  // Both moves fall into one frame, so the delta runs from the last frame's (100, 100) to the
  // final (130, 80).
  EXPECT_EQ(input.GetTouch(0).deltaPosition, glm::vec2(30, -20));

  Frame();
  EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Stationary);
  EXPECT_EQ(input.GetTouch(0).deltaPosition, glm::vec2(0, 0));

  input.FeedTouchEnded(3, {131, 80});
  Frame();
  EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Ended);
  // An ended touch stays listed for one frame so that its last phase can be read, and is dropped
  // at the next.
  Frame();
  EXPECT_EQ(input.TouchCount(), 0);
  EXPECT_THROW(input.GetTouch(0), std::out_of_range);
}

TEST_F(InputStateTest, ATapBetweenFramesIsSeenBeganThenEnded) {
  input.FeedTouchBegan(0, {5, 5});
  input.FeedTouchEnded(0, {5, 5});
  Frame();
  ASSERT_EQ(input.TouchCount(), 1);
  // A touch has a single phase per frame, so a quick tap is spread over two frames, unlike a mouse
  // click, which shows both ends in one.
  EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Began);
  Frame();
  EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Ended);
  // The same finger id may come down again at once.
  input.FeedTouchBegan(0, {6, 6});
  Frame();
  ASSERT_EQ(input.TouchCount(), 1);
  EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Began);
}

TEST_F(InputStateTest, CanceledTouchesSayCanceled) {
  input.FeedTouchBegan(1, {1, 1});
  Frame();
  input.FeedTouchCanceled(1);
  Frame();
  EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Canceled);
}

TEST_F(InputStateTest, WithMultiTouchOffOnlyTheFirstFingerCounts) {
  input.SetMultiTouchEnabled(false);
  input.FeedTouchBegan(0, {10, 10});
  input.FeedTouchBegan(1, {500, 500});
  Frame();
  ASSERT_EQ(input.TouchCount(), 1);
  EXPECT_EQ(input.GetTouch(0).fingerId, 0);
  input.FeedTouchEnded(0, {10, 10});
  input.FeedTouchMoved(1, {520, 500});  // still ignored after the first lifted
  // The first frame shows finger 0 as ended and the second removes it; finger 1 must not take its
  // place.
  Frame();
  Frame();
  EXPECT_EQ(input.TouchCount(), 0);
  // Finger 1 is lifted first, so no finger is down when finger 2 arrives and it counts as the
  // first.
  input.FeedTouchEnded(1, {520, 500});
  input.FeedTouchBegan(2, {7, 7});
  Frame();
  ASSERT_EQ(input.TouchCount(), 1);
  EXPECT_EQ(input.GetTouch(0).fingerId, 2);

  input.SetMultiTouchEnabled(true);
  input.FeedTouchBegan(4, {9, 9});
  Frame();
  // Finger 2 is still down, so finger 4 makes two.
  EXPECT_EQ(input.TouchCount(), 2);
}

TEST_F(InputStateTest, TheFirstFingerDrivesTheMouse) {
  input.FeedTouchBegan(0, {40, 50});
  input.FeedTouchBegan(1, {400, 500});
  Frame();
  EXPECT_TRUE(input.GetMouseButtonDown(0));
  EXPECT_EQ(input.MousePosition(), glm::vec2(40, 50));
  input.FeedTouchMoved(1, {410, 500});  // not the primary finger
  // Fed after the other finger's move, but the result does not hang on the order: only finger 0
  // moves the mouse.
  input.FeedTouchMoved(0, {45, 55});
  Frame();
  EXPECT_EQ(input.MousePosition(), glm::vec2(45, 55));
  input.FeedTouchEnded(0, {45, 55});
  Frame();
  EXPECT_TRUE(input.GetMouseButtonUp(0));

  input.SetSimulateMouseWithTouches(false);
  input.FeedTouchBegan(5, {1, 1});
  Frame();
  EXPECT_FALSE(input.GetMouseButtonDown(0));
}

TEST_F(InputStateTest, TheScrollAxisIsThisFramesWheelMovement) {
  input.FeedScroll(InputState::ScrollPerWheelNotch);
  input.FeedScroll(InputState::ScrollPerWheelNotch);
  Frame();
  // Scroll adds up within a frame: two notches of 0.1 each. With no new scroll the next frame
  // reads 0.
  EXPECT_NEAR(input.GetAxis("Mouse ScrollWheel"), 0.2f, 1e-6f);
  EXPECT_EQ(input.GetAxis("Horizontal"), 0.f);
  Frame();
  EXPECT_EQ(input.GetAxis("Mouse ScrollWheel"), 0.f);
}

TEST_F(InputStateTest, NonsenseIsIgnored) {
  // One NaN component discards the whole position, so the valid 1 is not taken over either.
  input.FeedMousePosition({std::nanf(""), 1});
  input.FeedScroll(std::numeric_limits<float>::infinity());
  input.FeedTouchMoved(42, {1, 1});  // a finger that never came down
  input.FeedTouchEnded(42, {1, 1});
  input.FeedMouseButton(-1, true);
  Frame();
  EXPECT_EQ(input.MousePosition(), glm::vec2(0, 0));
  EXPECT_EQ(input.GetAxis(InputState::ScrollWheelAxis), 0.f);
  EXPECT_EQ(input.TouchCount(), 0);
}

TEST_F(InputStateTest, TheRuntimeMayEndFirst) {
  EXPECT_EQ(&InputState::Current(), &input);
  ResetRuntime();
  input.FeedMouseButton(0, true);
  // With the runtime gone nothing starts frames any more, so the test does it by hand; the object
  // keeps working but is no longer the current one.
  input.BeginFrame();
  EXPECT_TRUE(input.GetMouseButtonDown(0));
  EXPECT_FALSE(InputState::HasCurrent());
}

TEST(UnboundInputStateTest, FramesStartOnBeginFrame) {
  // Made without a runtime: frames start only through BeginFrame, yet it still becomes the current
  // input state.
  InputState input;
  input.FeedTouchBegan(0, {1, 2});
  EXPECT_EQ(input.TouchCount(), 0);
  input.BeginFrame();
  EXPECT_EQ(input.TouchCount(), 1);
  EXPECT_EQ(&InputState::Current(), &input);
}

}  // namespace
