/*
 * Tones are rendered one after another into a shared float buffer sized from their ends, the echo
 * and the tail. Each sample passes through oscillator, filter and envelope before being added.
 * Render then applies the echo, fades the end and scales the whole to its peak, in that order, so
 * the peak holds for the finished clip. All randomness comes from the seed.
 */
#include "engine/audio/synth.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace engine {

namespace {

constexpr float SampleRate = static_cast<float>(AudioClip::SampleRate);
constexpr float EdgeFadeSeconds = 0.002f;  // the last moment of a clip always fades, so it never ends on a click

// 1 at u = 0 down to exactly 0 at u = 1, fast at first like a natural decay.
float FallingCurve(float u) {
  constexpr float Steepness = 4.f;
  const float floor = std::exp(-Steepness);
  // Subtracting the floor and rescaling makes the curve reach zero instead of stopping near 0.018.
  // Halfway, at u = 0.5, it has already fallen to about 0.12.
  return (std::exp(-Steepness * std::clamp(u, 0.f, 1.f)) - floor) / (1.f - floor);
}

float HeldLevel(const Envelope& envelope, float t) {
  // With a zero attack this test fails for every t from 0 up, so nothing is divided by zero.
  if (t < envelope.attack) return t / envelope.attack;
  t -= std::max(envelope.attack, 0.f);
  const float sustain = std::clamp(envelope.sustain, 0.f, 1.f);
  if (t < envelope.decay) return sustain + (1.f - sustain) * FallingCurve(t / envelope.decay);
  return sustain;
}

float EnvelopeLevel(const Envelope& envelope, float t, float duration) {
  if (t < duration) return HeldLevel(envelope, t);
  const float released = t - duration;
  if (envelope.release <= 0.f || released >= envelope.release) return 0.f;
  // The release starts from the level reached at `duration`, even in mid-attack: an attack of 0.1
  // s cut at 0.05 s fades from 0.5, without a jump.
  return HeldLevel(envelope, duration) * FallingCurve(released / envelope.release);
}

// Smooths the jump of a saw or square edge over one sample, which keeps high notes from turning harsh.
float PolyBlep(float phase, float step) {
  // Just after the edge the correction starts at -1 and rises to 0; just before it, it climbs from
  // 0 to +1. Subtracted from a saw, this pulls both sides of the jump to the middle.
  if (phase < step) {
    const float x = phase / step;
    return x + x - x * x - 1.f;
  }
  if (phase > 1.f - step) {
    const float x = (phase - 1.f) / step;
    return x * x + x + x + 1.f;
  }
  return 0.f;
}

class NoiseSource {
 public:
  // Zero would stay zero through every shift and xor, so that seed is replaced.
  explicit NoiseSource(std::uint32_t seed) : _state(seed != 0 ? seed : 0x9E3779B9u) {}
  float Next() {
    _state ^= _state << 13;
    _state ^= _state >> 17;
    _state ^= _state << 5;
    return static_cast<float>(_state) / 2147483648.f - 1.f;
  }

 private:
  std::uint32_t _state;
};

// Topology-preserving state-variable filter: stays stable while its cutoff moves every sample.
class StateVariableFilter {
 public:
  float Process(float input, FilterMode mode, float cutoff, float resonance) {
    // The tangent below grows without bound towards half the sample rate, so the cutoff is kept
    // short of it.
    const float clamped = std::clamp(cutoff, 20.f, SampleRate * 0.45f);
    const float g = std::tan(std::numbers::pi_v<float> * clamped / SampleRate);
    const float k = 1.f / std::max(resonance, 0.05f);
    const float a1 = 1.f / (1.f + g * (g + k));
    const float a2 = g * a1;
    const float a3 = g * a2;
    const float v3 = input - _ic2;
    const float v1 = a1 * _ic1 + a2 * v3;
    const float v2 = _ic2 + a2 * _ic1 + a3 * v3;
    // These two carry the filter's memory to the next sample, so each running filter needs its own
    // object.
    _ic1 = 2.f * v1 - _ic1;
    _ic2 = 2.f * v2 - _ic2;
    switch (mode) {
      case FilterMode::LowPass:
        return v2;
      case FilterMode::BandPass:
        return v1;
      case FilterMode::HighPass:
        return input - k * v1 - v2;
      case FilterMode::None:
        break;
    }
    return input;
  }

