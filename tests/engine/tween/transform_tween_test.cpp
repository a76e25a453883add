/*
 * Moves, rotates, scales and jumps transforms and compares the result with values worked out by
 * hand. Most tests use a linear ease so that elapsed time maps directly to progress, step the
 * runtime by a chosen amount and then read the transform. Together they pin when the start value
 * is read, which space and axes a tween writes, and how delay, relative ends and loops shape the
 * time it is evaluated at.
 */
#include <cmath>

#include <glm/gtc/quaternion.hpp>

#include "tween_fixture.h"

namespace tween_test {
namespace {

using engine::Ease;
using engine::Tweens;

class TransformTweenTest : public TweenFixture {};

TEST_F(TransformTweenTest, MoveUsesTheDefaultEaseAndLandsExactlyWithOneCompletion) {
  engine::Transform& object = NewObject();
  object.SetPosition({1, 0, 0});
  int completions = 0;
  Tweens::Move(object, {5, 2, 0}, 1.f).OnComplete([&] { ++completions; });

  Step(0.5f);
  // OutQuad at half time is three quarters of the way.
  ExpectNear(object.Position(), {4, 1.5f, 0});
  EXPECT_EQ(completions, 0);
  // The frame runs 0.1 s past the end. The position must equal the target exactly, so the
  // overshoot is dropped and the end value is not left to interpolation.
  Step(0.6f);
  EXPECT_EQ(object.Position(), glm::vec3(5, 2, 0));
  EXPECT_EQ(completions, 1);
  // A further second must not complete the tween again, and by now the manager counts no active
  // tween.
  Step(1.f);
  EXPECT_EQ(completions, 1);
  EXPECT_EQ(Tweens().ActiveCount(), 0);
}

TEST_F(TransformTweenTest, StartValueIsTakenWhenTheTweenFirstUpdates) {
  engine::Transform& object = NewObject();
  auto tween = Tweens::Move(object, {10, 0, 0}, 1.f).SetEase(Ease::Linear);
  object.SetPosition({4, 0, 0});  // moved after the tween was made, before it ran
  // Half way from 4 to 10 is 7. Had the start been read when the tween was made, at 0, the result
  // would be 5.
  Step(0.5f);
  ExpectNear(object.Position(), {7, 0, 0});
  EXPECT_TRUE(tween.IsActive());
}

TEST_F(TransformTweenTest, LocalMoveWorksInTheParentsSpaceAndSingleAxisMovesLeaveTheOthers) {
  engine::Transform& parent = NewObject("Parent");
  parent.SetPosition({100, 0, 0});
  engine::Transform& child = NewObject("Child", &parent);
  child.SetLocalPosition({0, 3, 0});
  Tweens::LocalMove(child, {2, 3, 0}, 1.f).SetEase(Ease::Linear);
  Step(1.f);
  // Read in world space: the parent's 100 plus the local 2.
  ExpectNear(child.Position(), {102, 3, 0});

  engine::Transform& other = NewObject();
  other.SetPosition({1, 2, 3});
  Tweens::MoveY(other, 12.f, 1.f).SetEase(Ease::Linear);
  Step(0.5f);
  other.SetPosition({9, other.Position().y, 9});  // x and z stay free for others to change
  Step(0.5f);
  ExpectNear(other.Position(), {9, 12, 9});
}

TEST_F(TransformTweenTest, RelativeMoveAddsToTheStart) {
  engine::Transform& object = NewObject();
  object.SetLocalPosition({0, 1, 0});
  Tweens::LocalMoveY(object, 0.4f, 0.62f).SetRelative();
  // The end is 1 + 0.4 = 1.4; taken as an absolute value it would be 0.4. The default ease does
  // not matter here, because the tween has finished.
  Step(1.f);
  ExpectNear(object.LocalPosition(), {0, 1.4f, 0});
}

TEST_F(TransformTweenTest, JumpHopsAboveTheLineAndLands) {
  engine::Transform& object = NewObject();
  object.SetPosition({0, 0, 0});
  Tweens::Jump(object, {4, 0, 0}, 5.f, 1, 1.f).SetEase(Ease::Linear);
  Step(0.25f);
  // One parabola of height 5 over the whole jump: 4 u (1 - u) * 5 at u = 0.25.
  ExpectNear(object.Position(), {1, 3.75f, 0});
  Step(0.25f);
  ExpectNear(object.Position(), {2, 5, 0});
  Step(0.5f);
  EXPECT_EQ(object.Position(), glm::vec3(4, 0, 0));
}

TEST_F(TransformTweenTest, JumpWithTwoHopsTouchesTheLineHalfWay) {
  engine::Transform& parent = NewObject("Back");
  parent.SetPosition({0, 10, 0});
  engine::Transform& token = NewObject("Token", &parent);
  Tweens::LocalJump(token, {0, 2, 0}, 1.f, 2, 1.f).SetEase(Ease::Linear);
  // Two hops in 1 s take 0.5 s each, so at half time the token touches the line from 0 to 2, at y
  // = 1.
  Step(0.5f);
  ExpectNear(token.LocalPosition(), {0, 1, 0});
  // At 0.75 s the line is at 1.5 and the second hop is at its top, which adds the full height of
  // 1.
  Step(0.25f);
  ExpectNear(token.LocalPosition(), {0, 1.5f + 1.f, 0});
  Step(0.25f);
  // World space again: the parent's 10 plus the local landing point 2.
  ExpectNear(token.Position(), {0, 12, 0});
}

TEST_F(TransformTweenTest, ScaleUniformAndPerAxis) {
  engine::Transform& object = NewObject();
  object.SetLocalScale(glm::vec3(0));
  Tweens::Scale(object, 1.f, 0.2f).SetEase(Ease::Linear);
  Step(0.1f);
  ExpectNear(object.LocalScale(), glm::vec3(0.5f));
  Step(0.1f);
  EXPECT_EQ(object.LocalScale(), glm::vec3(1));
}

TEST_F(TransformTweenTest, FastRotationTakesTheShortWay) {
  engine::Transform& object = NewObject();
  Tweens::LocalRotate(object, {0, 270, 0}, 1.f).SetEase(Ease::Linear);
  Step(0.5f);
  // 270 degrees one way is 90 the other: half way is -45 (315).
  EXPECT_NEAR(object.LocalEulerAngles().y, 315.f, 1e-2f);
  Step(0.5f);
  EXPECT_NEAR(object.LocalEulerAngles().y, 270.f, 1e-2f);
}

TEST_F(TransformTweenTest, RelativeFullTurnsLoopEndlessly) {
  engine::Transform& object = NewObject();
  object.SetLocalEulerAngles({0, 30, 0});
  int steps = 0;
  // The short way would reduce a turn of 360 degrees to no turn, so this mode keeps the full
  // angle. Each cycle then adds one whole turn to the start of 30.
  auto spin = Tweens::LocalRotate(object, {0, 360, 0}, 3.5f, engine::RotateMode::FastBeyond360)
                  .SetRelative()
                  .SetEase(Ease::Linear)
                  .SetLoops(engine::InfiniteLoops, engine::LoopType::Restart)
                  .OnStepComplete([&] { ++steps; });
  // A quarter of a cycle is 90 degrees, giving 120; the next half cycle adds 180, giving 300.
  Step(3.5f / 4);
  EXPECT_NEAR(object.LocalEulerAngles().y, 120.f, 1e-2f);
  Step(3.5f / 2);
  EXPECT_NEAR(object.LocalEulerAngles().y, 300.f, 1e-2f);
  // Ten whole cycles bring the angle back to the same place and complete ten steps, since 0.75 +
  // 10 cycles contain ten ends. The wider tolerance leaves room for rounding that adds up.
  for (int i = 0; i < 10; ++i) Step(3.5f);
  EXPECT_EQ(steps, 10);
  EXPECT_NEAR(object.LocalEulerAngles().y, 300.f, 1e-1f);
  EXPECT_TRUE(spin.IsActive());
}

TEST_F(TransformTweenTest, DelayHoldsTheStartBack) {
  engine::Transform& object = NewObject();
  Tweens::MoveX(object, 10.f, 1.f).SetEase(Ease::Linear).SetDelay(0.5f);
  Step(0.4f);
  EXPECT_EQ(object.Position().x, 0.f);
  // The frame crosses the end of the delay, and the time beyond it counts as movement: 0.75 - 0.5
  // = 0.25 s of 1 s, so 2.5 of 10.
  Step(0.35f);  // 0.25 s past the delay
  EXPECT_NEAR(object.Position().x, 2.5f, 1e-4f);
}

TEST_F(TransformTweenTest, YoyoAndRestartLoops) {
  struct Case {
    engine::LoopType type;
    float at;
    float expected;
  };
  // Restart uses the fraction of the current cycle, so 2.75 gives 0.75. Yoyo reads the second
  // cycle backwards, so 1.25 gives 1 - 0.25 = 0.75, while 2.25 is on the way out again and gives
  // 0.25.
  const Case cases[] = {
      {engine::LoopType::Restart, 1.25f, 0.25f}, {engine::LoopType::Restart, 2.75f, 0.75f},
      {engine::LoopType::Yoyo, 1.25f, 0.75f},    {engine::LoopType::Yoyo, 2.25f, 0.25f},
      {engine::LoopType::Yoyo, 3.5f, 1.f},  // three cycles end on the way out
  };
  for (const Case& c : cases) {
    engine::Transform& object = NewObject();
    int completions = 0;
    Tweens::MoveX(object, 1.f, 1.f).SetEase(Ease::Linear).SetLoops(3, c.type).OnComplete([&] { ++completions; });
    // Steps of 0.125 are exact in binary, so the running time gathers no error; 1.25 s takes ten
    // steps.
    for (float t = 0.f; t + 0.125f <= c.at + 1e-4f; t += 0.125f) Step(0.125f);
    EXPECT_NEAR(object.Position().x, c.expected, 1e-4f) << "at " << c.at;
    EXPECT_EQ(completions, c.at >= 3.f ? 1 : 0);
    // The callback refers to a counter that lives for one pass of the loop, so an unfinished tween
    // must end before the pass does.
    Tweens().KillAll();
  }
}

TEST_F(TransformTweenTest, EaseAppliesInMirroredTimeOnTheWayBack) {
  engine::Transform& object = NewObject();
  Tweens::LocalMoveY(object, 50.f, 0.4f).SetRelative().SetLoops(engine::InfiniteLoops, engine::LoopType::Yoyo);
  Step(0.2f);
  EXPECT_NEAR(object.LocalPosition().y, 37.5f, 1e-3f);
  Step(0.2f);
  EXPECT_NEAR(object.LocalPosition().y, 50.f, 1e-3f);
  // Running the ease anew from the top would give 50 - 37.5 = 12.5 here, so 37.5 tells the two
  // readings apart.
  Step(0.2f);  // back half way, same curve read backwards
  EXPECT_NEAR(object.LocalPosition().y, 37.5f, 1e-3f);
  Step(0.2f);
  EXPECT_NEAR(object.LocalPosition().y, 0.f, 1e-3f);
}

}  // namespace
}  // namespace tween_test
