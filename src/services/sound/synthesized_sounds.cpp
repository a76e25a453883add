#include "services/sound/synthesized_sounds.h"

#include <initializer_list>
#include <stdexcept>
#include <string>

#include "engine/audio/synth.h"
#include "services/sound/make_tone.h"

namespace Sounds {

namespace {

using engine::Envelope;
using engine::Filter;
using engine::FilterMode;
using engine::NoteFrequency;
using engine::Synth;
using engine::Tone;
using engine::Waveform;

Tone Filtered(Tone tone, FilterMode mode, float cutoff, float endCutoff = 0.f, float resonance = 0.707f,
              int stages = 1) {
  tone.filter = Filter{mode, cutoff, endCutoff, resonance, stages};
  return tone;
}

Tone Swept(Tone tone, float endFrequency) {
  tone.endFrequency = endFrequency;
  return tone;
}

Tone Panned(Tone tone, float pan) {
  tone.pan = pan;
  return tone;
}

// A struck metal bar: a few inharmonic partials that die away fast, the higher ones faster.
void AddPing(Synth& synth, float start, float frequency, float amplitude, float ring) {
  struct Partial {
    float ratio;
    float level;
    float ringScale;
  };
  for (const Partial& partial : {Partial{1.f, 1.f, 1.f}, Partial{2.76f, 0.45f, 0.6f}, Partial{5.4f, 0.25f, 0.35f},
                                 Partial{8.93f, 0.12f, 0.2f}}) {
    synth.Add(MakeTone(Waveform::Sine, start, 0.001f, frequency * partial.ratio, amplitude * partial.level,
                       {0.001f, 0.f, 1.f, ring * partial.ringScale}));
  }
}

// A note with a little body: the waveform plus a soft sine an octave up.
void AddNote(Synth& synth, Waveform waveform, float start, float duration, float midiNote, float amplitude,
             Envelope envelope, float pan = 0.f) {
  synth.Add(Panned(MakeTone(waveform, start, duration, NoteFrequency(midiNote), amplitude, envelope), pan));
  synth.Add(Panned(MakeTone(Waveform::Sine, start, duration, NoteFrequency(midiNote + 12.f), amplitude * 0.3f, envelope),
                   pan));
}

// A short, dry tick: noise through a narrow band with a tiny pitched blip under it.
engine::AudioClipPtr ButtonClick() {
  Synth synth(11);
  synth.Add(Filtered(MakeTone(Waveform::Noise, 0.f, 0.003f, 0.f, 1.f, {0.0005f, 0.f, 1.f, 0.018f}),
                     FilterMode::BandPass, 3800.f, 0.f, 1.8f));
  synth.Add(Swept(MakeTone(Waveform::Sine, 0.f, 0.006f, 1900.f, 0.45f, {0.0005f, 0.f, 1.f, 0.02f}), 1300.f));
  return synth.SetTail(0.01f).Render("ButtonClick", 1, 0.7f);
}

// A building is finished: a low thud, a rising shimmer, then a bright major chord that rings out.
engine::AudioClipPtr OpenNewBuilding() {
  Synth synth(12);
  synth.Add(Swept(MakeTone(Waveform::Sine, 0.f, 0.05f, 150.f, 0.7f, {0.002f, 0.f, 1.f, 0.16f}), 50.f));
  synth.Add(Filtered(MakeTone(Waveform::Noise, 0.f, 0.02f, 0.f, 0.35f, {0.001f, 0.f, 1.f, 0.12f}),
                     FilterMode::LowPass, 1500.f));
  synth.Add(Swept(MakeTone(Waveform::Triangle, 0.06f, 0.2f, 350.f, 0.25f, {0.03f, 0.f, 1.f, 0.06f}), 1400.f));
  const Envelope ring{0.004f, 0.25f, 0.35f, 0.4f};
  for (float note : {79.f, 83.f, 86.f}) AddNote(synth, Waveform::Triangle, 0.3f, 0.3f, note, 0.32f, ring);
  AddPing(synth, 0.3f, NoteFrequency(91.f), 0.2f, 0.5f);
  return synth.SetTail(0.02f).Render("OpenNewBuilding", 1, 0.8f);
}

// A power-up: a buzzy pulse sliding up two octaves as its filter opens, capped with a high ping.
engine::AudioClipPtr Upgrade() {
  Synth synth(13);
  Tone rise = Swept(MakeTone(Waveform::Square, 0.f, 0.4f, 220.f, 0.5f, {0.005f, 0.05f, 0.8f, 0.06f}), 880.f);
  rise.pulseWidth = 0.25f;
  synth.Add(Filtered(rise, FilterMode::LowPass, 1200.f, 7000.f, 1.2f));
  AddPing(synth, 0.4f, NoteFrequency(93.f), 0.45f, 0.3f);
  return synth.SetTail(0.02f).Render("Upgrade", 1, 0.75f);
}

// A token lands on the backpack: a soft round bloop, quiet because it comes in runs.
engine::AudioClipPtr CollectTokens() {
  Synth synth(14);
  synth.Add(Swept(MakeTone(Waveform::Sine, 0.f, 0.03f, 520.f, 1.f, {0.002f, 0.03f, 0.3f, 0.05f}), 1150.f));
  synth.Add(Swept(MakeTone(Waveform::Triangle, 0.f, 0.02f, 1040.f, 0.2f, {0.002f, 0.f, 1.f, 0.04f}), 2300.f));
  return synth.SetTail(0.01f).Render("CollectTokens", 1, 0.55f);
}

// Money: two bright metallic coin pings, the second higher.
engine::AudioClipPtr Dollars() {
  Synth synth(15);
  AddPing(synth, 0.f, NoteFrequency(83.f), 0.8f, 0.22f);
  AddPing(synth, 0.085f, NoteFrequency(88.f), 1.f, 0.32f);
  return synth.SetTail(0.02f).Render("Dollars", 1, 0.75f);
}

// A lever thrown: click, then a lower clack.
engine::AudioClipPtr Switcher() {
  Synth synth(16);
  synth.Add(Filtered(MakeTone(Waveform::Noise, 0.f, 0.004f, 0.f, 1.f, {0.0005f, 0.f, 1.f, 0.015f}),
                     FilterMode::BandPass, 3200.f, 0.f, 1.2f));
  synth.Add(Filtered(MakeTone(Waveform::Noise, 0.07f, 0.006f, 0.f, 1.f, {0.0005f, 0.f, 1.f, 0.03f}),
                     FilterMode::BandPass, 900.f, 0.f, 2.f));
  synth.Add(Swept(MakeTone(Waveform::Square, 0.07f, 0.01f, 260.f, 0.3f, {0.001f, 0.f, 1.f, 0.04f}), 180.f));
  return synth.SetTail(0.015f).Render("Switcher", 1, 0.7f);
}

// The reels turning: a fast ratchet of ticks over a low whirr, slowing down at the end.
engine::AudioClipPtr WheelSpin() {
  Synth synth(17);
  float at = 0.f;
  float gap = 0.045f;
  for (int tick = 0; at < 1.25f; ++tick) {
    const float cutoff = tick % 2 == 0 ? 2600.f : 2000.f;
    synth.Add(Filtered(MakeTone(Waveform::Noise, at, 0.002f, 0.f, 0.9f, {0.0005f, 0.f, 1.f, 0.012f}),
                       FilterMode::BandPass, cutoff, 0.f, 3.f));
    at += gap;
    if (at > 0.8f) gap *= 1.12f;
  }
  Tone whirr = MakeTone(Waveform::Saw, 0.f, 1.1f, 95.f, 0.25f, {0.05f, 0.f, 1.f, 0.2f});
  whirr.vibratoRate = 18.f;
  whirr.vibratoDepth = 0.4f;
  synth.Add(Filtered(Swept(whirr, 70.f), FilterMode::LowPass, 500.f));
  return synth.SetTail(0.02f).Render("WheelSpin", 1, 0.8f);
}

// A small win: two rising chime notes.
engine::AudioClipPtr GoodPrize() {
  Synth synth(18);
  const Envelope chime{0.004f, 0.12f, 0.45f, 0.25f};
  AddNote(synth, Waveform::Triangle, 0.f, 0.1f, 76.f, 0.5f, chime);
  AddNote(synth, Waveform::Triangle, 0.11f, 0.15f, 81.f, 0.55f, chime);
  return synth.SetTail(0.02f).Render("GoodPrize", 1, 0.75f);
}

// A big win: a quick sparkling run up a major scale into a high chord, left to right.
engine::AudioClipPtr BigWinPrize() {
  Synth synth(19);
  const Envelope blip{0.002f, 0.06f, 0.5f, 0.12f};
  const float run[] = {84.f, 86.f, 88.f, 91.f, 93.f, 96.f};
  for (int i = 0; i < 6; ++i) {
    Tone note = MakeTone(Waveform::Square, 0.06f * static_cast<float>(i), 0.05f, NoteFrequency(run[i]), 0.3f, blip);
    note.pulseWidth = 0.3f;
    synth.Add(Panned(Filtered(note, FilterMode::LowPass, 6000.f), -0.6f + 0.24f * static_cast<float>(i)));
  }
  const Envelope ring{0.004f, 0.2f, 0.4f, 0.3f};
  for (float note : {88.f, 91.f, 96.f}) AddNote(synth, Waveform::Triangle, 0.36f, 0.25f, note, 0.25f, ring);
  synth.Add(Filtered(MakeTone(Waveform::Noise, 0.36f, 0.1f, 0.f, 0.04f, {0.01f, 0.f, 1.f, 0.3f}), FilterMode::HighPass,
                     7000.f));
  synth.SetEcho({0.11f, 0.3f, 0.25f});
  return synth.SetTail(0.02f).Render("BigWinPrize", 2, 0.8f);
}

// The jackpot: a brassy fanfare, a major arpeggio climbing to a held, shimmering chord.
engine::AudioClipPtr JackpotPrize() {
  Synth synth(20);
  auto brass = [&](float start, float duration, float midiNote, float amplitude, float pan) {
    Tone tone = MakeTone(Waveform::Saw, start, duration, NoteFrequency(midiNote), amplitude, {0.02f, 0.1f, 0.75f, 0.2f});
    tone.vibratoRate = 5.5f;
    tone.vibratoDepth = duration > 0.3f ? 0.12f : 0.f;
    synth.Add(Panned(Filtered(tone, FilterMode::LowPass, 900.f, 3200.f, 1.1f), pan));
  };
  const float arpeggio[] = {67.f, 72.f, 76.f};
  for (int i = 0; i < 3; ++i) brass(0.13f * static_cast<float>(i), 0.1f, arpeggio[i], 0.45f, 0.f);
  for (float note : {72.f, 76.f, 79.f, 84.f}) brass(0.39f, 0.8f, note, 0.3f, (note - 78.f) / 12.f);
  synth.Add(MakeTone(Waveform::Sine, 0.39f, 0.8f, NoteFrequency(48.f), 0.35f, {0.02f, 0.1f, 0.8f, 0.25f}));
  AddPing(synth, 0.39f, NoteFrequency(96.f), 0.15f, 0.6f);
  synth.SetEcho({0.13f, 0.25f, 0.2f});
  return synth.SetTail(0.02f).Render("JackpotPrize", 2, 0.85f);
}

// Not enough tokens: a low, dull "uh-uh" falling by a fourth.
engine::AudioClipPtr NoTokens() {
  Synth synth(21);
  const Envelope buzz{0.005f, 0.04f, 0.7f, 0.06f};
  synth.Add(Filtered(MakeTone(Waveform::Square, 0.f, 0.11f, NoteFrequency(58.f), 0.5f, buzz), FilterMode::LowPass, 900.f));
  synth.Add(Filtered(MakeTone(Waveform::Square, 0.17f, 0.18f, NoteFrequency(53.f), 0.5f, buzz), FilterMode::LowPass,
                     800.f, 500.f));
  return synth.SetTail(0.02f).Render("NoTokens", 1, 0.7f);
}

// A token takes off: a whoosh of noise whose band sweeps up.
engine::AudioClipPtr TakeTokens() {
  Synth synth(22);
  synth.Add(Filtered(MakeTone(Waveform::Noise, 0.f, 0.17f, 0.f, 1.f, {0.09f, 0.05f, 0.7f, 0.12f}), FilterMode::BandPass,
                     400.f, 4500.f, 1.8f, 3));
  return synth.SetTail(0.01f).Render("TakeTokens", 1, 0.65f);
}

}  // namespace

engine::AudioClipPtr SynthesizedSounds::Make(AudioKey key) {
  switch (key) {
    case AudioKey::ButtonClick:
      return ButtonClick();
    case AudioKey::OpenNewBuilding:
      return OpenNewBuilding();
    case AudioKey::Upgrade:
      return Upgrade();
    case AudioKey::CollectTokens:
      return CollectTokens();
    case AudioKey::Dollars:
      return Dollars();
    case AudioKey::Switcher:
      return Switcher();
    case AudioKey::WheelSpin:
      return WheelSpin();
    case AudioKey::GoodPrize:
      return GoodPrize();
    case AudioKey::BigWinPrize:
      return BigWinPrize();
    case AudioKey::JackpotPrize:
      return JackpotPrize();
    case AudioKey::NoTokens:
      return NoTokens();
    case AudioKey::TakeTokens:
      return TakeTokens();
  }
  throw std::invalid_argument("SynthesizedSounds: no sound for AudioKey " +
                              std::to_string(static_cast<int>(key)));
}

Assets::AudioAssets SynthesizedSounds::MakeAudioAssets() {
  Assets::AudioAssets assets;
  assets.sounds.reserve(AllAudioKeys.size());
  for (AudioKey key : AllAudioKeys) assets.sounds.push_back({key, Make(key)});
  return assets;
}

}  // namespace Sounds
