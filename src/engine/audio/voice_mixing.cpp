/*
 * Mixes one voice into a shared stereo buffer in chunks. A chunk runs to the end of the buffer or
 * of the clip, whichever comes first, so the sample loops need no wrap test.
 */
#include "engine/audio/voice_mixing.h"

#include <algorithm>

namespace engine::detail {

bool MixClip(const AudioClip& clip, std::int64_t& cursor, bool loop, float startGain, float endGain, float* out,
             int frames) noexcept {
  const std::int64_t frameCount = clip.FrameCount();
  // An empty looping clip would give chunks of 0 frames and never leave the loop below.
  if (frameCount <= 0) return false;
  const float* samples = clip.Samples().data();
  const bool stereo = clip.Channels() == 2;
  const bool silent = startGain == 0.f && endGain == 0.f;
  const float gainStep = frames > 0 ? (endGain - startGain) / static_cast<float>(frames) : 0.f;

  int written = 0;
  while (written < frames) {
    if (cursor >= frameCount) {
      if (!loop) return false;
      cursor = 0;
    }
    const int chunk = static_cast<int>(std::min<std::int64_t>(frames - written, frameCount - cursor));
    if (!silent) {  // a muted voice still moves on in time, it just adds nothing
      float* destination = out + 2 * written;
      // Worked out from the frames already written, so a wrap does not restart the ramp. The step
      // is added before use: 0 to 1 over 4 frames plays 0.25, 0.5, 0.75, 1 and ends on endGain.
      float gain = startGain + gainStep * static_cast<float>(written);
      if (stereo) {
        const float* source = samples + 2 * cursor;
        for (int i = 0; i < chunk; ++i) {
          gain += gainStep;
          destination[2 * i] += source[2 * i] * gain;
          destination[2 * i + 1] += source[2 * i + 1] * gain;
        }
      } else {
        const float* source = samples + cursor;
        for (int i = 0; i < chunk; ++i) {
          gain += gainStep;
          const float value = source[i] * gain;
          destination[2 * i] += value;
          destination[2 * i + 1] += value;
        }
      }
    }
    cursor += chunk;
    written += chunk;
  }
  return loop || cursor < frameCount;
}

}  // namespace engine::detail
