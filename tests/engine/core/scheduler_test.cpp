/*
 * Checks when the scheduler runs timers, intervals, frame timers and per-phase streams, and what
 * happens to them on disposal, on exceptions and when the runtime ends. The tests create work
 * through GetScheduler(), move time with Advance, Step, RunFrames or StepFrames, and then look at
 * counters or journals that the callbacks filled. Each call that schedules returns a handle that
 * owns the work, so a test keeps it in a local for as long as the callback should stay alive. The
 * last tests register systems with the runtime to pin the order of phases inside one frame.
 */
#include "engine/core/scheduler.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "support/runtime_fixture.h"
#include "support/log_expectations.h"

namespace {

using ::testing::ElementsAre;

class SchedulerTest : public support::RuntimeFixture {
 protected:
  double Now() { return GetRuntime().GetTime().TimeSinceStart(); }
};

TEST_F(SchedulerTest, TimerFiresOnceWhenItsTimeHasPassed) {
  int fired = 0;
  // The handle must stay in scope even though it is not used again: destroying it cancels the
  // timer.
  auto handle = GetScheduler().Timer(1.f, [&] { ++fired; });
  Advance(0.99f);
  EXPECT_EQ(fired, 0);
  Advance(0.01f);
  EXPECT_EQ(fired, 1);
  Advance(5.f);
  EXPECT_EQ(fired, 1);
  EXPECT_EQ(GetScheduler().PendingCount(), 0u);
}

TEST_F(SchedulerTest, TimerOfWholeSecondsFiresOnTheFrameThatReachesIt) {
  // 50 frames of 0.02f add up to a hair under 1 s in floats; that still counts as 1 s.
  int firedAtFrame = -1;
  // The first frame has count 1, so 50 is the fiftieth frame. Rounding that left the sum just
  // short of 1 s would give 51 without a tolerance.
  auto handle = GetScheduler().Timer(1.f, [&] { firedAtFrame = static_cast<int>(GetRuntime().GetTime().FrameCount()); });
  GetRuntime().RunFrames(60, 0.02f);
  EXPECT_EQ(firedAtFrame, 50);
}

TEST_F(SchedulerTest, IntervalRepeatsAndKeepsItsPhase) {
  std::vector<double> firedAt;
  // Due times are multiples of the period, not counted from the last firing. Rearming from the
  // firing at 0.3 would make the next ones 0.6 and 0.9, and only three would fit into the ten
  // frames.
  auto handle = GetScheduler().Interval(0.25f, [&] { firedAt.push_back(Now()); });
  GetRuntime().RunFrames(10, 0.1f);
  // Due at 0.25, 0.5, 0.75, 1.0: each fires on the first frame at or after it, with no drift.
  ASSERT_EQ(firedAt.size(), 4u);
  EXPECT_NEAR(firedAt[0], 0.3, 1e-6);
  EXPECT_NEAR(firedAt[1], 0.5, 1e-6);
  EXPECT_NEAR(firedAt[2], 0.8, 1e-6);
  EXPECT_NEAR(firedAt[3], 1.0, 1e-6);
}

TEST_F(SchedulerTest, IntervalCatchesUpWithinALongFrame) {
  int fired = 0;
  auto handle = GetScheduler().Interval(0.1f, [&] { ++fired; });
  // A frame of 0.35 s passes the due times 0.1, 0.2 and 0.3, hence three calls in one step. The
  // 0.05 s step then reaches 0.4 for the fourth.
  GetRuntime().Step(0.35f);
  EXPECT_EQ(fired, 3);
  GetRuntime().Step(0.05f);
  EXPECT_EQ(fired, 4);
}

TEST_F(SchedulerTest, ZeroPeriodIntervalFiresOncePerFrame) {
  int fired = 0;
  // Catching up by period cannot work with a period of zero, since the due time would not move
  // forward; one call per frame is the rule instead.
  auto handle = GetScheduler().Interval(0.f, [&] { ++fired; });
  StepFrames(3);
  EXPECT_EQ(fired, 3);
}

TEST_F(SchedulerTest, TimersDueInOneFrameFireByDueTimeThenCreationOrder) {
  std::vector<std::string> order;
  auto a = GetScheduler().Timer(0.3f, [&] { order.push_back("a"); });
  auto b = GetScheduler().Timer(0.1f, [&] { order.push_back("b"); });
  auto c = GetScheduler().Timer(0.1f, [&] { order.push_back("c"); });
  auto d = GetScheduler().Interval(0.2f, [&] { order.push_back("d"); });
  // Within 0.5 s the due times are b and c at 0.1, d at 0.2, a at 0.3 and d again at 0.4. The
  // repeat of an interval is sorted among the other timers, not run straight after its first call.
  GetRuntime().Step(0.5f);
  EXPECT_THAT(order, ElementsAre("b", "c", "d", "a", "d"));
}

TEST_F(SchedulerTest, FrameTimersFireTheGivenNumberOfFramesLater) {
  std::vector<std::string> fired;
  auto next = GetScheduler().NextFrame([&] { fired.push_back("next@" + std::to_string(GetRuntime().GetTime().FrameCount())); });
  auto third = GetScheduler().TimerFrame(3, [&] { fired.push_back("third@" + std::to_string(GetRuntime().GetTime().FrameCount())); });
  StepFrames(5);
  EXPECT_THAT(fired, ElementsAre("next@1", "third@3"));
}

TEST_F(SchedulerTest, WorkScheduledDuringAnUpdateWaitsForTheNextFrame) {
  std::vector<std::string> fired;
  // Both handles live outside the subscriber. As locals inside it they would cancel the new work
  // as soon as the lambda returned.
  engine::Disposable nextFrame;
  engine::Disposable zeroTimer;
  bool scheduled = false;
  auto every = GetScheduler().EveryUpdate().Subscribe([&] {
    // Only the first update schedules, so exactly one entry of each kind can show up in the list.
    if (scheduled) return;
    scheduled = true;
    nextFrame = GetScheduler().NextFrame([&] { fired.push_back("frame@" + std::to_string(GetRuntime().GetTime().FrameCount())); });
    zeroTimer = GetScheduler().Timer(0.f, [&] { fired.push_back("timer@" + std::to_string(GetRuntime().GetTime().FrameCount())); });
  });
  StepFrames(3);
  // EveryUpdate runs after the timers and frame timers of its frame, so work created in frame 1 is
  // first looked at in frame 2. There the timer goes first although it was created second.
  EXPECT_THAT(fired, ElementsAre("timer@2", "frame@2"));
}

TEST_F(SchedulerTest, DisposingBeforeFiringCancels) {
  int timerFired = 0;
  int intervalFired = 0;
  int frameFired = 0;
  auto timer = GetScheduler().Timer(0.5f, [&] { ++timerFired; });
  auto interval = GetScheduler().Interval(0.2f, [&] { ++intervalFired; });
  auto frame = GetScheduler().TimerFrame(100, [&] { ++frameFired; });
  Advance(0.3f);
  EXPECT_EQ(intervalFired, 1);
  timer.Dispose();
  interval.Dispose();
  frame.Dispose();
  // The count drops at disposal itself; no frame runs between the Dispose calls and this check.
  EXPECT_EQ(GetScheduler().PendingCount(), 0u);
  Advance(2.f);
  EXPECT_EQ(timerFired, 0);
  EXPECT_EQ(intervalFired, 1);
  EXPECT_EQ(frameFired, 0);
}

TEST_F(SchedulerTest, IntervalCanStopItselfFromItsCallback) {
  int fired = 0;
  // Declared before it is assigned because the callback captures the variable by reference and
  // needs to name it. The reference is followed only when the interval fires, after the
  // assignment.
  engine::Disposable interval;
  interval = GetScheduler().Interval(0.1f, [&] {
    // Disposes the interval while its own callback is running. Without that, 1 s would hold ten
    // firings.
    if (++fired == 2) interval.Dispose();
  });
  Advance(1.f);
  EXPECT_EQ(fired, 2);
}

TEST_F(SchedulerTest, DisposingDropsTheCallbackAtOnce) {
  auto held = std::make_shared<int>(7);
  std::weak_ptr<int> watch = held;
  auto timer = GetScheduler().Timer(10.f, [held] { (void)*held; });
  // Leaves the copy captured by the callback as the only owner, so the weak pointer now tells
  // whether the scheduler still holds the callback.
  held.reset();
  EXPECT_FALSE(watch.expired());
  timer.Dispose();
  EXPECT_TRUE(watch.expired());
}

TEST_F(SchedulerTest, ThrowingCallbackIsLoggedAndTheRestRuns) {
  support::ExpectLog(engine::LogLevel::Error, "Exception in ");
  std::vector<std::string> ran;
  // Created before the good timer with the same due time, so it throws first and the good one has
  // to run after the exception.
  auto bad = GetScheduler().Timer(0.1f, [] { throw std::runtime_error("boom"); });
  auto good = GetScheduler().Timer(0.1f, [&] { ran.push_back("timer"); });
  int intervalRuns = 0;
  auto badInterval = GetScheduler().Interval(0.1f, [&] {
    ++intervalRuns;
    throw std::runtime_error("interval boom");
  });
  auto badStream = GetScheduler().EveryUpdate().Subscribe([] { throw std::logic_error("stream boom"); });
  auto goodStream = GetScheduler().EveryUpdate().Subscribe([&] { ran.push_back("update"); });

  // Advance moves in frames of 1/60 s, so this is 12 frames. The interval is due at 0.1 and 0.2,
  // and the throwing stream is subscribed ahead of the one that counts updates.
  Advance(0.2f);

  EXPECT_TRUE(Logs().Has(engine::LogLevel::Error, "Exception in timer callback: boom"));
  EXPECT_TRUE(Logs().HasContaining(engine::LogLevel::Error, "interval boom"));
  EXPECT_TRUE(Logs().HasContaining(engine::LogLevel::Error, "stream boom"));
  EXPECT_NE(std::find(ran.begin(), ran.end(), "timer"), ran.end());
  EXPECT_EQ(std::count(ran.begin(), ran.end(), "update"), 12);  // every frame of 0.2 s
  EXPECT_EQ(intervalRuns, 2);  // a throwing interval keeps its schedule
}

TEST_F(SchedulerTest, TimersRunOnScaledGameTime) {
  int fired = 0;
  auto timer = GetScheduler().Timer(1.f, [&] { ++fired; });
  // At scale 0, five seconds of frames add no game time. At scale 2, half a second adds the full
  // second the timer waits for.
  GetRuntime().GetTime().SetTimeScale(0.f);
  Advance(5.f);
  EXPECT_EQ(fired, 0);
  GetRuntime().GetTime().SetTimeScale(2.f);
  Advance(0.5f);
  EXPECT_EQ(fired, 1);
}

TEST_F(SchedulerTest, HandlesOutliveTheRuntimeSafely) {
  auto timer = GetScheduler().Timer(1.f, [] {});
  auto stream = GetScheduler().EveryUpdate().Subscribe([] {});
  // Ends the runtime while both handles are still held, so the two Dispose calls below must cope
  // with a scheduler that is gone.
  ResetRuntime();
  timer.Dispose();
  stream.Dispose();
  EXPECT_EQ(GetScheduler().PendingCount(), 0u);
}

TEST_F(SchedulerTest, ManyCancelledTimersDoNotPileUp) {
  for (int i = 0; i < 10000; ++i) {
    // The handle dies at the end of each pass and cancels its timer, so nothing is left waiting
    // for the hour to go by.
    auto timer = GetScheduler().Timer(3600.f, [] {});
  }
  EXPECT_EQ(GetScheduler().PendingCount(), 0u);
  int fired = 0;
  auto survivor = GetScheduler().Timer(0.1f, [&] { ++fired; });
  Advance(0.2f);
  EXPECT_EQ(fired, 1);
}

// Records the frame phases in the order the runtime runs them.
class PhaseSystem : public engine::ISystem {
 public:
  explicit PhaseSystem(std::vector<std::string>& journal, std::string name) : _journal(journal), _name(std::move(name)) {}
  void FixedUpdate(float) override { _journal.push_back(_name + ".FixedUpdate"); }
  void Update(float) override { _journal.push_back(_name + ".Update"); }
  void LateUpdate(float) override { _journal.push_back(_name + ".LateUpdate"); }

