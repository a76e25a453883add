#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <string>

#include "engine/audio/audio_analysis.h"
#include "services/sound/synthesized_sounds.h"

namespace {

using engine::AudioAnalysis;
using Sounds::AudioKey;
using Sounds::SynthesizedSounds;

struct Features {
  float heardSeconds;
  float centroidHz;
  float temporalCentroidSeconds;
};

Features Measure(const engine::AudioClip& clip) {
  return {AudioAnalysis::AudibleLength(clip), AudioAnalysis::SpectralCentroid(clip),
          AudioAnalysis::TemporalCentroid(clip)};
}

float RelativeDifference(float a, float b) { return std::fabs(a - b) / std::max({std::fabs(a), std::fabs(b), 1e-6f}); }

class SynthesizedSoundsTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    assets = SynthesizedSounds::MakeAudioAssets();
  }
  static Assets::AudioAssets assets;
};

Assets::AudioAssets SynthesizedSoundsTest::assets;

TEST_F(SynthesizedSoundsTest, OneClipPerKeyInKeyOrderNamedAfterIt) {
  ASSERT_EQ(assets.sounds.size(), Sounds::AllAudioKeys.size());
  for (std::size_t i = 0; i < assets.sounds.size(); ++i) {
    EXPECT_EQ(assets.sounds[i].audioKey, Sounds::AllAudioKeys[i]);
    ASSERT_NE(assets.sounds[i].audioClip, nullptr);
    EXPECT_EQ(assets.sounds[i].audioClip->Name(), Sounds::ToString(Sounds::AllAudioKeys[i]));
  }
  EXPECT_EQ(static_cast<int>(Sounds::AllAudioKeys.back()), 11);
  EXPECT_STREQ(Sounds::ToString(static_cast<AudioKey>(42)), "AudioKey(?)");
  EXPECT_THROW(SynthesizedSounds::Make(static_cast<AudioKey>(42)), std::invalid_argument);
}

TEST_F(SynthesizedSoundsTest, EveryClipIsAudibleShortAndClean) {
  for (const auto& entry : assets.sounds) {
    const engine::AudioClip& clip = *entry.audioClip;
    SCOPED_TRACE(clip.Name());
    const auto levels = AudioAnalysis::Levels(clip);
    EXPECT_GT(levels.peak, 0.4f);
    EXPECT_GT(levels.rms, 0.03f);
    EXPECT_LE(levels.peak, 0.9f);  // head room left for the mix: never a clipped sample
    EXPECT_TRUE(std::all_of(clip.Samples().begin(), clip.Samples().end(), [](float s) { return std::isfinite(s); }));
    EXPECT_LT(clip.LengthSeconds(), 2.f);
    EXPECT_GT(AudioAnalysis::AudibleLength(clip), 0.015f);
    // Heard at once: a sound that answers a tap must not lag behind it.
    const std::size_t firstFiftyMilliseconds = std::min<std::size_t>(clip.Samples().size(), clip.Channels() * 2400u);
    EXPECT_GT(AudioAnalysis::Levels(clip.Samples().data(), firstFiftyMilliseconds).peak, 0.1f);
    EXPECT_EQ(clip.Samples().back(), 0.f);  // ends in silence, no click
  }
}

TEST_F(SynthesizedSoundsTest, ButtonAndTokenSoundsStayBriefTheJackpotIsTheLongest) {
  std::map<AudioKey, float> length;
  for (const auto& entry : assets.sounds) length[entry.audioKey] = entry.audioClip->LengthSeconds();
  // These come in quick runs (a token every fraction of a second, taps on buttons).
  for (AudioKey key : {AudioKey::ButtonClick, AudioKey::CollectTokens, AudioKey::Switcher, AudioKey::TakeTokens}) {
    EXPECT_LT(length[key], 0.35f) << Sounds::ToString(key);
  }
  for (const auto& [key, seconds] : length) {
    if (key != AudioKey::JackpotPrize) {
      EXPECT_LT(seconds, length[AudioKey::JackpotPrize]) << Sounds::ToString(key);
    }
  }
  EXPECT_LT(length[AudioKey::GoodPrize], length[AudioKey::BigWinPrize]);
}

// No two sounds may be mistaken for each other: each pair differs clearly in how long it is heard, how
// bright it is, or where its energy sits in time.
TEST_F(SynthesizedSoundsTest, EveryTwoClipsAreClearlyDifferent) {
  std::vector<Features> features;
  for (const auto& entry : assets.sounds) features.push_back(Measure(*entry.audioClip));
  constexpr float ClearDifference = 0.25f;
  for (std::size_t a = 0; a < features.size(); ++a) {
    for (std::size_t b = a + 1; b < features.size(); ++b) {
      const float difference =
          std::max({RelativeDifference(features[a].heardSeconds, features[b].heardSeconds),
                    RelativeDifference(features[a].centroidHz, features[b].centroidHz),
                    RelativeDifference(features[a].temporalCentroidSeconds, features[b].temporalCentroidSeconds)});
      EXPECT_GE(difference, ClearDifference)
          << assets.sounds[a].audioClip->Name() << " vs " << assets.sounds[b].audioClip->Name();
    }
  }
  // And the obvious ones by brightness: the error buzz is the darkest, a click brighter than a thud.
  const auto centroid = [&](AudioKey key) { return features[static_cast<std::size_t>(key)].centroidHz; };
  for (AudioKey key : Sounds::AllAudioKeys) {
    if (key != AudioKey::NoTokens) {
      EXPECT_GT(centroid(key), centroid(AudioKey::NoTokens)) << Sounds::ToString(key);
    }
  }
  EXPECT_GT(centroid(AudioKey::ButtonClick), centroid(AudioKey::JackpotPrize));
}

TEST_F(SynthesizedSoundsTest, TheSameSoundsEveryRun) {
  for (AudioKey key : {AudioKey::WheelSpin, AudioKey::TakeTokens}) {
    EXPECT_EQ(SynthesizedSounds::Make(key)->Samples(), assets.sounds[static_cast<std::size_t>(key)].audioClip->Samples());
  }
}

}  // namespace
