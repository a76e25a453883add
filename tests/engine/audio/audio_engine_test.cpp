/*
 * Tests the mixing engine by calling Mix directly and reading the samples, with no audio device
 * involved. Sources register with an engine, play clips through the mixer's groups, and are summed
 * into an interleaved stereo buffer that a limiter keeps under its ceiling. Most clips hold one
 * constant value, so the expected output is plain arithmetic. Time passes only through the number
 * of frames mixed. Later tests check that mixing does not allocate and that it can run on one
 * thread while another starts, reroutes and destroys sources.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <limits>
#include <memory>
#include <stdexcept>
#include <thread>
#include <vector>

#include "allocation_counter.h"
#include "audio_test_helpers.h"
#include "support/browser_skip.h"
#include "support/log_capture.h"
#include "engine/audio/audio_engine.h"
#include "engine/audio/audio_source.h"
#include "support/log_expectations.h"

namespace {

using audio_test::ConstantClip;
using engine::AudioEngine;
using engine::AudioSource;

std::vector<float> MixFrames(AudioEngine& engine, int frames) {
  // Filled with -1 so that a sample which Mix leaves unwritten stands out. Each frame takes two
  // floats, left then right, so frame n starts at index 2 * n.
  std::vector<float> out(static_cast<std::size_t>(frames) * 2, -1.f);
  engine.Mix(out.data(), frames);
  return out;
}

TEST(AudioEngine, MixesAMonoSourceToBothSidesAtItsVolume) {
  AudioEngine engine;
  AudioSource source(engine);
  source.SetClip(ConstantClip(0.5f, 1000));
  source.SetVolume(0.5f);
  source.Play();
  const auto out = MixFrames(engine, 256);
  // Clip value times source volume: 0.5 * 0.5 = 0.25, the same on both sides.
  for (float sample : out) ASSERT_FLOAT_EQ(sample, 0.25f);

  // Nothing playing: the buffer is cleared, not left as it was.
  source.Stop();
  for (float sample : MixFrames(engine, 64)) ASSERT_EQ(sample, 0.f);
}

TEST(AudioEngine, StereoClipKeepsItsSides) {
  AudioEngine engine;
  AudioSource source(engine);
  source.SetClip(engine::MakeAudioClip("stereo", 2, {0.1f, -0.2f, 0.3f, -0.4f}));
  source.Play();
  const auto out = MixFrames(engine, 3);
  EXPECT_FLOAT_EQ(out[0], 0.1f);
  EXPECT_FLOAT_EQ(out[1], -0.2f);
  EXPECT_FLOAT_EQ(out[2], 0.3f);
  EXPECT_FLOAT_EQ(out[3], -0.4f);
  // Four samples make only two stereo frames, so the third frame mixed is past the end and silent.
  EXPECT_EQ(out[4], 0.f);
  EXPECT_EQ(out[5], 0.f);
}

TEST(AudioEngine, OneShotSourceEndsWithItsClipAndALoopWrapsAround) {
  AudioEngine engine;
  AudioSource once(engine);
  once.SetClip(ConstantClip(0.25f, 100));
  once.Play();
  AudioSource looping(engine);
  looping.SetClip(engine::MakeAudioClip("ramp", 1, {0.f, 0.1f, 0.2f}));
  looping.SetLoop(true);
  looping.Play();
  EXPECT_EQ(engine.PlayingSourceCount(), 2);

  const auto first = MixFrames(engine, 60);
  EXPECT_TRUE(once.IsPlaying());
  EXPECT_FLOAT_EQ(first[2 * 4], 0.25f + 0.1f);  // frame 4 is the loop's second sample again
  MixFrames(engine, 40);  // exactly the clip's end
  EXPECT_FALSE(once.IsPlaying());
  EXPECT_TRUE(looping.IsPlaying());
  EXPECT_EQ(engine.PlayingSourceCount(), 1);

  const auto later = MixFrames(engine, 3);  // 100 frames in: the loop stands at 100 % 3 = 1
  EXPECT_FLOAT_EQ(later[0], 0.1f);
  EXPECT_FLOAT_EQ(later[2], 0.2f);
  EXPECT_FLOAT_EQ(later[4], 0.f);

  // Play again restarts from the beginning (the loop, 103 frames in, adds its second sample).
  once.Play();
  EXPECT_TRUE(once.IsPlaying());
  EXPECT_FLOAT_EQ(MixFrames(engine, 1)[0], 0.25f + 0.1f);
}

TEST(AudioEngine, SourcesGoThroughTheirMixerGroupAndVolumeChangesGlide) {
  AudioEngine engine;
  auto& sounds = engine.Mixer().AddGroup("Sounds");
  ASSERT_TRUE(engine.Mixer().ExposeVolume("SoundsVolume", sounds));
  AudioSource routed(engine);
  routed.SetClip(ConstantClip(0.5f, 48000));
  routed.SetOutputAudioMixerGroup(&sounds);
  routed.SetLoop(true);
  routed.Play();
  // One buffer at full volume first, so that the change below has an earlier level to glide from.
  MixFrames(engine, 100);

  engine.Mixer().SetFloat("SoundsVolume", -80.f);
  // The change glides over one buffer instead of jumping (a jump would click)...
  const auto glide = MixFrames(engine, 100);
  EXPECT_GT(glide[0], 0.45f);
  // Halfway through the 100 frames the gain is near 0.5, so the 0.5 clip comes out at about 0.25.
  EXPECT_LT(glide[2 * 50], 0.3f);
  EXPECT_GT(glide[2 * 50], 0.2f);
  EXPECT_NEAR(glide[2 * 99], 0.f, 1e-6f);
  // ...and then the group is silent, while the source still plays on in time.
  for (float sample : MixFrames(engine, 100)) ASSERT_EQ(sample, 0.f);
  EXPECT_TRUE(routed.IsPlaying());

  // A source left on Master is not touched by the Sounds group.
  AudioSource direct(engine);
  direct.SetClip(ConstantClip(0.5f, 1000));
  direct.Play();
  // The routed source still plays but adds only zeros, so the direct one is heard at its own 0.5.
  EXPECT_FLOAT_EQ(MixFrames(engine, 10)[0], 0.5f);
}

TEST(AudioEngine, ForeignGroupFallsBackToMasterAndPlayWithoutClipIsLogged) {
  support::ExpectLog(engine::LogLevel::Error, "AudioSource: mixer group 'Master' belongs to another mixer; playing through Master");
  support::ExpectLog(engine::LogLevel::Warning, "AudioSource: Play without a clip");
  support::LogCapture log;
  AudioEngine engine;
  AudioEngine otherEngine;
  AudioSource source(engine);
  source.SetOutputAudioMixerGroup(&otherEngine.Mixer().Master());
  // The refused group is not stored; the null output left here stands for playing through Master.
  EXPECT_EQ(source.OutputAudioMixerGroup(), nullptr);
  EXPECT_TRUE(log.HasContaining(engine::LogLevel::Error, "belongs to another mixer"));

  source.Play();
  EXPECT_FALSE(source.IsPlaying());
  EXPECT_TRUE(log.HasContaining(engine::LogLevel::Warning, "Play without a clip"));
}

TEST(AudioEngine, NewClipStopsTheOldOneAndVolumeIsClamped) {
  AudioEngine engine;
  AudioSource source(engine);
  source.SetClip(ConstantClip(0.5f, 1000));
  source.Play();
  source.SetClip(ConstantClip(0.2f, 1000));
  EXPECT_FALSE(source.IsPlaying());
  source.SetVolume(3.f);
  EXPECT_EQ(source.Volume(), 1.f);
  source.SetVolume(-1.f);
  EXPECT_EQ(source.Volume(), 0.f);
  // NaN compares false with both limits, so a plain clamp would let it through and it would spoil
  // the samples it is multiplied with.
  source.SetVolume(std::numeric_limits<float>::quiet_NaN());
  EXPECT_EQ(source.Volume(), 0.f);
}

TEST(AudioEngine, LimiterKeepsAPileOfLoudSoundsUnderTheCeilingAndDropsGarbage) {
  AudioEngine engine;
  std::vector<std::unique_ptr<AudioSource>> sources;
  for (int i = 0; i < 8; ++i) {
    sources.push_back(std::make_unique<AudioSource>(engine));
    // Eight sources at 0.9 add up to 7.2, far above full scale, and their 4800 frames outlast the
    // 2400 that are mixed.
    sources.back()->SetClip(ConstantClip(0.9f, 4800));
    sources.back()->Play();
  }
  AudioSource broken(engine);
  // A NaN added to anything stays NaN, so this one sample would ruin the whole summed frame if it
  // were not dropped.
  broken.SetClip(engine::MakeAudioClip("broken", 1, {std::numeric_limits<float>::quiet_NaN(), 0.f}));
  broken.Play();
  const auto out = MixFrames(engine, 2400);
  for (float sample : out) {
    ASSERT_TRUE(std::isfinite(sample));
    ASSERT_LE(std::fabs(sample), engine.Limiter().Ceiling() + 1e-6f);
  }
  EXPECT_GT(out.back(), 0.85f);  // held down, not silenced
  // With a sum of 7.2, an output above 0.85 needs a gain above about 0.12, so the settled gain
  // lies between that and 0.2.
  EXPECT_LT(engine.Limiter().CurrentGain(), 0.2f);

  // Once the pile ends the gain recovers, all the way: a quiet sound afterwards plays untouched.
  sources.clear();
  MixFrames(engine, 2 * 48000);
  EXPECT_EQ(engine.Limiter().CurrentGain(), 1.f);
  AudioSource quiet(engine);
  quiet.SetClip(ConstantClip(0.25f, 4800));
  quiet.Play();
  for (float sample : MixFrames(engine, 256)) ASSERT_FLOAT_EQ(sample, 0.25f);
}

TEST(AudioEngine, DestroyedSourceLeavesTheMixAndItsSlotIsReused) {
  AudioEngine engine;
  auto source = std::make_unique<AudioSource>(engine);
  source->SetClip(ConstantClip(0.5f, 48000));
  source->Play();
  // Destroyed while playing, with nearly a second of clip left; the engine must forget the source
  // before its memory goes away.
  source.reset();
  for (float sample : MixFrames(engine, 32)) ASSERT_EQ(sample, 0.f);
  AudioSource next(engine);
  // A source that takes over the slot must not inherit the playing state of the one before it.
  EXPECT_FALSE(next.IsPlaying());
  EXPECT_EQ(engine.PlayingSourceCount(), 0);
}

TEST(AudioEngine, MixAllocatesNothing) {
  AudioEngine engine;
  engine.OneShots().Initialize(4);
  const int handle = engine.OneShots().Load(ConstantClip(0.1f, 48000));
  std::vector<std::unique_ptr<AudioSource>> sources;
  for (int i = 0; i < 16; ++i) {
    sources.push_back(std::make_unique<AudioSource>(engine));
    // At 700 frames a clip ends or wraps within the second buffer of 512, so the counted loop
    // covers both the ending and the looping paths.
    sources.back()->SetClip(ConstantClip(0.05f, 700));
    sources.back()->SetLoop(i % 2 == 0);
    sources.back()->Play();
  }
  std::vector<float> buffer(2 * 512);
  // Sources, clips and the buffer are all made before this reading. The 50 one-shots below share
  // four sources and none reaches its end in the 25600 frames mixed, so from the fifth on they
  // also cover taking over a busy source.
  const auto before = audio_test::AllocationCount();
  for (int i = 0; i < 50; ++i) {
    engine.OneShots().Play(handle, 0.5f);
    engine.Mix(buffer.data(), 512);
  }
  EXPECT_EQ(audio_test::AllocationCount(), before);
}

// The backend calls Mix() on its audio thread while the game plays and stops sounds on the main thread.
// This must neither crash nor corrupt anything (run under the sanitizers).
TEST(AudioEngine, MixOnAnotherThreadWhileTheMainThreadPlays) {
  TT_SKIP_IN_BROWSER("no threads");
  AudioEngine engine;
  engine.OneShots().Initialize(8);
  const int handle = engine.OneShots().Load(ConstantClip(0.1f, 2000));
  auto& group = engine.Mixer().AddGroup("Sounds");
  engine.Mixer().ExposeVolume("SoundsVolume", group);
  std::atomic<bool> running{true};
  std::atomic<int> iteration{0};
  // Paced like a device: one buffer per step of the main thread, not a tight loop that would hog the lock.
  std::thread audioThread([&] {
    std::vector<float> buffer(2 * 256);
    // Starts at a value the main thread's counter never has, so that step 0 can be mixed too.
    int mixedFor = -1;
    while (running.load()) {
      // Reads only the latest step: if the main thread has moved on by several, the ones between
      // are not mixed.
      const int now = iteration.load();
      if (now == mixedFor) {
        std::this_thread::yield();
        continue;
      }
      mixedFor = now;
      engine.Mix(buffer.data(), 256);
    }
  });
  for (int i = 0; i < 2000; ++i) {
    iteration = i;
    // Lives for one step only, so sources are also created and destroyed while the other thread
    // may be mixing them.
    AudioSource source(engine);
    source.SetClip(ConstantClip(0.1f, 100 + i % 50));
    source.SetOutputAudioMixerGroup(&group);
    source.SetLoop(i % 3 == 0);
    source.Play();
    engine.OneShots().Play(handle, 0.3f);
    engine.Mixer().SetFloat("SoundsVolume", i % 2 == 0 ? 0.f : -80.f);
    // Adds a group to the mixer and moves a playing source to it, so the group tree changes under
    // the running mix.
    if (i % 100 == 0) source.SetOutputAudioMixerGroup(&engine.Mixer().AddGroup("Later", &group));
    (void)source.IsPlaying();
    if (i % 5 == 0) source.Stop();
  }
  running = false;
  // The thread uses the engine and both atomics by reference, so it must have ended before they go
  // out of scope.
  audioThread.join();
  // Each source was destroyed at the end of its step. The last one-shots are still unfinished,
  // which shows that this count leaves them out.
  EXPECT_EQ(engine.PlayingSourceCount(), 0);
}

}  // namespace

namespace {

TEST(AudioClip, RefusesChannelCountsAndSampleCountsThatMakeNoFrames) {
  EXPECT_THROW(engine::AudioClip("three", 3, {0.f, 0.f, 0.f}), std::invalid_argument);
  // Three samples cannot be split into frames of two, so the clip is refused rather than cut
  // short.
  EXPECT_THROW(engine::AudioClip("half", 2, {0.f, 0.f, 0.f}), std::invalid_argument);
  const engine::AudioClip stereo("stereo", 2, std::vector<float>(96000, 0.f));
  EXPECT_EQ(stereo.FrameCount(), 48000);
  // 96000 samples over two channels are 48000 frames, which at 48000 frames per second last one
  // second.
  EXPECT_FLOAT_EQ(stereo.LengthSeconds(), 1.f);
}

}  // namespace
