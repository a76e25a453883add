/*
 * Checks how frame lengths become game time, fixed steps and a carried remainder. The first tests
 * drive a bare engine::Time through BeginFrame, which returns the number of fixed steps the frame
 * owes. The later ones go through the runtime and its scheduler, to see that systems, streams and
 * the UTC clock follow the same time. Scale must be set before BeginFrame for a frame to use it.
 */
#include "engine/core/time.h"

#include <gtest/gtest.h>

#include <limits>
#include <vector>

#include "support/runtime_fixture.h"
#include "support/log_expectations.h"

namespace {

// One run of frames and what is left after the last. For {0.05, 0.03} the first frame owes two
// steps and carries 0.01; the second brings that to 0.04, which is two steps and nothing carried.
struct FixedStepCase {
  std::vector<float> frames;
  int stepsInLastFrame;
  double carried;
};

class FixedStepTest : public ::testing::TestWithParam<FixedStepCase> {};

TEST_P(FixedStepTest, RunsTheOwedStepsAndCarriesTheRest) {
  engine::Time time;
  int steps = 0;
  // Overwrites the count on each pass, so only the last frame's steps are compared, while the
  // remainder builds up inside time.
  for (float frame : GetParam().frames) steps = time.BeginFrame(frame);
  EXPECT_EQ(steps, GetParam().stepsInLastFrame);
  EXPECT_NEAR(time.FixedStepRemainder(), GetParam().carried, 1e-6);
}

// Negative and NaN frame lengths count as frames of zero length: no steps, and the remainder stays
// a usable number.
INSTANTIATE_TEST_SUITE_P(Frames, FixedStepTest,
                         ::testing::Values(FixedStepCase{{0.05f}, 2, 0.01},       //
                                           FixedStepCase{{0.02f}, 1, 0.0},        //
                                           FixedStepCase{{0.01f}, 0, 0.01},       //
                                           FixedStepCase{{0.01f, 0.01f}, 1, 0.0}, //
                                           FixedStepCase{{0.05f, 0.03f}, 2, 0.0}, //
                                           FixedStepCase{{0.f}, 0, 0.0},          //
                                           FixedStepCase{{-1.f}, 0, 0.0},         //
                                           FixedStepCase{{std::numeric_limits<float>::quiet_NaN()}, 0, 0.0}));

TEST(TimeTest, FramesOfExactlyOneStepNeverSkipOne) {
  // 0.02f is slightly below 0.02; without tolerance a frame would now and then run no fixed step.
  engine::Time time;
  for (int i = 0; i < 10000; ++i) ASSERT_EQ(time.BeginFrame(0.02f), 1) << "frame " << i;
}

TEST(TimeTest, ScaleAppliesToGameTimeAndTheFixedStep) {
  engine::Time time;
  time.SetTimeScale(2.f);
  // The scaled frame is 0.04 s and the step length stays 0.02 s, so a higher scale means more
  // steps, not longer ones.
  EXPECT_EQ(time.BeginFrame(0.02f), 2);
  EXPECT_FLOAT_EQ(time.DeltaTime(), 0.04f);
  EXPECT_FLOAT_EQ(time.UnscaledDeltaTime(), 0.02f);
  EXPECT_NEAR(time.TimeSinceStart(), 0.04, 1e-7);
  EXPECT_NEAR(time.UnscaledTimeSinceStart(), 0.02, 1e-7);
  EXPECT_EQ(time.FrameCount(), 1);
}

TEST(TimeTest, RefusesNegativeOrNonFiniteScale) {
  support::ExpectLog(engine::LogLevel::Warning, "Time scale must be a finite value of zero or more; ignored ");
  // Has to exist before the refused calls so that it can count their warnings.
  support::LogCapture logs;
  engine::Time time;
  time.SetTimeScale(0.5f);
  time.SetTimeScale(-1.f);
  time.SetTimeScale(std::numeric_limits<float>::infinity());
  // A refused value leaves the last accepted scale in place and does not go back to 1.
  EXPECT_FLOAT_EQ(time.TimeScale(), 0.5f);
  EXPECT_EQ(logs.Count(engine::LogLevel::Warning), 2);
}

class RuntimeTimeTest : public support::RuntimeFixture {};

TEST_F(RuntimeTimeTest, OneSecondOfFramesRunsFiftyFixedSteps) {
  int fixedSteps = 0;
  auto counter = GetScheduler().EveryFixedUpdate().Subscribe([&] { ++fixedSteps; });
  Advance(1.f);
  EXPECT_EQ(fixedSteps, 50);
  EXPECT_EQ(GetRuntime().GetTime().FrameCount(), 60);
  EXPECT_NEAR(GetRuntime().GetTime().TimeSinceStart(), 1.0, 1e-5);
}

TEST_F(RuntimeTimeTest, RunSecondsEndsWithAShorterFrame) {
  // Runs frames of 0.02, 0.02 and 0.01: the last is cut so that the total is exactly the time
  // asked for.
  GetRuntime().RunSeconds(0.05f, 0.02f);
  EXPECT_EQ(GetRuntime().GetTime().FrameCount(), 3);
  EXPECT_NEAR(GetRuntime().GetTime().TimeSinceStart(), 0.05, 1e-6);
  EXPECT_NEAR(GetRuntime().GetTime().DeltaTime(), 0.01, 1e-6);
}

TEST_F(RuntimeTimeTest, AdvanceMovesTheUtcClockWithTheFrames) {
  Advance(2.5f);
  EXPECT_NEAR(Clock().NowSeconds(), StartUtcSeconds + 2.5, 1e-4);
  // Compares addresses: code that asks the engine for the UTC clock gets the very clock that
  // Advance moves.
  EXPECT_EQ(&engine::UtcClock(), &Clock());
}

TEST_F(RuntimeTimeTest, FixedStepSystemsGetTheFixedDelta) {
  struct Probe : engine::ISystem {
    std::vector<float> fixed;
    std::vector<float> frame;
    bool sawFixedFlag = false;
    float deltaInFixedStep = 0.f;
    engine::Time* time = nullptr;
    void FixedUpdate(float dt) override {
      fixed.push_back(dt);
      sawFixedFlag = time->InFixedStep();
      // Read inside the step on purpose: DeltaTime gives the fixed step here and the frame's own
      // length again after the step.
      deltaInFixedStep = time->DeltaTime();
    }
    void Update(float dt) override { frame.push_back(dt); }
  } probe;
  // Must be set before Step, because FixedUpdate follows the pointer.
  probe.time = &GetRuntime().GetTime();
  GetRuntime().AddSystem(&probe);
  // Owes two steps of 0.02 and carries 0.01, while Update still gets the whole 0.05 once.
  GetRuntime().Step(0.05f);
  GetRuntime().RemoveSystem(&probe);
  EXPECT_EQ(probe.fixed, (std::vector<float>{0.02f, 0.02f}));
  EXPECT_EQ(probe.frame, (std::vector<float>{0.05f}));
  EXPECT_TRUE(probe.sawFixedFlag);
  EXPECT_FLOAT_EQ(probe.deltaInFixedStep, engine::Time::FixedDeltaTime);
  EXPECT_FLOAT_EQ(GetRuntime().GetTime().DeltaTime(), 0.05f);
  EXPECT_FALSE(GetRuntime().GetTime().InFixedStep());
}

}  // namespace
