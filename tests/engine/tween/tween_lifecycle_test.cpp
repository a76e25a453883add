/*
 * Follows tweens from creation to their end by completion, kill, exception, destroyed target or
 * lost runtime. Counters captured by the callbacks tell these endings apart, since a kill must not
 * count as a completion. Further tests cover getter and setter tweens, pausing, and the pool of
 * reused slots, where a handle kept from an ended tween must not touch the one that took its
 * place.
 */
#include <stdexcept>

#include "engine/core/color.h"
#include "tween_fixture.h"
#include "support/log_expectations.h"

namespace tween_test {
namespace {

using engine::Ease;
using engine::LogLevel;
using engine::Tweens;

class TweenLifecycleTest : public TweenFixture {};

TEST_F(TweenLifecycleTest, KillByTargetStopsWithoutCompletion) {
  engine::Transform& token = NewObject();
  engine::Transform& other = NewObject();
  int completions = 0;
  int kills = 0;
  Tweens::MoveX(token, 10.f, 1.f).SetEase(Ease::Linear).OnComplete([&] { ++completions; }).OnKill([&] { ++kills; });
  Tweens::LocalRotate(token, {0, 90, 0}, 1.f);
  Tweens::MoveX(other, 10.f, 1.f).SetEase(Ease::Linear);
  Step(0.5f);

  EXPECT_TRUE(Tweens::IsTweening(&token));
  // Counts both tweens on the token, the move and the rotation.
  EXPECT_EQ(Tweens::Kill(&token), 2);
  Step(1.f);
  // Stopped at half time, the linear move keeps its value of 5 even though another second has
  // passed.
  EXPECT_NEAR(token.Position().x, 5.f, 1e-4f);
  EXPECT_EQ(completions, 0);
  // Two tweens were killed, but just the move carries an OnKill callback.
  EXPECT_EQ(kills, 1);
  EXPECT_FALSE(Tweens::IsTweening(&token));
  EXPECT_EQ(other.Position().x, 10.f);  // untouched by the kill
}

TEST_F(TweenLifecycleTest, KillWithCompletionJumpsToTheEnd) {
  engine::Transform& object = NewObject();
  int completions = 0;
  auto tween = Tweens::MoveX(object, 4.f, 1.f).OnComplete([&] { ++completions; });
  Step(0.1f);
  // Passing true sets the end value and runs the completion callback within this call; no further
  // frame is needed.
  tween.Kill(true);
  EXPECT_EQ(object.Position().x, 4.f);
  EXPECT_EQ(completions, 1);
  EXPECT_FALSE(tween.IsActive());

  // A sequence completed early still runs every callback it had left.
  int callbacks = 0;
  auto sequence = Tweens::NewSequence();
  sequence.AppendInterval(1.f).AppendCallback([&] { ++callbacks; }).AppendInterval(1.f).AppendCallback([&] {
    ++callbacks;
  });
  // Nothing has been stepped yet, so this call alone has to pass both intervals and run the
  // callbacks at 1 s and 2 s.
  sequence.Complete();
  EXPECT_EQ(callbacks, 2);
}

TEST_F(TweenLifecycleTest, AThrowingCallbackIsLoggedAndTheGameGoesOn) {
  support::ExpectLog(engine::LogLevel::Error, "Exception in tween completion callback: dollar package refused");
  support::ExpectLog(engine::LogLevel::Error, "Exception in sequence callback: ");
  engine::Transform& object = NewObject();
  engine::Transform& other = NewObject();
  int later = 0;
  Tweens::MoveX(object, 1.f, 0.1f).OnComplete([] { throw std::runtime_error("dollar package refused"); });
  Tweens::MoveX(other, 1.f, 0.1f).OnComplete([&] { ++later; });
  // Both tweens end in this frame. The exception from one completion must not keep the other from
  // running its own.
  Step(0.2f);
  EXPECT_TRUE(Logs().HasContaining(LogLevel::Error, "dollar package refused"));
  EXPECT_EQ(later, 1);
  EXPECT_EQ(object.Position().x, 1.f);

  auto sequence = Tweens::NewSequence();
  // The same rule within one sequence: the callback after the throwing one still runs, and each
  // exception is logged once, which makes two errors in total.
  sequence.AppendCallback([] { throw std::logic_error(""); }).AppendCallback([&] { ++later; });
  Step(0.1f);
  EXPECT_EQ(later, 2);
  EXPECT_EQ(Logs().Count(LogLevel::Error), 2);
}

TEST_F(TweenLifecycleTest, AThrowingSetterEndsItsTween) {
  support::ExpectLog(engine::LogLevel::Error, "Exception in tween setter: setter broke");
  int calls = 0;
  int kills = 0;
  // A tween made from a getter and a setter; the setter throws the first time it is given a value.
  Tweens::To<float>([] { return 0.f; },
                    [&](float) {
                      ++calls;
                      throw std::runtime_error("setter broke");
                    },
                    1.f, 1.f)
      .OnKill([&] { ++kills; });
  Step(0.1f);
  // The second frame shows that the setter is not tried again: one call, one kill, and no active
  // tween left.
  Step(0.1f);
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(kills, 1);
  EXPECT_TRUE(Logs().HasContaining(LogLevel::Error, "setter broke"));
  EXPECT_EQ(Tweens().ActiveCount(), 0);
}

TEST_F(TweenLifecycleTest, DestroyingTheTargetObjectKillsItsTweensAndSequences) {
  engine::GameObject& token = engine::GameObject::Create("Token");
  engine::GameObject& label = engine::GameObject::Create("Label");
  int completions = 0;
  int kills = 0;
  auto move = Tweens::Move(token.GetTransform(), {1, 1, 1}, 1.f).OnComplete([&] { ++completions; }).OnKill([&] {
    ++kills;
  });
  auto sequence = Tweens::NewSequence();
  sequence.Append(Tweens::Scale(label.GetTransform(), 2.f, 1.f)).AppendCallback([&] { ++completions; });
  float fade = 0.f;
  // This tween just knows two functions, so SetLink is what ties its life to the label.
  Tweens::To<float>([&] { return fade; }, [&](float value) { fade = value; }, 1.f, 1.f).SetLink(label);
  Step(0.1f);

  // The two ways of destroying differ in time: Destroy takes effect at the end of a frame,
  // DestroyImmediate at once. Both must end the tweens on the object without running completions.
  engine::GameObject::Destroy(token);
  engine::GameObject::DestroyImmediate(label);
  Step(0.1f);  // the token goes at the end of this frame
  // Long enough for each tween to have finished if it were still alive, so the zero completions
  // and the unfinished fade prove that they stopped.
  Step(2.f);
  EXPECT_EQ(completions, 0);
  EXPECT_EQ(kills, 1);
  EXPECT_FALSE(move.IsActive());
  EXPECT_FALSE(sequence.IsActive());
  EXPECT_EQ(Tweens().ActiveCount(), 0);
  EXPECT_LT(fade, 1.f);
}

TEST_F(TweenLifecycleTest, SetterTweensDriveFloatsAndColours) {
  engine::Color color{1, 1, 1, 1};
  float fill = 0.f;
  Tweens::To<engine::Color>([&] { return color; }, [&](engine::Color value) { color = value; },
                            engine::Color{0.5f, 0.f, 1.f, 0.f}, 1.f)
      .SetEase(Ease::Linear);
  Tweens::Float(0.f, 1.f, 2.f, [&](float value) { fill = value; }).SetEase(Ease::Linear);
  // The colour is half way after 0.5 of 1 s: red goes from 1 to 0.5 and shows 0.75, green and
  // alpha go from 1 to 0 and show 0.5. The float takes 2 s, so it has reached a quarter.
  Step(0.5f);
  EXPECT_NEAR(color.r, 0.75f, 1e-5f);
  EXPECT_NEAR(color.g, 0.5f, 1e-5f);
  EXPECT_NEAR(color.a, 0.5f, 1e-5f);
  EXPECT_NEAR(fill, 0.25f, 1e-5f);
}

TEST_F(TweenLifecycleTest, DelayedCallAndPause) {
  int calls = 0;
  auto call = Tweens::DelayedCall(0.8f, [&] { ++calls; });
  Step(0.5f);
  call.Pause();
  Step(1.f);
  EXPECT_EQ(calls, 0);
  call.Play();
  // The paused second does not count: 0.5 + 0.31 = 0.81 s, just past the 0.8 s of the call.
  Step(0.31f);
  EXPECT_EQ(calls, 1);
}

TEST_F(TweenLifecycleTest, HandlesOfEndedTweensStayInertWhenTheirSlotIsReused) {
  engine::Transform& object = NewObject();
  auto first = Tweens::MoveX(object, 1.f, 0.1f);
  Step(0.2f);
  EXPECT_FALSE(first.IsActive());
  int completions = 0;
  auto second = Tweens::MoveX(object, 5.f, 1.f).OnComplete([&] { ++completions; });
  first.Kill();  // must not reach the tween now living in the same slot
  // Setters on an ended handle must do nothing as well. If this one reached the second tween, its
  // completion would fail the test.
  first.SetEase(Ease::InBack).OnComplete([] { FAIL(); });
  EXPECT_TRUE(second.IsActive());
  Step(1.1f);
  EXPECT_EQ(completions, 1);
  EXPECT_EQ(object.Position().x, 5.f);
}

TEST_F(TweenLifecycleTest, ThePoolStopsGrowingOnceWarm) {
  engine::Transform& object = NewObject();
  auto burst = [&] {
    for (int i = 0; i < 20; ++i) Tweens::MoveX(object, static_cast<float>(i), 0.05f);
    auto sequence = Tweens::NewSequence();
    sequence.Append(Tweens::Scale(object, 2.f, 0.05f)).AppendCallback([] {});
    // Longer than the 0.05 s of the tweens, so each burst has ended and its slots are free before
    // the next one begins.
    Step(0.1f);
  };
  burst();
  // Measured after one full burst, so the later ones, which need the same number of tweens at
  // once, can be served from freed slots.
  const int warm = Tweens().PoolSize();
  for (int i = 0; i < 10; ++i) burst();
  EXPECT_EQ(Tweens().PoolSize(), warm);
}

TEST_F(TweenLifecycleTest, CallbacksMayStartAndKillTweens) {
  engine::Transform& object = NewObject();
  int blinks = 0;
  // A std::function, so that the lambda can call itself by name. It is captured by reference and
  // therefore has to outlive the tweens it starts.
  std::function<void(int)> blink = [&](int remaining) {
    if (remaining <= 0) return;
    // From the second round on this runs inside the completion callback of a tween on the same
    // object, so killing by target must cope with a tween that is just ending.
    Tweens::Kill(&object);
    // The count is copied because the parameter is gone by the time the callback runs; the other
    // captures live in the test body.
    Tweens::MoveX(object, 1.f, 0.1f).OnComplete([&, remaining] {
      ++blinks;
      blink(remaining - 1);
    });
  };
  blink(3);
  for (int i = 0; i < 10; ++i) Step(0.1f);
  EXPECT_EQ(blinks, 3);
}

TEST_F(TweenLifecycleTest, AManagerServesOnlyItsOwnRuntime) {
  auto tween = Tweens::MoveX(NewObject(), 1.f, 10.f);
  ResetRuntime();  // the old runtime's objects and the tweens on them are gone
  EXPECT_FALSE(tween.IsActive());
  EXPECT_FALSE(engine::TweenManager::HasCurrent());
  // Objects can still be made after the reset, but with no current manager a new tween is refused
  // with an exception and not handed to the old one.
  EXPECT_THROW(Tweens::MoveX(NewObject(), 1.f, 0.1f), std::logic_error);
}

}  // namespace
}  // namespace tween_test
