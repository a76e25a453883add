#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/runtime.h"

namespace engine {

class AudioEngine;

// The headless backend's speaker: each frame it pulls as many samples from the engine as the frame lasted
// and measures them, so tests (and bots) can tell what would have been heard. Optionally it keeps the
// samples. Add it to the runtime as a system, or drive it with Advance()/Render().
class NullAudioOutput : public ISystem {
 public:
  static constexpr int BlockFrames = 1024;

  explicit NullAudioOutput(AudioEngine& engine);

  void Update(float deltaSeconds) override { Advance(deltaSeconds); }

  // Renders `seconds` worth of frames; fractions of a frame carry over to the next call.
  void Advance(float seconds);
  // Renders exactly `frames` frames, in blocks. Never allocates (a capture reserves its room up front).
  void Render(std::int64_t frames);

  // Levels of what the last Advance/Render produced (0 when it produced nothing).
  float LastPeak() const { return _lastPeak; }
  float LastRms() const { return _lastRms; }
  // Highest peak since the last ResetMeters().
  float PeakSinceReset() const { return _peakSinceReset; }
  // Frames since the last ResetMeters() with any sample above the audible threshold (-80 dBFS).
  std::int64_t AudibleFramesSinceReset() const { return _audibleFrames; }
  void ResetMeters();

  std::int64_t FramesRendered() const { return _framesRendered; }

  // Not listening, the output only moves the sounds on in time (AudioEngine::Advance): no samples, no
  // meters. For runs nobody hears; a test that checks what is heard keeps it on (the default).
  void SetListening(bool listening) { _listening = listening; }
  bool IsListening() const { return _listening; }

  // Keeps up to `maxFrames` frames of output from now on (interleaved stereo), for inspection.
  void StartCapture(std::int64_t maxFrames);
  void StopCapture() { _capturing = false; }
  const std::vector<float>& Captured() const { return _captured; }

 private:
  AudioEngine& _engine;
  std::vector<float> _block;
  double _pendingFrames = 0.0;
  std::int64_t _framesRendered = 0;
  float _lastPeak = 0.f;
  float _lastRms = 0.f;
  float _peakSinceReset = 0.f;
  std::int64_t _audibleFrames = 0;
  bool _capturing = false;
  bool _listening = true;
  std::size_t _captureLimit = 0;
  std::vector<float> _captured;
};

}  // namespace engine
