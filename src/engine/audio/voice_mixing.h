#pragma once

#include <cstdint>

#include "engine/audio/audio_clip.h"

namespace engine::detail {

// Adds `frames` frames of `clip`, read from `cursor` on, into the interleaved stereo buffer `out`, with a
// gain that moves linearly from `startGain` to `endGain` over the buffer (so volume changes don't click).
// A mono clip plays equally on both sides. Advances `cursor`; a looping clip wraps around.
// Returns false once a clip that does not loop has played its last frame. Never allocates.
bool MixClip(const AudioClip& clip, std::int64_t& cursor, bool loop, float startGain, float endGain, float* out,
             int frames) noexcept;

}  // namespace engine::detail
