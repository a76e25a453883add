#pragma once

#include <cstdint>
#include <memory>

#include "engine/audio/null_audio_output.h"
#include "engine/backends/headless/headless_options.h"
#include "engine/core/runtime.h"
#include "engine/core/utc_clock.h"

namespace engine {

class AudioEngine;

// Runs a Runtime's frame loop without a window: for tests, bots and servers. Frames are all of the same
// length (HeadlessOptions::frameSeconds), so a run is the same every time given the same input, whether
// it goes as fast as the machine allows or paced to the wall clock.
//
// As fast as possible, the engine's UTC clock is a manual one that moves with game time (starting from
// the time of the clock in use), so what the game reads from the calendar agrees with how much it has
// played; the previous clock is back after the run. Paced to the wall clock, the clock in use stays.
//
// The run ends at the frame or time limit, or when the application asks to quit; then the application
// loses focus, as a window does when it closes, so what the game keeps on focus loss is kept (unless the
// application quit without focus loss).
class HeadlessBackend {
 public:
  struct RunResult {
    std::int64_t frames = 0;
    double gameSeconds = 0.0;
    double wallSeconds = 0.0;
    bool quitRequested = false;  // ended by the application rather than by a limit
  };

  // `audio` (optional) is mixed every frame into a NullAudioOutput, as a speaker would pull it. Neither is
  // owned; both must outlive this object.
  HeadlessBackend(Runtime& runtime, HeadlessOptions options, AudioEngine* audio = nullptr);
  ~HeadlessBackend();
  HeadlessBackend(const HeadlessBackend&) = delete;
  HeadlessBackend& operator=(const HeadlessBackend&) = delete;

  // Runs the loop to its end. May be called again for a further stretch with the same options.
  RunResult Run();

  // What the speaker heard; null without audio.
  const NullAudioOutput* Speaker() const { return _speaker.get(); }
  const HeadlessOptions& Options() const { return _options; }

 private:
  // One frame of `seconds`, with the UTC clock moved first as real time would have moved it.
  void StepFrame(float seconds);
  void RestoreClock();

  Runtime& _runtime;
  HeadlessOptions _options;
  std::unique_ptr<NullAudioOutput> _speaker;
  ManualUtcClock _gameClock;
  const IUtcClock* _installedClock = nullptr;
  // The clock that was in use before the run (the system one, or a test's), put back afterwards.
  const IUtcClock* _previousClock = nullptr;
};

}  // namespace engine
