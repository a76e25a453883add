#pragma once

#include "services/sound/audio_key.h"

namespace Sounds {

// What the town's objects ask of the sound manager: one sound effect by key. `SoundsManager` implements
// it; logic tests hear the keys through a fake.
class ISoundsPlayer {
 public:
  virtual ~ISoundsPlayer() = default;
  virtual void PlaySound(AudioKey audioKey, float volume, bool loop) = 0;
};

}  // namespace Sounds
