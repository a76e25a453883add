#pragma once

namespace engine {

// Keeps the final mix under a ceiling when many sounds pile up. The gain drops at once when a frame would
// go over (so nothing ever clips) and recovers smoothly, which sounds far better than chopping peaks.
// Samples that are not finite are replaced by silence: one bad clip must never reach the speakers.
// Works on interleaved stereo; never allocates.
class SoftLimiter {
 public:
  static constexpr float DefaultCeiling = 0.891f;  // -1 dBFS
  static constexpr float DefaultReleaseSeconds = 0.12f;

  explicit SoftLimiter(float ceiling = DefaultCeiling, float releaseSeconds = DefaultReleaseSeconds,
                       int sampleRate = 48000);

  void Process(float* interleavedStereo, int frames) noexcept;
  float Ceiling() const { return _ceiling; }
  // 1 while the mix is under the ceiling; lower while the limiter is holding it down.
  float CurrentGain() const { return _gain; }
  void Reset() { _gain = 1.f; }

 private:
  float _ceiling;
  float _releaseCoefficient;
  float _gain = 1.f;
};

}  // namespace engine
