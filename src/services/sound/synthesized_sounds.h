#pragma once

#include "engine/audio/audio_clip.h"
#include "services/sound/audio_assets.h"
#include "services/sound/audio_key.h"

namespace Sounds {

// The game's sound effects, made by the engine's synthesiser when the game starts: no sound files ship.
// Each is short and built to be told apart at once: a tick for a button, coins for dollars, a whoosh for
// a token taking off, a fanfare for the jackpot. Clips are named after their key.
class SynthesizedSounds {
 public:
  static engine::AudioClipPtr Make(AudioKey key);
  // One entry per key, in key order.
  static Assets::AudioAssets MakeAudioAssets();
};

}  // namespace Sounds
