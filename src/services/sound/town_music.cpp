#include "services/sound/town_music.h"

#include <array>
#include <string>

#include "engine/audio/synth.h"
#include "services/sound/make_tone.h"

namespace Sounds {

namespace {

using engine::Envelope;
using engine::FilterMode;
using engine::NoteFrequency;
using engine::Synth;
using engine::Tone;
using engine::Waveform;

// One town's score: a key (MIDI note of its tonic), a tempo, four chords (scale degrees of their roots,
// each held two bars) and the lead's eight bars of eighth notes as scale degrees (-1 rests).
struct Score {
  int tonic;
  float beatsPerMinute;
  Waveform lead;
  std::array<int, 4> chordRoots;
  std::array<std::array<int, 8>, 8> melody;
};

constexpr std::array<int, 7> MajorScale = {0, 2, 4, 5, 7, 9, 11};

int Degree(int tonic, int degree) {
  const int octave = degree >= 0 ? degree / 7 : -((-degree + 6) / 7);
  const int step = degree - octave * 7;
  return tonic + 12 * octave + MajorScale[static_cast<std::size_t>(step)];
}

const Score& ScoreFor(int town) {
  // The first town: C major, I - V - vi - IV, a skipping lead.
  static const Score snowyHills{60, 116.f, Waveform::Triangle, {0, 4, 5, 3},
                                {{{0, 2, 4, 2, 7, 4, 2, -1},
                                  {4, 2, 0, 2, 4, -1, 4, -1},
                                  {4, 6, 8, 6, 4, 6, 8, -1},
                                  {6, 4, 1, 4, 6, -1, 4, -1},
                                  {5, 7, 9, 7, 5, 7, 9, -1},
                                  {7, 5, 2, 5, 7, -1, 5, -1},
                                  {3, 5, 7, 5, 3, 5, 7, 8},
                                  {7, 5, 3, 1, 0, -1, -1, -1}}}};
  // The second town: F major, vi - IV - I - V, a smoother lead on a softer square.
  static const Score valley{65, 100.f, Waveform::Square, {5, 3, 0, 4},
                            {{{5, -1, 7, 5, 4, -1, 2, -1},
                              {4, 5, 7, -1, 9, -1, 7, -1},
                              {3, -1, 5, 3, 2, -1, 0, -1},
                              {2, 3, 5, -1, 7, -1, 5, -1},
                              {4, -1, 2, 4, 7, -1, 4, -1},
                              {2, 4, 7, -1, 9, 7, 4, -1},
                              {4, -1, 6, 4, 8, -1, 6, -1},
                              {6, 4, 1, -1, 4, -1, -1, -1}}}};
  return town == 1 ? valley : snowyHills;
}

}  // namespace

float TownMusic::BeatsPerMinute(int town) { return ScoreFor(town).beatsPerMinute; }

float TownMusic::LoopSeconds(int town) {
  return static_cast<float>(BarsPerLoop * BeatsPerBar) * 60.f / BeatsPerMinute(town);
}

engine::AudioClipPtr TownMusic::Make(int town) {
  const Score& score = ScoreFor(town);
  const float beat = 60.f / score.beatsPerMinute;
  const float eighth = beat * 0.5f;
  const float loop = LoopSeconds(town);
  Synth synth(static_cast<std::uint32_t>(7 + town));

  for (int bar = 0; bar < BarsPerLoop; ++bar) {
    const float barStart = static_cast<float>(bar * BeatsPerBar) * beat;
    const int root = score.chordRoots[static_cast<std::size_t>(bar / 2)];
    // Bass: the root on the first and third beats, the fifth on the fourth.
    for (const auto& [at, degree] : {std::pair{0, root}, std::pair{2, root}, std::pair{3, root + 4}}) {
      Tone bass = MakeTone(Waveform::Triangle, barStart + static_cast<float>(at) * beat, beat * 0.45f,
                       NoteFrequency(static_cast<float>(Degree(score.tonic - 24, degree))), 0.34f,
                       Envelope{0.005f, 0.12f, 0.7f, 0.06f});
      synth.Add(bass);
    }
    // Chords: three notes on each off-beat, soft and filtered, spread a little across the stereo field.
    for (int offBeat = 0; offBeat < BeatsPerBar; ++offBeat) {
      const float start = barStart + (static_cast<float>(offBeat) + 0.5f) * beat;
      for (int voice = 0; voice < 3; ++voice) {
        Tone chord = MakeTone(Waveform::Square, start, eighth * 0.55f,
                          NoteFrequency(static_cast<float>(Degree(score.tonic - 12, root + 2 * voice))), 0.05f,
                          Envelope{0.004f, 0.08f, 0.4f, 0.05f}, -0.3f + 0.3f * static_cast<float>(voice));
        chord.pulseWidth = 0.3f;
        chord.filter = engine::Filter{FilterMode::LowPass, 1400.f, 0.f, 0.707f, 1};
        synth.Add(chord);
      }
    }
    // Lead.
    const auto& line = score.melody[static_cast<std::size_t>(bar)];
    for (int step = 0; step < 8; ++step) {
      const int degree = line[static_cast<std::size_t>(step)];
      if (degree < 0) continue;
      // Held to the next note, when a rest follows.
      const bool held = step + 1 < 8 && line[static_cast<std::size_t>(step + 1)] < 0;
      Tone lead = MakeTone(score.lead, barStart + static_cast<float>(step) * eighth, eighth * (held ? 1.6f : 0.7f),
                       NoteFrequency(static_cast<float>(Degree(score.tonic, degree))), score.lead == Waveform::Square ? 0.07f : 0.2f,
                       Envelope{0.01f, 0.1f, 0.6f, 0.08f}, 0.1f);
      lead.vibratoRate = 5.f;
      lead.vibratoDepth = 0.08f;
      if (score.lead == Waveform::Square) {
        lead.pulseWidth = 0.4f;
        lead.filter = engine::Filter{FilterMode::LowPass, 2200.f, 0.f, 0.707f, 1};
      }
      synth.Add(lead);
    }
    // A soft hat on every eighth, louder on the off-beats.
    for (int step = 0; step < 8; ++step) {
      Tone hat = MakeTone(Waveform::Noise, barStart + static_cast<float>(step) * eighth, 0.012f, 0.f,
                      step % 2 == 1 ? 0.05f : 0.025f, Envelope{0.001f, 0.02f, 0.f, 0.02f}, 0.2f);
      hat.filter = engine::Filter{FilterMode::HighPass, 7000.f, 0.f, 0.707f, 1};
      synth.Add(hat);
    }
  }
  // Nothing sounds past the loop's end; a silent mark there makes the clip exactly one loop long.
  synth.Add(MakeTone(Waveform::Sine, loop - 0.011f, 0.01f, 440.f, 0.f, Envelope{0.f, 0.f, 0.f, 0.001f}));
  synth.SetTail(0.f);
  return synth.Render("Music" + std::to_string(town == 1 ? 1 : 0), 2, 0.7f);
}

}  // namespace Sounds
