/*
 * Checks how haptic requests travel: each one is announced to subscribers, and also goes to the
 * output if one is set at that moment. A throwing output must end in a log line and not in the
 * caller. The last test looks at RumbleFor, which turns a request into a duration and two motor
 * strengths.
 */
#include "engine/services/haptics.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "support/log_expectations.h"

namespace {

using engine::HapticPattern;
using engine::HapticRequest;

TEST(HapticsTest, EveryRequestIsAnnouncedAndReachesTheOutput) {
  engine::Haptics haptics;
  std::vector<HapticRequest> announced;
  std::vector<HapticRequest> played;
  engine::Disposable subscription = haptics.Requested().Subscribe([&](const HapticRequest& r) { announced.push_back(r); });

  haptics.Vibrate();  // no output yet: announced all the same
  haptics.SetOutput([&](const HapticRequest& r) { played.push_back(r); });
  EXPECT_TRUE(haptics.HasOutput());
  haptics.Play(HapticPattern::HeavyImpact, false);
  haptics.Play(HapticPattern::Warning, true);

  // A plain vibration carries the pattern None, so the kind has to tell it apart from a pattern
  // request.
  const std::vector<HapticRequest> expected = {
      {HapticRequest::Kind::Vibration, HapticPattern::None, false},
      {HapticRequest::Kind::Pattern, HapticPattern::HeavyImpact, false},
      {HapticRequest::Kind::Pattern, HapticPattern::Warning, true},
  };
  EXPECT_EQ(announced, expected);
  // The first request came before the output was set. It is missing here because earlier requests
  // are not replayed to a new output.
  EXPECT_EQ(played, std::vector<HapticRequest>(expected.begin() + 1, expected.end()));
  EXPECT_EQ(haptics.RequestCount(), 3u);

  haptics.SetOutput(nullptr);
  EXPECT_FALSE(haptics.HasOutput());
  haptics.Vibrate();
  // The fourth request found no output, so the count stays at two.
  EXPECT_EQ(played.size(), 2u);
}

TEST(HapticsTest, AFailingDeviceIsLoggedAndTheGameGoesOn) {
  support::ExpectLog(engine::LogLevel::Error, "Haptics: the output failed: rumble unplugged");
  engine::Haptics haptics;
  std::vector<std::string> errors;
  const auto sink = engine::Log::AddSink([&](engine::LogLevel level, std::string_view line) {
    if (level == engine::LogLevel::Error) errors.emplace_back(line);
  });
  haptics.SetOutput([](const HapticRequest&) { throw std::runtime_error("rumble unplugged"); });
  // The exception thrown by the output has to be caught inside Play.
  EXPECT_NO_THROW(haptics.Play(HapticPattern::Success, false));
  // Removed before the checks, since a failed ASSERT returns at once and would leave a sink
  // pointing at a dead local vector.
  engine::Log::RemoveSink(sink);
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors[0].find("rumble unplugged"), std::string::npos);
}

TEST(HapticsTest, RumbleMatchesTheFeelOfEachRequest) {
  using Kind = HapticRequest::Kind;
  const auto none = engine::Haptics::RumbleFor({Kind::Pattern, HapticPattern::None, false});
  EXPECT_EQ(none.milliseconds, 0u);
  EXPECT_EQ(none.lowFrequency + none.highFrequency, 0.f);
  const auto light = engine::Haptics::RumbleFor({Kind::Pattern, HapticPattern::LightImpact, false});
  const auto heavy = engine::Haptics::RumbleFor({Kind::Pattern, HapticPattern::HeavyImpact, false});
  // The two strengths are added up, so the test leaves open how a pattern divides its force
  // between the motors.
  EXPECT_LT(light.lowFrequency + light.highFrequency, heavy.lowFrequency + heavy.highFrequency);
  // The pattern None is silent only for pattern requests; a plain vibration still rumbles.
  EXPECT_GT(engine::Haptics::RumbleFor({Kind::Vibration, HapticPattern::None, false}).milliseconds, 0u);
  // The list is written by hand, so a new pattern has to be added here to be covered.
  for (auto pattern : {HapticPattern::Selection, HapticPattern::Success, HapticPattern::Warning,
                       HapticPattern::Failure, HapticPattern::LightImpact, HapticPattern::MediumImpact,
                       HapticPattern::HeavyImpact}) {
    const auto rumble = engine::Haptics::RumbleFor({Kind::Pattern, pattern, false});
    EXPECT_GT(rumble.milliseconds, 0u) << engine::ToString(pattern);
    EXPECT_LE(rumble.lowFrequency, 1.f);
    EXPECT_LE(rumble.highFrequency, 1.f);
  }
}

}  // namespace