 private:
  float _ic1 = 0.f;
  float _ic2 = 0.f;
};

float Sweep(float from, float to, float u) {
  if (to <= 0.f || from <= 0.f) return from;
  // Equal steps of u give equal ratios: halfway from 400 to 1600 is 800, not 1000. An end of 0
  // never gets here, which is how it keeps the start value.
  return from * std::pow(to / from, u);
}

float Oscillate(const Tone& tone, float phase, float step, NoiseSource& noise) {
  switch (tone.waveform) {
    case Waveform::Sine:
      return std::sin(2.f * std::numbers::pi_v<float> * phase);
    case Waveform::Square: {
      const float width = std::clamp(tone.pulseWidth, 0.05f, 0.95f);
      float value = phase < width ? 1.f : -1.f;
      value += PolyBlep(phase, step);
      // The falling edge sits at `width`, so the phase is shifted to bring that edge to 0: with a
      // width of 0.25, phase 0.25 becomes 0. It is subtracted because this jump goes down.
      value -= PolyBlep(std::fmod(phase + 1.f - width, 1.f), step);
      return value;
    }
    case Waveform::Triangle:
      return 1.f - 4.f * std::fabs(phase - 0.5f);
    case Waveform::Saw:
      return 2.f * phase - 1.f - PolyBlep(phase, step);
    case Waveform::Noise:
      return noise.Next();
  }
  return 0.f;
}

void RenderTone(const Tone& tone, int channels, std::vector<float>& samples, NoiseSource& noise) {
  const float length = std::max(tone.duration, 0.f) + std::max(tone.envelope.release, 0.f);
  const auto first = static_cast<std::int64_t>(std::max(tone.start, 0.f) * SampleRate);
  const auto count = static_cast<std::int64_t>(length * SampleRate);
  const auto frames = static_cast<std::int64_t>(samples.size()) / channels;
  // Pan maps to a quarter circle, so the squares of the two gains always add up to 2. Centre gives
  // 1 on both sides; hard left gives about 1.414 and 0.
  const float angle = (std::clamp(tone.pan, -1.f, 1.f) + 1.f) * std::numbers::pi_v<float> / 4.f;
  const float leftGain = std::cos(angle) * std::numbers::sqrt2_v<float>;
  const float rightGain = std::sin(angle) * std::numbers::sqrt2_v<float>;

  StateVariableFilter filters[4];
  const int stages = std::clamp(tone.filter.stages, 1, 4);
  float phase = 0.f;
  // The second test keeps writes inside the buffer, whose length is rounded separately from the
  // tone's.
  for (std::int64_t i = 0; i < count && first + i < frames; ++i) {
    const float t = static_cast<float>(i) / SampleRate;
    const float u = length > 0.f ? t / length : 0.f;
    float frequency = Sweep(tone.frequency, tone.endFrequency, u);
    if (tone.vibratoDepth != 0.f && tone.vibratoRate > 0.f) {
      const float wobble = std::sin(2.f * std::numbers::pi_v<float> * tone.vibratoRate * t);
      // Depth is in semitones, so 12 would swing the pitch an octave up and down.
      frequency *= std::exp2(tone.vibratoDepth * wobble / 12.f);
    }
    const float step = std::clamp(frequency / SampleRate, 0.f, 0.5f);
    float value = Oscillate(tone, phase, std::max(step, 1e-6f), noise);
    phase += step;
    // One subtraction is enough: the phase was below 1 and a step is at most 0.5.
    if (phase >= 1.f) phase -= 1.f;
    if (tone.filter.mode != FilterMode::None) {
      const float cutoff = Sweep(tone.filter.cutoff, tone.filter.endCutoff, u);
      for (int stage = 0; stage < stages; ++stage) {
        value = filters[stage].Process(value, tone.filter.mode, cutoff, tone.filter.resonance);
      }
    }
    value *= tone.amplitude * EnvelopeLevel(tone.envelope, t, tone.duration);
    const auto frame = static_cast<std::size_t>(first + i);
    if (channels == 1) {
      samples[frame] += value;
    } else {
      samples[2 * frame] += value * leftGain;
      samples[2 * frame + 1] += value * rightGain;
    }
  }
}

void ApplyEcho(const Echo& echo, int channels, std::vector<float>& samples) {
  const auto delayFrames = static_cast<std::size_t>(echo.delay * SampleRate);
  if (delayFrames == 0) return;
  const std::size_t offset = delayFrames * static_cast<std::size_t>(channels);
  // Staying below 1 makes every repeat weaker than the last, so the echo dies away.
  const float feedback = std::clamp(echo.feedback, 0.f, 0.9f);
  // Walking forward, each sample picks up the already-echoed sample one delay earlier: a feedback delay.
  std::vector<float> wet(samples.size(), 0.f);
  for (std::size_t i = offset; i < samples.size(); ++i) wet[i] = (samples[i - offset] + wet[i - offset]) * feedback;
  const float mix = std::clamp(echo.mix, 0.f, 1.f);
  // The first repeat in `wet` already carries one factor of feedback. Dividing it out lets `mix`
  // set that repeat's level: with mix 0.5 and feedback 0.4, repeats come at 0.5, 0.2, 0.08.
  for (std::size_t i = 0; i < samples.size(); ++i) samples[i] += wet[i] * mix / std::max(feedback, 0.01f);
}

}  // namespace

