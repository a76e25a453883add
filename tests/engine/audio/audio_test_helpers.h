#pragma once

#include <string>
#include <utility>
#include <vector>

#include "engine/audio/audio_clip.h"

namespace audio_test {

// A mono clip holding the same value in every frame: what comes out is then easy to predict.
inline engine::AudioClipPtr ConstantClip(float value, int frames, std::string name = "constant") {
  return engine::MakeAudioClip(std::move(name), 1, std::vector<float>(static_cast<std::size_t>(frames), value));
}

}  // namespace audio_test
