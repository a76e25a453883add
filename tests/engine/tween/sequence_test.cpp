/*
 * Plays sequences of tweens, intervals and callbacks frame by frame and checks what happened and
 * when. Callbacks append names to a shared event list, so the order of that list is the order of
 * the timeline, while the transforms show the values reached. The tests also cover looping,
 * killing from within a callback, and the rule that a sequence is built before it starts and then
 * alone drives its elements.
 */
#include <string>
#include <vector>

#include "tween_fixture.h"
#include "support/log_expectations.h"

namespace tween_test {
namespace {

using engine::Ease;
using engine::Tweens;
using ::testing::ElementsAre;

class SequenceTest : public TweenFixture {
 protected:
  // Steps in frames of 10 ms until `untilSeconds` of the test have passed.
  void RunUntil(float untilSeconds) {
    // The small slack absorbs the rounding error of adding 0.01 again and again; without it a
    // target such as 0.21 could cost one extra frame. Time passed by calling Step directly is not
    // counted in _now.
    while (_now < untilSeconds - 1e-4f) {
      Step(0.01f);
      _now += 0.01f;
    }
  }
  // The name is copied into the callback, but the event list is reached through the fixture, so
  // the callback must not run after the fixture is gone.
  std::function<void()> Record(std::string name) {
    return [this, name] { events.push_back(name); };
  }
  std::vector<std::string> events;