// Twelve notes up doubles the frequency: 81 gives 880 Hz.
float NoteFrequency(float midiNote) { return 440.f * std::exp2((midiNote - 69.f) / 12.f); }

Synth::Synth(std::uint32_t noiseSeed) : _noiseSeed(noiseSeed) {}

Synth& Synth::Add(const Tone& tone) {
  _tones.push_back(tone);
  return *this;
}

Synth& Synth::SetEcho(const Echo& echo) {
  _echo = echo;
  return *this;
}

Synth& Synth::SetTail(float seconds) {
  _tail = std::max(seconds, 0.f);
  return *this;
}

float Synth::TonesEndSeconds() const {
  float end = 0.f;
  for (const Tone& tone : _tones) {
    end = std::max(end, std::max(tone.start, 0.f) + std::max(tone.duration, 0.f) + std::max(tone.envelope.release, 0.f));
  }
  return end;
}

float Synth::EchoSeconds() const {
  if (_echo.delay <= 0.f) return 0.f;
  // The limits keep both logarithms finite and the divisor away from zero, which a feedback of 1
  // would give.
  const float feedback = std::clamp(_echo.feedback, 0.01f, 0.9f);
  // Repeats until they are 30 dB down: later ones would be lost under anything else playing.
  const float repeats = std::ceil(std::log(0.03f) / std::log(feedback));
  return _echo.delay * repeats;
}

float Synth::LengthSeconds() const { return TonesEndSeconds() + EchoSeconds() + _tail; }

AudioClipPtr Synth::Render(std::string name, int channels, float peak) const {
  // Any count other than 2 becomes mono.
  channels = channels == 2 ? 2 : 1;
  const auto frames = static_cast<std::size_t>(std::ceil(LengthSeconds() * SampleRate));
  std::vector<float> samples(frames * static_cast<std::size_t>(channels), 0.f);
  // A fresh source for each call makes renders repeatable. The tones share it in order, so adding
  // a noise tone changes the noise of those after it.
  NoiseSource noise(_noiseSeed);
  for (const Tone& tone : _tones) RenderTone(tone, channels, samples, noise);
  ApplyEcho(_echo, channels, samples);

  const auto fadeFrames = std::min(frames, static_cast<std::size_t>(EdgeFadeSeconds * SampleRate));
  for (std::size_t i = 0; i < fadeFrames; ++i) {
    // Counted back from the end: i = 0 is the last frame and gets gain 0.
    const float gain = static_cast<float>(i) / static_cast<float>(fadeFrames);
    for (int c = 0; c < channels; ++c) samples[(frames - 1 - i) * static_cast<std::size_t>(channels) + static_cast<std::size_t>(c)] *= gain;
  }

  float loudest = 0.f;
  for (float sample : samples) loudest = std::max(loudest, std::fabs(sample));
  // A silent clip is left alone, as there is no peak to divide by. Otherwise a loudest sample of
  // 1.6 with a peak of 0.8 halves everything.
  if (loudest > 0.f) {
    const float scale = std::clamp(peak, 0.01f, 1.f) / loudest;
    for (float& sample : samples) sample *= scale;
  }
  return MakeAudioClip(std::move(name), channels, std::move(samples));
}

}  // namespace engine
