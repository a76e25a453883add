/*
 * Sends events through AnalyticsManager and a file client into a temporary folder, then compares
 * the JSON lines on disk and the debug lines in the log. The fixture supplies a hand-set clock, so
 * event times are predictable, and a log sink that collects lines. The failure cases check what is
 * left behind when an event is refused or its file cannot be written.
 */
#include "services/analytics/analytics_manager.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/utc_clock.h"
#include "engine/services/analytics_client.h"
#include "support/log_expectations.h"
#include "support/temp_dir.h"

namespace {

namespace fs = std::filesystem;
using Analytics::AnalyticKey;

class AnalyticsManagerTest : public ::testing::Test {
 protected:
  // The engine is given a pointer to the fixture's clock and a lambda that captures the fixture,
  // so TearDown has to withdraw both before the members are destroyed.
  void SetUp() override {
    engine::SetUtcClock(&clock);
    sinkId = engine::Log::AddSink([this](engine::LogLevel, std::string_view line) { logLines.emplace_back(line); });
  }
  void TearDown() override {
    engine::Log::RemoveSink(sinkId);
    engine::SetUtcClock(nullptr);
  }

  // Reads the file while the client may still be alive, so a match shows the data has already left
  // the client. A missing file gives an empty string.
  std::string Written() const {
    std::ifstream in(dataDir / "analytics.jsonl", std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
  }

  support::TempDir temp;
  // Members are initialised in declaration order, so this has to stay below temp, whose path it
  // reads.
  fs::path dataDir = temp.Path();
  engine::ManualUtcClock clock{1000.0};
  std::uint64_t sinkId = 0;
  std::vector<std::string> logLines;
};

TEST(AnalyticKeyTest, NamesAreTheValuesNamesInOrder) {
  // The position in this list is the enum value, so a key inserted in the middle shifts the ones
  // after it. Spelling is compared exactly.
  const std::vector<std::string> names = {
      "app_opened", "app_version", "main_scene_loaded", "tutorial_started", "s1_tokens_collected",
      "s2_slot_machine_opened", "s3_first_spin", "s4_second_spin", "s5_change_tokens", "s6_third_spin",
      "s7_slot_machine_closed", "s8_bulding_purchase", "buy_house", "town_name", "district_name", "price",
      "house_name", "buy_district", "character_upgrades", "upgrage_type", "speed", "collect_speed", "capacity",
      "level_number", "district_upgrades", "district_income", "settings_opened", "vibration", "sound", "status",
      "on", "off", "booster_spawned", "booster_type", "x2_tokens", "booster_activated", "slot_machine_activated",
      "amount", "spin", "token_spend", "reward", "buy_city", "city_number"};
  // Stops the test on a mismatch, since the loop would otherwise index past the end of the names.
  ASSERT_EQ(static_cast<int>(names.size()), Analytics::AnalyticKeyCount);
  for (int i = 0; i < Analytics::AnalyticKeyCount; ++i) {
    EXPECT_EQ(Analytics::ToString(static_cast<AnalyticKey>(i)), names[static_cast<std::size_t>(i)]) << i;
  }
  // The 43 names take values 0 to 42, so 43 and -1 are the nearest values outside the range, and
  // both give an empty name.
  EXPECT_EQ(static_cast<int>(AnalyticKey::city_number), 42);
  EXPECT_EQ(Analytics::ToString(static_cast<AnalyticKey>(43)), "");
  EXPECT_EQ(Analytics::ToString(static_cast<AnalyticKey>(-1)), "");
}

TEST_F(AnalyticsManagerTest, AnEventWithoutParametersIsWrittenAtOnce) {
  engine::AnalyticsClient fileClient(dataDir.string());
  Analytics::AnalyticsManager analytics(fileClient);
  analytics.TrackEvent(AnalyticKey::main_scene_loaded, {});
  // An empty parameter list is still written, as [].
  EXPECT_EQ(Written(), "{\"time\":1000.000,\"name\":\"main_scene_loaded\",\"params\":[]}\n");
  EXPECT_EQ(fileClient.PendingBytes(), 0u);
}

TEST_F(AnalyticsManagerTest, ParametersKeepTheirOrderAndTheDebugLineNamesThem) {
  engine::AnalyticsClient fileClient(dataDir.string());
  Analytics::AnalyticsManager analytics(fileClient);
  analytics.TrackEvent(AnalyticKey::character_upgrades, {{AnalyticKey::upgrage_type, "speed"},
                                                         {AnalyticKey::level_number, "2"},
                                                         {AnalyticKey::price, "1.80K"}});
  analytics.TrackEvent(AnalyticKey::sound, {{AnalyticKey::status, std::string(Analytics::ToString(AnalyticKey::off))}});
  // Parameters are written as an array of pairs, which keeps the order of the call.
  EXPECT_EQ(Written(),
            "{\"time\":1000.000,\"name\":\"character_upgrades\",\"params\":[[\"upgrage_type\",\"speed\"],"
            "[\"level_number\",\"2\"],[\"price\",\"1.80K\"]]}\n"
            "{\"time\":1000.000,\"name\":\"sound\",\"params\":[[\"status\",\"off\"]]}\n");
  ASSERT_GE(logLines.size(), 2u);
  // Each pair is followed by a space, so the line ends with one.
  EXPECT_EQ(logLines[0], "Analytics: character_upgrades [upgrage_type]=speed [level_number]=2 [price]=1.80K ");
  EXPECT_EQ(logLines[1], "Analytics: sound [status]=off ");
}

TEST_F(AnalyticsManagerTest, ARepeatedParameterIsRefusedAndNothingIsReported) {
  engine::AnalyticsClient fileClient(dataDir.string());
  Analytics::AnalyticsManager analytics(fileClient);
  // The key alone decides: the two values differ and the event is still refused.
  EXPECT_THROW(analytics.TrackEvent(AnalyticKey::spin, {{AnalyticKey::reward, "1"}, {AnalyticKey::reward, "2"}}),
               std::invalid_argument);
  // Nothing is pending and no file exists, so the refusal comes before the event reaches the
  // client.
  EXPECT_EQ(fileClient.PendingBytes(), 0u);
  EXPECT_FALSE(fs::exists(dataDir / "analytics.jsonl"));
}

TEST_F(AnalyticsManagerTest, AnUnwritableServiceNeverReachesTheGame) {
  support::ExpectLog(engine::LogLevel::Error, "Analytics: cannot write ");
  // This folder is never created, so the client has nowhere to open its file.
  engine::AnalyticsClient fileClient((dataDir / "missing").string());
  Analytics::AnalyticsManager analytics(fileClient);
  EXPECT_NO_THROW(analytics.TrackEvent(AnalyticKey::buy_city, {{AnalyticKey::city_number, "2"}}));
  // The unwritten event stays in the client's buffer and is not dropped.
  EXPECT_GT(fileClient.PendingBytes(), 0u);
}

}  // namespace
