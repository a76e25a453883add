#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/audio/audio_clip.h"

namespace engine {

// A small offline synthesiser: the game's sound effects are made from a few simple voices at start-up
// rather than loaded from files. A clip is a list of tones laid out in time, each an oscillator through an
// envelope and an optional swept filter, summed, optionally echoed, and scaled to a chosen peak.

enum class Waveform { Sine, Square, Triangle, Saw, Noise };

// Attack, decay, sustain, release. Decay and release follow an exponential-like curve, as real things fade.
struct Envelope {
  float attack = 0.005f;  // seconds from silence to full level
  float decay = 0.08f;    // seconds from full level down to the sustain level
  float sustain = 0.6f;   // level held while the note lasts
  float release = 0.1f;   // seconds from the level at release down to silence
};

enum class FilterMode { None, LowPass, HighPass, BandPass };

// A resonant state-variable filter whose cutoff may sweep (exponentially) over the tone.
struct Filter {
  FilterMode mode = FilterMode::None;
  float cutoff = 2000.f;     // Hz when the tone begins
  float endCutoff = 0.f;     // Hz when it ends; 0 keeps the cutoff still
  float resonance = 0.707f;  // Q; higher rings more
  int stages = 1;            // the same filter run 1 to 4 times in series, for steeper slopes
};

struct Tone {
  Waveform waveform = Waveform::Sine;
  float start = 0.f;         // seconds into the clip
  float duration = 0.1f;     // seconds held before the release begins (the whole tone is duration + release)
  float frequency = 440.f;   // Hz when the tone begins (ignored by noise)
  float endFrequency = 0.f;  // Hz when it ends, reached by an exponential sweep; 0 keeps the pitch still
  float amplitude = 0.5f;
  float pulseWidth = 0.5f;    // square: the fraction of each period spent high
  float vibratoRate = 0.f;    // Hz
  float vibratoDepth = 0.f;   // semitones
  float pan = 0.f;            // -1 left .. +1 right; stereo clips only
  Envelope envelope;
  Filter filter;
};

// A feedback delay over the whole clip: repeats every `delay` seconds, each `feedback` times the last.
struct Echo {
  float delay = 0.f;  // 0: no echo
  float feedback = 0.35f;
  float mix = 0.35f;
};

class Synth {
 public:
  explicit Synth(std::uint32_t noiseSeed = 1);

  Synth& Add(const Tone& tone);
  Synth& SetEcho(const Echo& echo);
  // Seconds kept after the last tone (and its echoes) end.
  Synth& SetTail(float seconds);

  float LengthSeconds() const;
  // Renders the clip and scales it so its loudest sample is `peak` (clamped to 0.01..1). The same synth
  // renders the same samples every time.
  AudioClipPtr Render(std::string name, int channels = 1, float peak = 0.8f) const;

 private:
  float TonesEndSeconds() const;
  float EchoSeconds() const;

  std::vector<Tone> _tones;
  Echo _echo;
  float _tail = 0.01f;
  std::uint32_t _noiseSeed;
};

// Equal-tempered frequency of a note: 69 = A4 = 440 Hz, 60 = middle C.
float NoteFrequency(float midiNote);

}  // namespace engine
