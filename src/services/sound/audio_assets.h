#pragma once

#include <vector>

#include "engine/audio/audio_clip.h"
#include "services/sound/audio_key.h"

namespace Assets {

struct AudioClipByKey {
  Sounds::AudioKey audioKey;
  engine::AudioClipPtr audioClip;
};

// The clips of the game's sound effects, one per key (made at start-up by SynthesizedSounds).
struct AudioAssets {
  std::vector<AudioClipByKey> sounds;
};

}  // namespace Assets