 private:
  float _now = 0.f;
};

TEST_F(SequenceTest, AppendJoinIntervalAndCallbacksPlayInTimelineOrder) {
  engine::Transform& label = NewObject("Label");
  engine::Transform& icon = NewObject("Icon");
  label.SetLocalScale(glm::vec3(0));
  icon.SetPosition({10, 0, 0});

  auto sequence = Tweens::NewSequence();
  // OnComplete is called on the inner tween before it is handed over, so "grown" marks the end of
  // this element and not of the sequence.
  sequence.Append(Tweens::Scale(label, 1.f, 0.2f).OnComplete(Record("grown")))
      .Join(Tweens::MoveY(label, 3.f, 0.2f))
      .AppendInterval(1.f / 3)
      .Append(Tweens::Move(label, icon.Position(), 0.2f).OnComplete(Record("arrived")))
      .Join(Tweens::Scale(label, 0.f, 0.2f))
      .AppendCallback(Record("callback"))
      .Append(Tweens::Scale(icon, 1.1f, 1.f / 15))
      .Append(Tweens::Scale(icon, 1.f, 1.f / 15));
  sequence.OnComplete(Record("done"));
  // Joined tweens run beside the element before them and add no length here: 0.2 + 0.333 + 0.2 +
  // 0.133 is about 0.867 s.
  EXPECT_NEAR(sequence.Duration(), 0.2f + 1.f / 3 + 0.2f + 2.f / 15, 1e-5f);

  RunUntil(0.19f);
  EXPECT_TRUE(events.empty());
  RunUntil(0.21f);
  EXPECT_THAT(events, ElementsAre("grown"));
  RunUntil(0.3f);
  EXPECT_EQ(label.LocalScale(), glm::vec3(1));
  ExpectNear(label.Position(), {0, 3, 0});
  // The second move starts at 0.533 and ends at 0.733, so 0.72 lies just before its end and 0.74
  // just after it. The callback appended behind it fires at that same moment.
  RunUntil(0.72f);
  EXPECT_THAT(events, ElementsAre("grown"));
  RunUntil(0.74f);
  EXPECT_THAT(events, ElementsAre("grown", "arrived", "callback"));
  EXPECT_EQ(label.Position(), glm::vec3(10, 0, 0));
  // The icon grows until 0.8 and shrinks until 0.867. At 0.86 it is still slightly above 1, which
  // shows the last element has not ended yet.
  RunUntil(0.86f);
  EXPECT_GT(icon.LocalScale().x, 1.f);
  RunUntil(0.88f);
  EXPECT_THAT(events, ElementsAre("grown", "arrived", "callback", "done"));
  EXPECT_EQ(icon.LocalScale(), glm::vec3(1));
  EXPECT_FALSE(sequence.IsActive());
}

TEST_F(SequenceTest, LaterElementsStartFromWhereEarlierOnesLeftTheTarget) {
  engine::Transform& strip = NewObject();
  strip.SetLocalPosition({0, 300, 0});
  auto sequence = Tweens::NewSequence();
  sequence.Append(Tweens::LocalMoveY(strip, -50.f, 0.1f).SetEase(Ease::Linear))
      .AppendCallback([&] { strip.SetLocalPosition({0, 350, 0}); })
      .Append(Tweens::LocalMoveY(strip, 100.f, 0.2f).SetEase(Ease::Linear));
  // The first frame covers the first move and the second frame half of the last one: 350 + 0.5 *
  // (100 - 350) = 225. A start at 300 would give 200, and one at -50 would give 25.
  Step(0.1f);
  Step(0.1f);
  // The second move started from the 350 the callback set, not from 300 or -50.
  EXPECT_NEAR(strip.LocalPosition().y, 225.f, 1e-3f);
}

TEST_F(SequenceTest, OneLongFrameRunsEveryStepInOrder) {
  engine::Transform& object = NewObject();
  auto sequence = Tweens::NewSequence();
  sequence.AppendCallback(Record("start"))
      .Append(Tweens::MoveX(object, 1.f, 0.5f).OnComplete(Record("first")))
      .AppendCallback(Record("middle"))
      .Append(Tweens::MoveX(object, 2.f, 0.5f).OnComplete(Record("second")))
      .InsertCallback(0.25f, Record("inserted"));
  // The sequence lasts 1 s, so one frame passes its whole length. "inserted" was added last but
  // sits at 0.25 s, inside the first move, and must therefore run before "first".
  Step(5.f);
  EXPECT_THAT(events, ElementsAre("start", "inserted", "first", "middle", "second"));
  EXPECT_EQ(object.Position().x, 2.f);
}

TEST_F(SequenceTest, RestartLoopsReplayCallbacksAndRewindTargets) {
  engine::Transform& glow = NewObject();
  int blinks = 0;
  auto sequence = Tweens::NewSequence();
  sequence.Append(Tweens::MoveX(glow, 1.f, 0.1f).SetEase(Ease::Linear))
      .Append(Tweens::MoveX(glow, 0.5f, 0.1f).SetEase(Ease::Linear))
      .AppendCallback([&] { ++blinks; })
      .SetLoops(3);
  Step(0.25f);  // a quarter into the second cycle: rewound to 0, then half way up
  EXPECT_NEAR(glow.Position().x, 0.5f, 1e-4f);
  EXPECT_EQ(blinks, 1);
  // The total of 1.25 s is well past three cycles of 0.2 s. The callback has run once per cycle,
  // and the target rests where the second move ends.
  Step(1.f);
  EXPECT_EQ(blinks, 3);
  EXPECT_NEAR(glow.Position().x, 0.5f, 1e-4f);
  EXPECT_FALSE(sequence.IsActive());
}

TEST_F(SequenceTest, YoyoSequencePlaysItsElementsBackwards) {
  engine::Transform& object = NewObject();
  auto sequence = Tweens::NewSequence();
  sequence.Append(Tweens::MoveX(object, 1.f, 0.5f).SetEase(Ease::Linear))
      .Append(Tweens::MoveX(object, 3.f, 0.5f).SetEase(Ease::Linear))
      .SetLoops(2, engine::LoopType::Yoyo);
  // One cycle lasts 1 s, so 1.25 s is read as 0.75 s of forward time: half way through the second
  // move, between 1 and 3. At 1.75 s it is 0.25 s, half way through the first move.
  Step(1.25f);
  EXPECT_NEAR(object.Position().x, 2.f, 1e-4f);
  Step(0.5f);
  EXPECT_NEAR(object.Position().x, 0.5f, 1e-4f);
  Step(0.25f);
  EXPECT_NEAR(object.Position().x, 0.f, 1e-4f);
}

TEST_F(SequenceTest, KillingFromInsideACallbackStopsTheRest) {
  engine::Transform& object = NewObject();
  auto sequence = Tweens::NewSequence();
  sequence.Append(Tweens::MoveX(object, 1.f, 0.1f))
      .AppendCallback([&] { sequence.Kill(); })
      .AppendCallback(Record("never"))
      .Append(Tweens::MoveX(object, 5.f, 0.1f));
  int kills = 0;
  sequence.OnKill([&] { ++kills; });
  Step(1.f);
  EXPECT_TRUE(events.empty());
  // The first move ended before the callback that kills, so its end value stays, while the move to
  // 5 never starts although the frame was long enough for it.
  EXPECT_EQ(object.Position().x, 1.f);
  EXPECT_EQ(kills, 1);
  EXPECT_FALSE(sequence.IsActive());
}

TEST_F(SequenceTest, ElementsCannotBeAddedOncePlayingNorTakenFromAnother) {
  support::ExpectLog(engine::LogLevel::Warning, "A tween that already plays or sits in a sequence cannot be added");
  support::ExpectLog(engine::LogLevel::Warning, "A sequence can only be built before it starts");
  // This third warning comes from the Kill at the end of the test, after the count of two has been
  // checked.
  support::ExpectLog(engine::LogLevel::Warning, "A tween inside a sequence cannot be ended on its own");
  support::LogCapture& logs = Logs();
  engine::Transform& object = NewObject();
  auto move = Tweens::MoveX(object, 1.f, 1.f);
  auto first = Tweens::NewSequence();
  first.Append(move);
  auto second = Tweens::NewSequence();
  second.Append(move);
  // The refused tween adds no length to the second sequence.
  EXPECT_NEAR(second.Duration(), 0.f, 1e-6f);
  // The first frame starts the sequence; from then on the interval is refused and the duration
  // stays at 1 s.
  Step(0.1f);
  first.AppendInterval(5.f);
  EXPECT_NEAR(first.Duration(), 1.f, 1e-6f);
  EXPECT_EQ(logs.Count(engine::LogLevel::Warning), 2);
  // An element is driven by its sequence only.
  move.Kill();
  EXPECT_TRUE(move.IsActive());
}

}  // namespace
}  // namespace tween_test
