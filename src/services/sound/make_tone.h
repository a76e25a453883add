#pragma once

#include "engine/audio/synth.h"

namespace Sounds {

// One tone of a synthesised clip, the fields every sound and tune of the game sets; the rest keep the
// tone's defaults (no sweep, no vibrato, no filter).
inline engine::Tone MakeTone(engine::Waveform waveform, float start, float duration, float frequency, float amplitude,
                             engine::Envelope envelope, float pan = 0.f) {
  engine::Tone tone;
  tone.waveform = waveform;
  tone.start = start;
  tone.duration = duration;
  tone.frequency = frequency;
  tone.amplitude = amplitude;
  tone.envelope = envelope;
  tone.pan = pan;
  return tone;
}

}  // namespace Sounds
