/*
 * Checks the conversion between decibels and gain, and the tree of mixer groups built on it. A
 * group's effective gain is its own gain times that of the groups above it, up to Master. Named
 * parameters are tied to a group's volume with ExposeVolume and then set or read by name in
 * decibels. Bad requests are refused with a return value or a log line and leave the earlier state
 * in place.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "audio_test_helpers.h"
#include "support/log_capture.h"
#include "engine/audio/audio_mixer.h"
#include "engine/audio/decibels.h"
#include "support/log_expectations.h"

namespace {

using engine::AudioMixer;

TEST(Decibels, MinusEightyIsExactSilenceAndZeroIsUnity) {
  struct Case {
    float decibels;
    float gain;
  };
  // The gain is 10^(dB / 20), so -20 gives 0.1 and -6.0206 gives one half.
  const Case cases[] = {{0.f, 1.f}, {-6.0206f, 0.5f}, {-20.f, 0.1f}, {20.f, 10.f}, {-80.f, 0.f}, {-120.f, 0.f}};
  for (const Case& c : cases) EXPECT_NEAR(engine::DecibelsToGain(c.decibels), c.gain, 1e-4f) << c.decibels;
  // The formula alone would give 0.0001 at -80, which the tolerance above could accept, so exact
  // silence is checked separately.
  EXPECT_EQ(engine::DecibelsToGain(-80.f), 0.f);
  EXPECT_EQ(engine::DecibelsToGain(std::numeric_limits<float>::quiet_NaN()), 0.f);
  EXPECT_NEAR(engine::GainToDecibels(0.5f), -6.0206f, 1e-3f);
  // The logarithm of 0 is minus infinity; the silent level is returned in its place.
  EXPECT_EQ(engine::GainToDecibels(0.f), engine::SilentDecibels);
}

TEST(AudioMixer, ExposedParameterDrivesItsGroupAndTheGroupsBelow) {
  AudioMixer mixer;
  auto& sounds = mixer.AddGroup("Sounds");
  auto& ui = mixer.AddGroup("UI", &sounds);
  ASSERT_TRUE(mixer.ExposeVolume("SoundsVolume", sounds));

  EXPECT_EQ(mixer.GetFloat("SoundsVolume"), 0.f);
  EXPECT_FLOAT_EQ(ui.EffectiveGain(), 1.f);

  ASSERT_TRUE(mixer.SetFloat("SoundsVolume", -80.f));
  EXPECT_EQ(mixer.GetFloat("SoundsVolume"), -80.f);
  EXPECT_EQ(sounds.EffectiveGain(), 0.f);
  EXPECT_EQ(ui.EffectiveGain(), 0.f);
  EXPECT_FLOAT_EQ(mixer.Master().EffectiveGain(), 1.f);

  mixer.SetGroupVolume(mixer.Master(), -6.0206f);
  ASSERT_TRUE(mixer.SetFloat("SoundsVolume", -6.0206f));
  // Master and Sounds each halve the signal and UI leaves it alone: 0.5 * 0.5 * 1 = 0.25.
  EXPECT_NEAR(ui.EffectiveGain(), 0.25f, 1e-4f);

  // Out-of-range values are clamped rather than refused: a slider can't break the mix.
  ASSERT_TRUE(mixer.SetFloat("SoundsVolume", -500.f));
  EXPECT_EQ(mixer.GetFloat("SoundsVolume"), -80.f);
  ASSERT_TRUE(mixer.SetFloat("SoundsVolume", 99.f));
  EXPECT_EQ(mixer.GetFloat("SoundsVolume"), 20.f);
}

TEST(AudioMixer, RefusesUnknownNamesNaNAndForeignGroupsWithALogLine) {
  support::ExpectLog(engine::LogLevel::Warning, "AudioMixer 'Main': ");
  support::ExpectLog(engine::LogLevel::Error, "AudioMixer 'Main': ");
  support::LogCapture log;
  AudioMixer mixer("Main");
  AudioMixer other("Other");
  auto& sounds = mixer.AddGroup("Sounds");
  ASSERT_TRUE(mixer.ExposeVolume("SoundsVolume", sounds));
  ASSERT_TRUE(mixer.SetFloat("SoundsVolume", -10.f));

  EXPECT_FALSE(mixer.SetFloat("MusicVolume", 0.f));
  EXPECT_TRUE(log.HasContaining(engine::LogLevel::Warning, "no exposed parameter 'MusicVolume'"));
  EXPECT_FALSE(mixer.GetFloat("MusicVolume").has_value());

  EXPECT_FALSE(mixer.SetFloat("SoundsVolume", std::numeric_limits<float>::quiet_NaN()));
  // The refused NaN must not overwrite the -10 set before.
  EXPECT_EQ(mixer.GetFloat("SoundsVolume"), -10.f);

  // A name belongs to the first group it was exposed for; a second claim fails even for a
  // different group.
  EXPECT_FALSE(mixer.ExposeVolume("SoundsVolume", mixer.Master()));
  EXPECT_TRUE(log.HasContaining(engine::LogLevel::Error, "already exposed"));
  EXPECT_FALSE(mixer.ExposeVolume("OtherVolume", other.Master()));
  EXPECT_TRUE(log.HasContaining(engine::LogLevel::Error, "belongs to another mixer"));

  auto& stray = mixer.AddGroup("Stray", &other.Master());
  // A parent from another mixer is not accepted, but the group is still made, under this mixer's
  // own Master.
  EXPECT_EQ(stray.Parent(), &mixer.Master());
  EXPECT_EQ(mixer.FindGroup("Sounds"), &sounds);
  EXPECT_EQ(mixer.FindGroup("Music"), nullptr);
}

}  // namespace
