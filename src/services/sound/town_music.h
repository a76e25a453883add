#pragma once

#include "engine/audio/audio_clip.h"

namespace Sounds {

// Each town's music, composed here and rendered by the engine's synthesiser like the effects: a short
// cheerful loop (bass, off-beat chords, a lead and a soft hat) that ends exactly where it begins, so it
// repeats without a seam. Town 0 is the first town's: bright and quick; town 1 the second's: warmer and
// a little slower. Another index plays the first town's.
class TownMusic {
 public:
  static constexpr int BarsPerLoop = 8;
  static constexpr int BeatsPerBar = 4;

  static engine::AudioClipPtr Make(int town);
  static float BeatsPerMinute(int town);
  static float LoopSeconds(int town);
};

}  // namespace Sounds
