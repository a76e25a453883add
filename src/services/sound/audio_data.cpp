/*
 * Keeps the clip and optionally loads it, reading the member because the parameter has been moved
 * from.
 */
#include "services/sound/audio_data.h"

#include "engine/audio/one_shot_player.h"

namespace Sounds {

AudioData::AudioData(engine::AudioClipPtr audioClip, engine::OneShotPlayer* nativePlayer)
    : _clip(std::move(audioClip)) {
  if (nativePlayer != nullptr) _nativeHandle = nativePlayer->Load(_clip);
}

}  // namespace Sounds
