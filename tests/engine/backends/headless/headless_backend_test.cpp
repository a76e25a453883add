/*
 * Runs the game loop without a window and checks what ends it, what the game sees of time
 * meanwhile and what state is left afterwards. The loop tests build a backend on the fixture's
 * runtime with some limits, call Run() once and compare the outcome with the application, the
 * clock or the speaker. Watchers and timers have to be set up before Run(), because it returns
 * only when the run is over. The last test needs no runtime and follows the options from the
 * command line.
 */
#include "engine/backends/headless/headless_backend.h"

#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/audio/audio_engine.h"
#include "engine/core/utc_clock.h"
#include "support/runtime_fixture.h"

namespace {

using engine::HeadlessBackend;
using engine::HeadlessOptions;

class HeadlessBackendTest : public support::RuntimeFixture {
 protected:
  // A zero in either argument sets no limit of that kind, so Options(0, 0.0) runs until the game
  // asks to quit.
  HeadlessOptions Options(std::int64_t frames, double seconds) {
    HeadlessOptions options;
    options.frames = frames;
    options.seconds = seconds;
    return options;
  }
};

TEST_F(HeadlessBackendTest, RunsTheGivenFramesThenLosesFocus) {
  std::vector<bool> focus;
  engine::Disposable watch = GetApplication().FocusChanged().Subscribe([&](bool hasFocus) {
    focus.push_back(hasFocus);
    // The game still runs its focus-lost work inside the loop's runtime, after the last frame.
    EXPECT_EQ(GetRuntime().GetTime().FrameCount(), 30);
  });

  HeadlessBackend backend(GetRuntime(), Options(30, 0.0));
  const HeadlessBackend::RunResult result = backend.Run();

  EXPECT_EQ(result.frames, 30);
  // Thirty frames at the default step of 1/60 s make 0.5 s of game time.
  EXPECT_NEAR(result.gameSeconds, 0.5, 1e-6);
  EXPECT_FALSE(result.quitRequested);
  EXPECT_EQ(focus, (std::vector<bool>{false}));
}

TEST_F(HeadlessBackendTest, RunsExactlyTheGivenGameTimeWithAShorterLastFrame) {
  HeadlessBackend backend(GetRuntime(), Options(0, 0.26));
  const HeadlessBackend::RunResult result = backend.Run();

  EXPECT_EQ(result.frames, 16);  // 15 frames of 1/60 s and one of 0.01 s
  EXPECT_NEAR(GetRuntime().GetTime().TimeSinceStart(), 0.26, 1e-5);
}

TEST_F(HeadlessBackendTest, TheFirstLimitReachedEndsTheRun) {
  HeadlessBackend backend(GetRuntime(), Options(5, 10.0));
  EXPECT_EQ(backend.Run().frames, 5);
}

TEST_F(HeadlessBackendTest, AQuitRequestedByTheGameEndsTheRunAtTheEndOfThatFrame) {
  // 0.09 s falls between the end of frame 5 (0.083 s) and of frame 6 (0.1 s), so the timer fires
  // in frame 6, which is still completed and counted.
  engine::Disposable quitLater = GetScheduler().Timer(0.09f, [this] { GetApplication().Quit(); });
  HeadlessBackend backend(GetRuntime(), Options(0, 0.0));  // no limit: runs until asked to stop

  const HeadlessBackend::RunResult result = backend.Run();

  EXPECT_TRUE(result.quitRequested);
  EXPECT_EQ(result.frames, 6);
  EXPECT_FALSE(GetApplication().HasFocus());
}

TEST_F(HeadlessBackendTest, AQuitWithoutFocusLossEndsTheRunWithTheFocusKept) {
  int focusChanges = 0;
  engine::Disposable watch = GetApplication().FocusChanged().Subscribe([&](bool) { ++focusChanges; });
  engine::Disposable quitLater = GetScheduler().Timer(0.05f, [this] { GetApplication().QuitWithoutFocusLoss(); });
  HeadlessBackend backend(GetRuntime(), Options(0, 0.0));

  EXPECT_TRUE(backend.Run().quitRequested);
  EXPECT_TRUE(GetApplication().HasFocus());
  EXPECT_EQ(focusChanges, 0) << "nothing that listens for the loss of focus heard one";
}

TEST_F(HeadlessBackendTest, TheCalendarMovesWithGameTimeDuringAFastRunAndIsGivenBackAfter) {
  const double before = engine::UtcClock().NowSeconds();
  // Overwritten in each update, so after Run() it holds the calendar time of the last frame.
  double seenInTheLastFrame = 0.0;
  engine::Disposable probe =
      GetScheduler().EveryUpdate().Subscribe([&] { seenInTheLastFrame = engine::UtcClock().NowSeconds(); });

  HeadlessBackend backend(GetRuntime(), Options(0, 120.0));
  backend.Run();

  EXPECT_NEAR(seenInTheLastFrame - before, 120.0, 1e-3);
  // Compares addresses, not times: another clock that shows the same time would fail here.
  EXPECT_EQ(&engine::UtcClock(), &Clock()) << "the clock in use before the run is back";
  EXPECT_DOUBLE_EQ(engine::UtcClock().NowSeconds(), before);
}

TEST_F(HeadlessBackendTest, ARealTimeRunKeepsTheClockInUse) {
  HeadlessOptions options = Options(2, 0.0);
  options.realtime = true;
  // Two frames of a millisecond keep a run paced by real time short.
  options.frameSeconds = 0.001f;
  double seen = 0.0;
  engine::Disposable probe = GetScheduler().EveryUpdate().Subscribe([&] { seen = engine::UtcClock().NowSeconds(); });

  HeadlessBackend(GetRuntime(), options).Run();

  EXPECT_DOUBLE_EQ(seen, Clock().NowSeconds());
}

TEST_F(HeadlessBackendTest, PullsEachFramesSoundIntoTheSpeaker) {
  engine::AudioEngine audio;
  HeadlessBackend backend(GetRuntime(), Options(0, 0.5), &audio);
  backend.Run();

  ASSERT_NE(backend.Speaker(), nullptr);
  // Half a second of game time needs half of SampleRate in audio frames; the margin of one leaves
  // room for rounding to whole frames.
  EXPECT_NEAR(static_cast<double>(backend.Speaker()->FramesRendered()), 0.5 * engine::AudioEngine::SampleRate, 1.0);
}

TEST(HeadlessOptionsTest, TakesTheHeadlessPartOfTheCommandLine) {
  // Mixes both spellings of a value, "--frames 120" and "--seconds=2.5". The count passed to the
  // parser must match the ten entries here.
  const char* argv[] = {"tokentown", "--headless", "--data-dir", "/tmp/x", "--frames", "120",
                        "--seconds=2.5",  "--realtime", "--frame-seconds", "0.02"};
  const auto parsed = engine::ParseProgramOptions(10, argv);
  ASSERT_TRUE(parsed.Ok()) << parsed.error;
  const HeadlessOptions options = HeadlessOptions::From(parsed.options);
  EXPECT_EQ(options.frames, 120);
  EXPECT_DOUBLE_EQ(options.seconds, 2.5);
  EXPECT_TRUE(options.realtime);
  EXPECT_FLOAT_EQ(options.frameSeconds, 0.02f);

  const HeadlessOptions defaults = HeadlessOptions::From(engine::ProgramOptions{});
  EXPECT_FALSE(defaults.HasLimit());
  EXPECT_FALSE(defaults.realtime);
}

}  // namespace
