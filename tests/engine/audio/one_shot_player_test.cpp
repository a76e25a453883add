/*
 * Exercises the player for fire-and-forget sounds that belongs to an AudioEngine. Initialize must
 * come first and fixes the number of sources; Load then returns a handle for a clip, and Play
 * returns the index of the source that took the sound, with -1 for a failure in either. The sounds
 * come out in the engine's next Mix but skip the mixer's volumes. When no source is free, the one
 * furthest into its clip is taken over.
 */
#include <gtest/gtest.h>

#include <vector>

#include "audio_test_helpers.h"
#include "support/log_capture.h"
#include "engine/audio/audio_engine.h"
#include "support/log_expectations.h"

namespace {

using audio_test::ConstantClip;
using engine::AudioEngine;

TEST(OneShotPlayer, RefusesLoadsBeforeInitialiseAndUnknownHandles) {
  support::ExpectLog(engine::LogLevel::Error, "OneShotPlayer: ");
  support::LogCapture log;
  AudioEngine engine;
  auto& player = engine.OneShots();
  EXPECT_FALSE(player.IsInitialized());
  EXPECT_EQ(player.Load(ConstantClip(0.1f, 10)), -1);
  EXPECT_TRUE(log.HasContaining(engine::LogLevel::Error, "Load before Initialize"));
  EXPECT_EQ(player.Play(0, 1.f), -1);

  // Zero sources is refused and leaves the player uninitialised, so the next call can still set it
  // up.
  EXPECT_FALSE(player.Initialize(0));
  ASSERT_TRUE(player.Initialize(3));
  EXPECT_TRUE(player.Initialize(8));  // a second call changes nothing
  EXPECT_EQ(player.SourceCount(), 3);
  EXPECT_EQ(player.Load(nullptr), -1);
  // The failed loads used up no handle, so the first real clip gets 0.
  EXPECT_EQ(player.Load(ConstantClip(0.1f, 10)), 0);
  EXPECT_EQ(player.Load(ConstantClip(0.2f, 10)), 1);
  EXPECT_EQ(player.Play(2, 1.f), -1);
  EXPECT_TRUE(log.HasContaining(engine::LogLevel::Error, "no clip loaded with handle 2"));
  EXPECT_EQ(player.Play(-1, 1.f), -1);
}

TEST(OneShotPlayer, StartsInTheNextMixPastTheMixerAndFreesTheSourceAtTheEnd) {
  AudioEngine engine;
  auto& player = engine.OneShots();
  ASSERT_TRUE(player.Initialize(2));
  const int handle = player.Load(ConstantClip(0.5f, 100));
  engine.Mixer().SetGroupVolume(engine.Mixer().Master(), -80.f);  // the native path does not listen to it

  EXPECT_EQ(player.Play(handle, 0.5f), 0);
  EXPECT_EQ(player.PlayingCount(), 1);
  std::vector<float> out(2 * 100);
  engine.Mix(out.data(), 100);
  // Clip times volume, 0.5 * 0.5 = 0.25; through the silenced Master it would be 0.
  EXPECT_FLOAT_EQ(out[0], 0.25f);
  EXPECT_FLOAT_EQ(out[199], 0.25f);
  // The clip's 100 frames were mixed exactly, and the source is free at once, without waiting for
  // another buffer.
  EXPECT_EQ(player.PlayingCount(), 0);
  engine.Mix(out.data(), 10);
  EXPECT_EQ(out[0], 0.f);
}

TEST(OneShotPlayer, PicksFreeSourcesThenTakesOverTheOneThatPlayedLongest) {
  AudioEngine engine;
  auto& player = engine.OneShots();
  ASSERT_TRUE(player.Initialize(3));
  const int handle = player.Load(ConstantClip(0.1f, 1000));
  std::vector<float> out(2 * 10);
  EXPECT_EQ(player.Play(handle, 1.f), 0);
  engine.Mix(out.data(), 10);
  EXPECT_EQ(player.Play(handle, 1.f), 1);
  engine.Mix(out.data(), 10);
  EXPECT_EQ(player.Play(handle, 1.f), 2);
  EXPECT_EQ(player.Play(handle, 1.f), 0);  // source 0 is 20 frames in, the furthest
  // Source 0 was restarted by the takeover and stands at 0 again, as source 2 does, while source 1
  // is 10 frames in.
  EXPECT_EQ(player.Play(handle, 1.f), 1);  // now source 1 is
  EXPECT_EQ(player.PlayingCount(), 3);
  player.StopAll();
  EXPECT_EQ(player.PlayingCount(), 0);
  // After StopAll the search for a free source begins at index 0 again.
  EXPECT_EQ(player.Play(handle, 1.f), 0);
}

TEST(OneShotPlayer, VolumeIsClampedToOne) {
  AudioEngine engine;
  auto& player = engine.OneShots();
  ASSERT_TRUE(player.Initialize(1));
  const int handle = player.Load(ConstantClip(0.5f, 10));
  player.Play(handle, 4.f);
  std::vector<float> out(2);
  engine.Mix(out.data(), 1);
  // A volume of 4 counts as 1, so the clip keeps its 0.5 instead of coming out at 2.
  EXPECT_FLOAT_EQ(out[0], 0.5f);
}

}  // namespace
