#include "engine/audio/soft_limiter.h"

#include <algorithm>
#include <cmath>

namespace engine {

SoftLimiter::SoftLimiter(float ceiling, float releaseSeconds, int sampleRate)
    : _ceiling(std::clamp(ceiling, 0.01f, 1.f)),
      _releaseCoefficient(std::exp(-1.f / (std::max(releaseSeconds, 0.001f) * static_cast<float>(sampleRate)))) {}

namespace {
// A gain this close to 1 is 1 (the difference is a hundredth of a decibel). The release cannot get there
// by itself: near 1 its step per sample falls below a float's resolution and the gain stalls around
// 0.9998, which would keep every quiet block on the per-sample path for ever after one loud moment.
constexpr float UnityGainSnap = 0.999f;
}  // namespace

void SoftLimiter::Process(float* interleavedStereo, int frames) noexcept {
  float gain = _gain;
  if (gain >= UnityGainSnap) {
    // The common case: nothing held down. One pass finds the block's peak (and anything not finite, whose
    // comparison fails); a block under the ceiling then passes untouched.
    float peak = 0.f;
    bool finite = true;
    for (int i = 0; i < 2 * frames; ++i) {
      const float magnitude = std::fabs(interleavedStereo[i]);
      finite = finite && magnitude <= 3.4e38f;
      peak = std::max(peak, magnitude);
    }
    if (finite && peak <= _ceiling) {
      _gain = 1.f;
      return;
    }
  }
  for (int i = 0; i < frames; ++i) {
    float& left = interleavedStereo[2 * i];
    float& right = interleavedStereo[2 * i + 1];
    if (!std::isfinite(left)) left = 0.f;
    if (!std::isfinite(right)) right = 0.f;
    const float peak = std::max(std::fabs(left), std::fabs(right));
    const float wanted = peak > _ceiling ? _ceiling / peak : 1.f;
    // Instant attack, exponential release back towards the wanted gain.
    gain = wanted < gain ? wanted : wanted + (gain - wanted) * _releaseCoefficient;
    left *= gain;
    right *= gain;
  }
  _gain = gain >= UnityGainSnap ? 1.f : gain;
}

}  // namespace engine
