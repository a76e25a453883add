#pragma once

#include <cstddef>

#include "engine/audio/audio_clip.h"

namespace engine {

struct AudioLevels {
  float peak = 0.f;
  float rms = 0.f;
};

// Measurements of clips for meters, tools and tests: how loud, how bright, how long it is really heard.
// These allocate; they are not for the audio thread.
class AudioAnalysis {
 public:
  static AudioLevels Levels(const float* samples, std::size_t count);
  static AudioLevels Levels(const AudioClip& clip) { return Levels(clip.Samples().data(), clip.Samples().size()); }

  // The energy-weighted mean of the spectral centroid (Hz) over 1024-frame windows of the mono mix-down:
  // high for hiss and pings, low for thumps and buzzes.
  static float SpectralCentroid(const AudioClip& clip);

  // Seconds from the start to the last frame within `belowPeakDecibels` of the clip's peak.
  static float AudibleLength(const AudioClip& clip, float belowPeakDecibels = -40.f);

  // The energy-weighted mean time (s): early for a hit that dies away, late for a swell.
  static float TemporalCentroid(const AudioClip& clip);
};

}  // namespace engine
