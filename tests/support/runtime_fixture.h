#pragma once

#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "engine/core/runtime.h"
#include "engine/core/utc_clock.h"
#include "log_capture.h"
#include "temp_dir.h"

namespace support {

// A gtest fixture with a fresh engine Runtime per test: data directory in a temporary folder (removed
// afterwards), a ManualUtcClock installed as the engine's UTC clock (starting at StartUtcSeconds), and a
// LogCapture of everything logged during the test.
//
//   class MyTest : public support::RuntimeFixture {};
//   TEST_F(MyTest, ...) { Advance(2.f); EXPECT_TRUE(Logs().Has(engine::LogLevel::Info, "...")); }
//
// Advance() and StepFrames() move the frame loop and the UTC clock together, as real time would.
// The runtime (and with it every scene object, whose OnDestroy hooks run) ends in TearDown, before the
// derived fixture's members go; a derived TearDown must call RuntimeFixture::TearDown().
class RuntimeFixture : public ::testing::Test {
 public:
  static constexpr float FrameSeconds = 1.f / 60;
  static constexpr double StartUtcSeconds = 1'700'000'000.0;  // 2023-11-14 22:13:20 UTC

 protected:
  RuntimeFixture();
  ~RuntimeFixture() override;
  void TearDown() override;

  engine::Runtime& GetRuntime() { return *_runtime; }
  engine::Scheduler& GetScheduler() { return _runtime->GetScheduler(); }
  engine::Application& GetApplication() { return _runtime->GetApplication(); }
  engine::ManualUtcClock& Clock() { return _clock; }
  LogCapture& Logs() { return _logs; }
  const std::string& DataDir() const { return _dataDir.Path(); }

  // Frames of 1/60 s (the last one shorter if needed) until `seconds` have passed; the UTC clock moves
  // with each frame, before the frame runs.
  void Advance(float seconds);
  void StepFrames(int frames, float frameSeconds = FrameSeconds);

  // Ends the current runtime (its objects' OnDestroy run) and starts a new one; an empty dataDir in the
  // options means this test's temporary directory.
  void ResetRuntime(engine::RuntimeOptions options = {});

 private:
  TempDir _dataDir;
  engine::ManualUtcClock _clock{StartUtcSeconds};
  LogCapture _logs;
  std::unique_ptr<engine::Runtime> _runtime;
};

}  // namespace support
