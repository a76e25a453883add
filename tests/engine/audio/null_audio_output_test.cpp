/*
 * Runs the audio engine without a device by turning elapsed time into frames that are pulled from
 * it. Advance takes seconds and Render takes a frame count; added to a Runtime, the output is
 * advanced by the frame loop. While listening it mixes and measures peak, RMS and audible frames,
 * and can capture samples. When not listening, it only moves the sounds on in time.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "audio_test_helpers.h"
#include "engine/audio/audio_engine.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/null_audio_output.h"
#include "engine/core/runtime.h"

namespace {

using audio_test::ConstantClip;
using engine::AudioEngine;
using engine::NullAudioOutput;

TEST(NullAudioOutput, PullsExactlyTheFramesTheGameFramesLasted) {
  AudioEngine audio;
  NullAudioOutput output(audio);
  for (int i = 0; i < 60; ++i) output.Advance(1.f / 60);  // 800 frames each, fractions carried
  EXPECT_NEAR(static_cast<double>(output.FramesRendered()), 48000.0, 1.0);
  // A seventh of a second is about 6857.14 frames, so the leftover fraction has to carry from step
  // to step for the total to reach 48000.
  for (int i = 0; i < 7; ++i) output.Advance(1.f / 7);
  EXPECT_NEAR(static_cast<double>(output.FramesRendered()), 96000.0, 1.0);
  // Negative and zero time steps add no frames.
  output.Advance(-1.f);
  output.Advance(0.f);
  EXPECT_NEAR(static_cast<double>(output.FramesRendered()), 96000.0, 1.0);
}

// Unheard, sounds still take their time: a clip ends when it would have, a looping one plays on.
TEST(NullAudioOutput, UnheardItMovesSoundsOnInTimeWithoutMixingThem) {
  AudioEngine audio;
  NullAudioOutput output(audio);
  output.SetListening(false);
  engine::AudioSource once(audio);
  engine::AudioSource looping(audio);
  once.SetClip(ConstantClip(0.5f, 1500));
  looping.SetClip(ConstantClip(0.5f, 1500));
  looping.SetLoop(true);
  once.Play();
  looping.Play();
  output.Render(1400);
  EXPECT_TRUE(once.IsPlaying());
  EXPECT_EQ(output.LastPeak(), 0.f) << "nothing is mixed";
  // The total is now 1600 frames, 100 past the clip's end.
  output.Render(200);
  EXPECT_FALSE(once.IsPlaying()) << "its 1500 frames are over";
  EXPECT_TRUE(looping.IsPlaying());
  EXPECT_EQ(output.FramesRendered(), 1600);
}

TEST(NullAudioOutput, MetersAndCapturesWhatWouldBeHeard) {
  AudioEngine audio;
  NullAudioOutput output(audio);
  engine::AudioSource source(audio);
  source.SetClip(ConstantClip(0.5f, 1500));
  source.SetVolume(0.5f);
  output.Render(100);
  EXPECT_EQ(output.LastPeak(), 0.f);
  EXPECT_EQ(output.AudibleFramesSinceReset(), 0);

  source.Play();
  output.StartCapture(2000);
  output.Render(3000);  // more than one block, and more than the clip
  // The peak covers the whole call, although its second half is silent: 0.5 * 0.5 = 0.25.
  EXPECT_FLOAT_EQ(output.LastPeak(), 0.25f);
  // Only 1500 of the 3000 frames carry sound, so the mean square is halved and the RMS is 0.25 *
  // sqrt(0.5), about 0.177.
  EXPECT_NEAR(output.LastRms(), 0.25f * std::sqrt(1500.f / 3000.f), 1e-4f);
  EXPECT_EQ(output.AudibleFramesSinceReset(), 1500);
  // The capture stops at the 2000 frames asked for, two samples each, although 3000 were rendered.
  ASSERT_EQ(output.Captured().size(), 4000u);
  // The right side of frame 1499, the last one of the clip; the next frame is silent.
  EXPECT_FLOAT_EQ(output.Captured()[2 * 1499 + 1], 0.25f);
  EXPECT_EQ(output.Captured()[2 * 1500], 0.f);

  output.ResetMeters();
  output.Render(10);
  EXPECT_EQ(output.PeakSinceReset(), 0.f);
}

TEST(NullAudioOutput, RunsAsASystemOfTheFrameLoop) {
  engine::Runtime runtime;
  AudioEngine audio;
  NullAudioOutput output(audio);
  runtime.AddSystem(&output);
  engine::AudioSource source(audio);
  source.SetClip(ConstantClip(0.3f, 48000));
  source.Play();
  runtime.RunSeconds(0.5f);
  EXPECT_NEAR(static_cast<double>(output.FramesRendered()), 24000.0, 1.0);
  EXPECT_FLOAT_EQ(output.PeakSinceReset(), 0.3f);
  // Together 1.1 s have run, past the clip's one second.
  runtime.RunSeconds(0.6f);
  EXPECT_FALSE(source.IsPlaying());
  EXPECT_EQ(output.LastPeak(), 0.f);
  // The output is destroyed before the runtime, which was given its address, so it is taken out
  // first.
  runtime.RemoveSystem(&output);
}

}  // namespace
