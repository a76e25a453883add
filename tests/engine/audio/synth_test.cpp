/*
 * Checks the synthesiser by measuring what it renders: pitch from zero crossings, brightness from
 * the spectral centroid, loudness from the RMS of a stretch of time. A synth test describes one or
 * more tones, renders them through a Synth and compares numbers taken from the clip or from slices
 * of it. The last test turns to the measuring functions themselves and feeds them hand-made
 * samples whose answers can be worked out on paper.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/audio/audio_analysis.h"
#include "engine/audio/synth.h"

namespace {

using engine::AudioAnalysis;
using engine::AudioClip;
using engine::AudioClipPtr;
using engine::FilterMode;
using engine::Synth;
using engine::Tone;
using engine::Waveform;

// The envelope has no attack, decay or release and sustains at full level, so the loudness stays
// even for the whole duration and a test sees only the waveform, filter or sweep it changes.
Tone Steady(Waveform waveform, float frequency, float seconds) {
  Tone tone;
  tone.waveform = waveform;
  tone.frequency = frequency;
  tone.duration = seconds;
  tone.envelope = {0.f, 0.f, 1.f, 0.f};
  return tone;
}

AudioClipPtr RenderOne(const Tone& tone, int channels = 1) { return Synth().Add(tone).Render("test", channels); }

// A piece of a mono clip, as a clip of its own.
AudioClipPtr Slice(const AudioClip& clip, float from, float to) {
  // Seconds become sample offsets with the fraction cut off: at 48000 samples a second, 0.5 s is
  // offset 24000. An offset matches a moment only in a mono clip. Nothing clamps the range, so
  // `to` must not lie past the clip's end.
  const auto begin = clip.Samples().begin() + static_cast<std::ptrdiff_t>(from * AudioClip::SampleRate);
  const auto end = clip.Samples().begin() + static_cast<std::ptrdiff_t>(to * AudioClip::SampleRate);
  return engine::MakeAudioClip("slice", 1, std::vector<float>(begin, end));
}

float RmsBetween(const AudioClip& clip, float from, float to) {
  return AudioAnalysis::Levels(*Slice(clip, from, to)).rms;
}

int ZeroCrossings(const AudioClip& clip) {
  int crossings = 0;
  const auto& s = clip.Samples();
  // A crossing is a change of sign between neighbours, with an exact zero counted as positive. A
  // sine crosses twice a period, so 1000 Hz for 0.5 s makes 500 periods and about 1000 crossings.
  for (std::size_t i = 1; i < s.size(); ++i) crossings += (s[i - 1] < 0.f) != (s[i] < 0.f) ? 1 : 0;
  return crossings;
}

TEST(Synth, OscillatorsPlayTheirPitchAndSquareIsBrighterThanSine) {
  const auto sine = RenderOne(Steady(Waveform::Sine, 1000.f, 0.5f));
  EXPECT_NEAR(ZeroCrossings(*sine), 1000, 6);
  EXPECT_NEAR(AudioAnalysis::SpectralCentroid(*sine), 1000.f, 60.f);
  for (Waveform waveform : {Waveform::Square, Waveform::Triangle, Waveform::Saw}) {
    const auto clip = RenderOne(Steady(waveform, 1000.f, 0.5f));
    EXPECT_NEAR(ZeroCrossings(*clip), 1000, 10) << static_cast<int>(waveform);
  }
  const auto square = RenderOne(Steady(Waveform::Square, 1000.f, 0.5f));
  const auto triangle = RenderOne(Steady(Waveform::Triangle, 1000.f, 0.5f));
  // Both shapes hold odd harmonics only, but the square's fall off as 1/n and the triangle's as
  // 1/n squared, which puts the square's centroid well above.
  EXPECT_GT(AudioAnalysis::SpectralCentroid(*square), AudioAnalysis::SpectralCentroid(*triangle) + 300.f);
  EXPECT_GT(AudioAnalysis::SpectralCentroid(*triangle), AudioAnalysis::SpectralCentroid(*sine));
  // Notes 69 and 81 are twelve semitones apart, one octave, so the frequency doubles.
  EXPECT_NEAR(engine::NoteFrequency(69.f), 440.f, 1e-3f);
  EXPECT_NEAR(engine::NoteFrequency(81.f), 880.f, 1e-3f);
}

TEST(Synth, FiltersShapeNoiseAndSweepsMoveThePitch) {
  const auto white = RenderOne(Steady(Waveform::Noise, 0.f, 0.5f));
  Tone low = Steady(Waveform::Noise, 0.f, 0.5f);
  low.filter = {FilterMode::LowPass, 800.f, 0.f, 0.707f};
  Tone high = low;
  high.filter.mode = FilterMode::HighPass;
  high.filter.cutoff = 8000.f;
  const float whiteCentroid = AudioAnalysis::SpectralCentroid(*white);
  EXPECT_LT(AudioAnalysis::SpectralCentroid(*RenderOne(low)), whiteCentroid * 0.5f);
  EXPECT_GT(AudioAnalysis::SpectralCentroid(*RenderOne(high)), whiteCentroid);

  Tone band = Steady(Waveform::Noise, 0.f, 0.6f);
  // The band moves from 300 up to 6000 Hz during the tone, so the first 0.15 s must measure darker
  // than the last 0.15 s.
  band.filter = {FilterMode::BandPass, 300.f, 6000.f, 2.f, 1};
  Tone steepBand = band;
  steepBand.filter.stages = 3;
  const auto whoosh = RenderOne(band);
  const auto steepWhoosh = RenderOne(steepBand);
  const float whooshStart = AudioAnalysis::SpectralCentroid(*Slice(*whoosh, 0.f, 0.15f));
  const float steepStart = AudioAnalysis::SpectralCentroid(*Slice(*steepWhoosh, 0.f, 0.15f));
  EXPECT_LT(whooshStart, AudioAnalysis::SpectralCentroid(*Slice(*whoosh, 0.45f, 0.6f)) * 0.7f);
  EXPECT_LT(steepStart, AudioAnalysis::SpectralCentroid(*Slice(*steepWhoosh, 0.45f, 0.6f)) * 0.4f);
  EXPECT_LT(steepStart, whooshStart * 0.6f);  // more stages, narrower band

  Tone rising = Steady(Waveform::Sine, 400.f, 0.6f);
  rising.endFrequency = 1600.f;
  const auto sweep = RenderOne(rising);
  EXPECT_NEAR(ZeroCrossings(*Slice(*sweep, 0.f, 0.05f)), 2 * 400 * 0.05, 6);
  // A sweep that rises by a constant ratio is at 400 * 4^(0.575 / 0.6) Hz in the middle of this
  // slice, and 2 * 1511 * 0.05 gives the 151 crossings.
  EXPECT_NEAR(ZeroCrossings(*Slice(*sweep, 0.55f, 0.6f)), 151, 8);  // about 1511 Hz on average there
}

TEST(Synth, EnvelopeRisesHoldsAndFadesOut) {
  Tone tone = Steady(Waveform::Sine, 2000.f, 0.3f);
  // The level peaks at 0.1 s, settles at half by 0.2 s, holds to 0.3 s and is gone by 0.5 s,
  // because the release comes after the duration. The tail then brings the clip to 0.6 s.
  tone.envelope = {0.1f, 0.1f, 0.5f, 0.2f};
  const auto clip = Synth().SetTail(0.1f).Add(tone).Render("adsr");
  EXPECT_NEAR(clip->LengthSeconds(), 0.3f + 0.2f + 0.1f, 1e-3f);
  const float rising = RmsBetween(*clip, 0.02f, 0.04f);
  // This window straddles the peak, so its RMS sits slightly below the true maximum.
  const float full = RmsBetween(*clip, 0.09f, 0.11f);
  const float sustained = RmsBetween(*clip, 0.22f, 0.28f);
  const float released = RmsBetween(*clip, 0.42f, 0.46f);
  EXPECT_LT(rising, full * 0.5f);
  EXPECT_NEAR(sustained / full, 0.5f, 0.07f);
  EXPECT_LT(released, sustained * 0.3f);
  EXPECT_EQ(AudioAnalysis::Levels(*Slice(*clip, 0.5f, 0.59f)).peak, 0.f);
}

TEST(Synth, RendersTheSameClipTwiceScaledToItsPeak) {
  Synth synth(7);
  Tone noise = Steady(Waveform::Noise, 0.f, 0.1f);
  noise.amplitude = 3.f;  // far too loud on purpose: the render brings it to the asked peak
  synth.Add(noise).Add(Steady(Waveform::Saw, 300.f, 0.2f));
  const auto first = synth.Render("a", 1, 0.7f);
  const auto second = synth.Render("a", 1, 0.7f);
  // Exact equality of every sample: rendering must leave nothing behind in the synth, such as an
  // advanced noise generator, that would alter the next render.
  EXPECT_EQ(first->Samples(), second->Samples());
  EXPECT_NEAR(AudioAnalysis::Levels(*first).peak, 0.7f, 1e-6f);
  const auto otherSeed = Synth(8).Add(noise).Add(Steady(Waveform::Saw, 300.f, 0.2f)).Render("b", 1, 0.7f);
  EXPECT_NE(first->Samples(), otherSeed->Samples());
  EXPECT_EQ(first->Samples().back(), 0.f);  // the edge fade: a clip never ends on a click
  EXPECT_NEAR(static_cast<double>(Synth().Render("empty")->FrameCount()), 480.0, 1.0);  // only the default tail
}

TEST(Synth, PanAndEchoInStereo) {
  Tone left = Steady(Waveform::Sine, 500.f, 0.1f);
  left.pan = -1.f;
  Synth synth;
  synth.Add(left).SetEcho({0.15f, 0.5f, 0.5f});
  const auto clip = synth.Render("echo", 2);
  ASSERT_EQ(clip->Channels(), 2);
  float rightPeak = 0.f;
  std::vector<float> mono;
  // Stereo samples alternate left and right, so even offsets are the left channel.
  for (std::size_t i = 0; i + 1 < clip->Samples().size(); i += 2) {
    rightPeak = std::max(rightPeak, std::fabs(clip->Samples()[i + 1]));
    mono.push_back(clip->Samples()[i]);
  }
  EXPECT_LT(rightPeak, 1e-3f);
  const auto leftSide = engine::MakeAudioClip("left", 1, mono);
  EXPECT_GT(clip->LengthSeconds(), 0.1f + 0.15f * 4);
  EXPECT_LT(RmsBetween(*leftSide, 0.11f, 0.14f), 1e-4f);  // the gap before the first repeat
  // The repeats of the 0.1 s tone start at 0.15 s and 0.30 s. Each window stays 0.01 s inside its
  // repeat, clear of the edges.
  const float firstRepeat = RmsBetween(*leftSide, 0.16f, 0.24f);
  const float secondRepeat = RmsBetween(*leftSide, 0.31f, 0.39f);
  EXPECT_GT(firstRepeat, 0.05f);
  EXPECT_NEAR(secondRepeat / firstRepeat, 0.5f, 0.05f);
}

TEST(AudioAnalysis, MeasuresLevelsLengthAndTiming) {
  std::vector<float> samples(48000, 0.f);
  for (std::size_t i = 0; i < 12000; ++i) samples[i] = (i % 2 == 0) ? 0.5f : -0.5f;
  const auto clip = engine::MakeAudioClip("burst", 1, samples);
  const auto levels = AudioAnalysis::Levels(*clip);
  EXPECT_FLOAT_EQ(levels.peak, 0.5f);
  // A quarter of the clip has magnitude 0.5 and the rest is zero, so the RMS is sqrt(0.25 * 0.25)
  // = 0.25.
  EXPECT_NEAR(levels.rms, 0.25f, 1e-4f);
  EXPECT_NEAR(AudioAnalysis::AudibleLength(*clip), 0.25f, 1e-3f);
  EXPECT_NEAR(AudioAnalysis::TemporalCentroid(*clip), 0.125f, 1e-3f);
  EXPECT_EQ(AudioAnalysis::AudibleLength(*engine::MakeAudioClip("silent", 1, {0.f, 0.f})), 0.f);
  EXPECT_EQ(AudioAnalysis::SpectralCentroid(*engine::MakeAudioClip("empty", 1, {})), 0.f);
}

}  // namespace
