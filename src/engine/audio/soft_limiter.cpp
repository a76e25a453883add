#include "engine/audio/soft_limiter.h"

#include <algorithm>
#include <cmath>

namespace engine {

SoftLimiter::SoftLimiter(float ceiling, float releaseSeconds, int sampleRate)
    : _ceiling(std::clamp(ceiling, 0.01f, 1.f)),
      _releaseCoefficient(std::exp(-1.f / (std::max(releaseSeconds, 0.001f) * static_cast<float>(sampleRate)))) {}

void SoftLimiter::Process(float* interleavedStereo, int frames) noexcept {
  float gain = _gain;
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
  _gain = gain;
}

}  // namespace engine
