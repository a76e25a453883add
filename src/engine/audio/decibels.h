#pragma once

#include <cmath>

namespace engine {

// Mixer volumes are attenuations in decibels, as a sound designer sets them. At or below SilentDecibels a
// volume is treated as exact silence, not as a very small gain, so "off" really is off.
inline constexpr float SilentDecibels = -80.f;
inline constexpr float MaxDecibels = 20.f;

inline float DecibelsToGain(float decibels) {
  if (!(decibels > SilentDecibels)) return 0.f;  // also catches NaN
  return std::pow(10.f, decibels / 20.f);
}

inline float GainToDecibels(float gain) {
  if (!(gain > 0.f)) return SilentDecibels;
  const float decibels = 20.f * std::log10(gain);
  return decibels < SilentDecibels ? SilentDecibels : decibels;
}

}  // namespace engine
