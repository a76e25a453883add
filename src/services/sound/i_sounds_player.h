#pragma once

#include "services/sound/audio_key.h"

namespace Sounds {

// What a presenter needs of the sound effects: play one by key. `SoundsManager` implements it; tests
// hand a presenter a fake that records what it asked for.
class ISoundsPlayer {
 public:
  virtual ~ISoundsPlayer() = default;

  // `volume` 0 to 1; `loop` repeats until the source is taken back.
  virtual void PlaySound(AudioKey audioKey, float volume, bool loop) = 0;
};

}  // namespace Sounds
