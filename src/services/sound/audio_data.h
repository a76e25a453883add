#pragma once

#include "engine/audio/audio_clip.h"

namespace engine {
class OneShotPlayer;
}

namespace Sounds {

// One sound effect: its clip, and its handle in the low-latency player when it was loaded there.
class AudioData {
 public:
  static constexpr int NotLoaded = -1;

  // Loads the clip into `nativePlayer` unless that is null (the engine path plays it then).
  AudioData(engine::AudioClipPtr audioClip, engine::OneShotPlayer* nativePlayer);

  const engine::AudioClipPtr& Clip() const { return _clip; }
  int NativeHandle() const { return _nativeHandle; }

 private:
  engine::AudioClipPtr _clip;
  int _nativeHandle = NotLoaded;
};

}  // namespace Sounds
