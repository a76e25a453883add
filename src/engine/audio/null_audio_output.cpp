/*
 * Time is turned into whole frames, which are pulled from the engine in blocks through one fixed
 * buffer. While listening, each block is mixed, measured and perhaps captured; otherwise the
 * engine is only moved on. Advance ends in Render, so both feed the same meters and frame count.
 */
#include "engine/audio/null_audio_output.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/audio_engine.h"

namespace engine {

namespace {
constexpr float AudibleThreshold = 1e-4f;  // -80 dBFS
}

NullAudioOutput::NullAudioOutput(AudioEngine& engine)
    : _engine(engine), _block(static_cast<std::size_t>(BlockFrames) * AudioEngine::OutputChannels) {}

void NullAudioOutput::Advance(float seconds) {
  // Written as a negation so that NaN is turned away along with zero and negative times.
  if (!(seconds > 0.f)) return;
  _pendingFrames += static_cast<double>(seconds) * AudioEngine::SampleRate;
  // With 800.6 frames pending, 800 are rendered and 0.6 waits, so rounding does not add up to
  // drift.
  const auto frames = static_cast<std::int64_t>(_pendingFrames);
  _pendingFrames -= static_cast<double>(frames);
  Render(frames);
}

void NullAudioOutput::Render(std::int64_t frames) {
  if (!_listening) {
    for (std::int64_t done = 0; done < frames;) {
      const int count = static_cast<int>(std::min<std::int64_t>(BlockFrames, frames - done));
      _engine.Advance(count);
      done += count;
    }
    _framesRendered += std::max<std::int64_t>(frames, 0);
    // Only the last levels go to zero here; the peak and audible count since the reset keep their
    // values.
    _lastPeak = 0.f;
    _lastRms = 0.f;
    return;
  }
  float peak = 0.f;
  double sumOfSquares = 0.0;
  const std::int64_t total = std::max<std::int64_t>(frames, 0);
  for (std::int64_t done = 0; done < total;) {
    const int count = static_cast<int>(std::min<std::int64_t>(BlockFrames, total - done));
    // Most frames of a headless run are silent: nothing to measure then.
    const bool mixed = _engine.Mix(_block.data(), count);
    for (int i = 0; mixed && i < count; ++i) {
      const float left = _block[static_cast<std::size_t>(2 * i)];
      const float right = _block[static_cast<std::size_t>(2 * i + 1)];
      const float framePeak = std::max(std::fabs(left), std::fabs(right));
      peak = std::max(peak, framePeak);
      sumOfSquares += static_cast<double>(left) * left + static_cast<double>(right) * right;
      if (framePeak > AudibleThreshold) ++_audibleFrames;
    }
    if (_capturing) {
      // At most `room` samples are ever taken, so the captured size cannot pass the limit and this
      // subtraction cannot wrap.
      const std::size_t room = _captureLimit - _captured.size();
      const std::size_t take = std::min(room, static_cast<std::size_t>(count) * AudioEngine::OutputChannels);
      _captured.insert(_captured.end(), _block.begin(), _block.begin() + static_cast<std::ptrdiff_t>(take));
    }
    done += count;
  }
  _framesRendered += total;
  _lastPeak = peak;
  // Two samples per frame, silent blocks included: a steady 0.5 in both channels for half the
  // frames gives about 0.354.
  _lastRms = total > 0 ? static_cast<float>(std::sqrt(sumOfSquares / (2.0 * static_cast<double>(total)))) : 0.f;
  _peakSinceReset = std::max(_peakSinceReset, peak);
}

void NullAudioOutput::ResetMeters() {
  _peakSinceReset = 0.f;
  _audibleFrames = 0;
}

void NullAudioOutput::StartCapture(std::int64_t maxFrames) {
  _captured.clear();
  _captureLimit = static_cast<std::size_t>(std::max<std::int64_t>(maxFrames, 0)) * AudioEngine::OutputChannels;
  _captured.reserve(_captureLimit);
  _capturing = true;
}

}  // namespace engine
