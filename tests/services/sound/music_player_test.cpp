/*
 * Checks the composed town tracks and the player that fades them in, swaps, pauses and ends them.
 * Time moves only when a test calls Advance, which drives the fades, while sound is measured by
 * mixing buffers by hand. The player's group hangs below the sounds' group, so the tests can
 * silence music through the mixer without touching the player.
 */
#include "services/sound/music_player.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include <gtest/gtest.h>

#include "engine/audio/audio_engine.h"
#include "engine/audio/audio_mixer.h"
#include "engine/reactive/subject.h"
#include "services/sound/sounds_manager.h"
#include "services/sound/town_music.h"
#include "support/runtime_fixture.h"

namespace {

using Sounds::MusicPlayer;
using Sounds::TownMusic;

// Each town's track is one loop long to the frame, so it repeats without a gap, and the towns differ.
TEST(TownMusic, EachTownsTrackIsExactlyOneLoopAndTheirOwn) {
  const engine::AudioClipPtr first = TownMusic::Make(0);
  const engine::AudioClipPtr second = TownMusic::Make(1);
  for (int town = 0; town < 2; ++town) {
    const engine::AudioClipPtr& clip = town == 0 ? first : second;
    ASSERT_TRUE(clip);
    // A loop rarely ends on a whole frame, so the length is rounded up: 1000.2 frames would need
    // 1001.
    EXPECT_EQ(clip->FrameCount(),
              static_cast<std::int64_t>(std::ceil(TownMusic::LoopSeconds(town) * engine::AudioClip::SampleRate)));
  }
  EXPECT_NE(first->FrameCount(), second->FrameCount()) << "the second town plays slower";
}

class MusicPlayerTest : public support::RuntimeFixture {
 protected:
  // Asking again gives the same group, so calling this for each player does not add groups to the
  // mixer.
  engine::AudioMixerGroup& Sounds() { return Sounds::SoundsManager::CreateSoundsMixerGroup(audio.Mixer()); }
  // The loudest sample of the next tenth of a second the engine mixes.
  float Loudness() {
    // Two interleaved channels of 4800 frames make 9600 samples. Each call moves the playing
    // sources on, so two calls in a row hear different stretches.
    std::vector<float> out(2 * 4800, 0.f);
    audio.Mix(out.data(), 4800);
    float peak = 0.f;
    for (float sample : out) peak = std::max(peak, std::abs(sample));
    return peak;
  }

  engine::AudioEngine audio;
  engine::Subject<bool> pause;
};

TEST_F(MusicPlayerTest, ATownsTrackFadesInUnderTheEffectsAndTheNextTownsReplacesIt) {
  MusicPlayer player(audio, Sounds(), GetScheduler(), pause.AsObservable(), true);
  player.PlayTown(0);
  EXPECT_TRUE(player.IsPlaying());
  // Half way through the fade the volume must lie strictly between silence and the target.
  Advance(MusicPlayer::FadeSeconds * 0.5f);
  EXPECT_GT(player.Volume(), 0.f);
  EXPECT_LT(player.Volume(), MusicPlayer::MusicVolume);
  // One and a half fades have now passed, and the volume must rest at the target without passing
  // it.
  Advance(MusicPlayer::FadeSeconds);
  EXPECT_FLOAT_EQ(player.Volume(), MusicPlayer::MusicVolume);
  EXPECT_LT(MusicPlayer::MusicVolume, 0.5f) << "quiet under the effects, which play at 1";
  EXPECT_GT(Loudness(), 0.f);

  player.PlayTown(1);
  // The current town changes at the call, while the old track is still fading out.
  EXPECT_EQ(player.CurrentTown(), 1);
  // The margin past the fade leaves time for the old source to stop, so that one source remains.
  Advance(MusicPlayer::FadeSeconds + 0.2f);
  EXPECT_FLOAT_EQ(player.Volume(), MusicPlayer::MusicVolume);
  EXPECT_EQ(audio.PlayingSourceCount(), 1) << "the first town's track faded out and stopped";

  player.FadeOut();
  Advance(MusicPlayer::FadeSeconds + 0.2f);
  EXPECT_FALSE(player.IsPlaying());
}

TEST_F(MusicPlayerTest, PausingHoldsTheTrackAndTheSoundsSwitchSilencesIt) {
  MusicPlayer player(audio, Sounds(), GetScheduler(), pause.AsObservable(), true);
  player.PlayTown(0);
  Advance(MusicPlayer::FadeSeconds + 0.1f);

  pause.OnNext(true);
  EXPECT_TRUE(player.IsPaused());
  EXPECT_FALSE(player.IsPlaying());
  EXPECT_EQ(Loudness(), 0.f);
  pause.OnNext(false);
  EXPECT_TRUE(player.IsPlaying());
  // No time has advanced since the resume, so a fresh fade-in would show here as a lower volume.
  EXPECT_FLOAT_EQ(player.Volume(), MusicPlayer::MusicVolume) << "goes on as it was";

  // The music's group sits under the sounds' group, whose volume the Sounds switch sets.
  audio.Mixer().SetFloat(Sounds::SoundsManager::SoundsVolume, Sounds::SoundsManager::OffDecibels);
  Loudness();  // the gain moves to the new volume over a buffer
  EXPECT_LT(Loudness(), 1e-3f);
  audio.Mixer().SetFloat(Sounds::SoundsManager::SoundsVolume, Sounds::SoundsManager::OnDecibels);
  // The rising gain also needs a buffer to settle, so this one is thrown away.
  Loudness();
  EXPECT_GT(Loudness(), 1e-3f);
}

TEST_F(MusicPlayerTest, ARunNobodyHearsComposesNothing) {
  // With the last argument false the player still records the town but creates no playing source.
  MusicPlayer player(audio, Sounds(), GetScheduler(), pause.AsObservable(), false);
  player.PlayTown(1);
  Advance(MusicPlayer::FadeSeconds + 0.1f);
  EXPECT_EQ(player.CurrentTown(), 1);
  EXPECT_FALSE(player.IsPlaying());
  EXPECT_EQ(audio.PlayingSourceCount(), 0);
}

}  // namespace