 private:
  // Shared by all systems of a test so that their entries interleave in one list; it must outlive
  // them.
  std::vector<std::string>& _journal;
  std::string _name;
};

TEST_F(SchedulerTest, StepRunsThePhasesInOrder) {
  std::vector<std::string> journal;
  PhaseSystem late(journal, "second");
  PhaseSystem early(journal, "first");
  // Added in the opposite order to their priorities, which shows that the lower number runs first
  // whatever the order of adding.
  GetRuntime().AddSystem(&late, 10);
  GetRuntime().AddSystem(&early, -5);
  auto fixed = GetScheduler().EveryFixedUpdate().Subscribe([&] { journal.push_back("EveryFixedUpdate"); });
  auto timer = GetScheduler().Timer(0.f, [&] { journal.push_back("Timer"); });
  auto frame = GetScheduler().NextFrame([&] { journal.push_back("TimerFrame"); });
  auto update = GetScheduler().EveryUpdate().Subscribe([&] { journal.push_back("EveryUpdate"); });
  auto lateUpdate = GetScheduler().EveryLateUpdate().Subscribe([&] { journal.push_back("EveryLateUpdate"); });

  // Exactly one fixed step long, so each phase shows up once in the journal.
  GetRuntime().Step(0.02f);

  // Systems run before the stream subscribers in the fixed and late phases, but in the update
  // phase timers, frame timers and EveryUpdate come before the systems.
  EXPECT_THAT(journal, ElementsAre("first.FixedUpdate", "second.FixedUpdate", "EveryFixedUpdate", "Timer",
                                   "TimerFrame", "EveryUpdate", "first.Update", "second.Update", "first.LateUpdate",
                                   "second.LateUpdate", "EveryLateUpdate"));
  // The runtime holds plain pointers to these locals, so they have to be removed before they go
  // out of scope.
  GetRuntime().RemoveSystem(&late);
  GetRuntime().RemoveSystem(&early);
}

TEST_F(SchedulerTest, SystemRemovedDuringAFrameStopsAtOnce) {
  std::vector<std::string> journal;
  PhaseSystem second(journal, "second");
  struct Remover : engine::ISystem {
    engine::Runtime* runtime;
    engine::ISystem* victim;
    void Update(float) override { runtime->RemoveSystem(victim); }
  } remover;
  remover.runtime = &GetRuntime();
  remover.victim = &second;
  GetRuntime().AddSystem(&remover, 0);
  GetRuntime().AddSystem(&second, 1);
  // Too short for a fixed step, so FixedUpdate cannot write to the journal. An empty journal means
  // that both Update and LateUpdate of the removed system were skipped in the very frame of its
  // removal.
  GetRuntime().Step(0.01f);
  EXPECT_THAT(journal, ElementsAre());
  GetRuntime().RemoveSystem(&remover);
}

}  // namespace
