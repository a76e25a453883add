/*
 * Exercises the analytics client against real files in a temporary folder: reported events wait in
 * a buffer as JSON lines, and a flush appends them to analytics.jsonl. The fixture installs a
 * manual clock, so time stamps are exact, and a log sink that collects lines of any level but
 * Info, so a test can assert silence or a single complaint. The failure tests make writing
 * impossible and check that the buffer survives; several then remove the obstacle and flush again.
 * Two tests overrun the size caps, one of the buffer and one of the file.
 */
#include "engine/services/analytics_client.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <csignal>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/utc_clock.h"
#include "support/browser_skip.h"
#include "support/log_expectations.h"
#include "support/temp_dir.h"

namespace {

namespace fs = std::filesystem;
using Parameters = std::vector<engine::AnalyticsClient::Parameter>;

// Binary mode lets the bytes be compared exactly. A file that cannot be opened gives an empty
// string, so it shows up as a failed comparison and not as an exception.
std::string ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

class AnalyticsClientTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // A quarter of a second is exact in binary, so the three decimals come out as .250; advancing
    // by 2.5 then gives 1700000002.750.
    clock.Set(1700000000.25);
    engine::SetUtcClock(&clock);
    sinkId = engine::Log::AddSink([this](engine::LogLevel level, std::string_view line) {
      if (level != engine::LogLevel::Info) problems.emplace_back(line);
    });
  }
  // The sink captures this fixture and the clock is one of its members, so both must be
  // unregistered before the fixture is destroyed.
  void TearDown() override {
    engine::Log::RemoveSink(sinkId);
    engine::SetUtcClock(nullptr);
  }

  fs::path File() const { return dataDir / "analytics.jsonl"; }

  support::TempDir temp;
  // Initialised from temp, which therefore has to be declared first.
  fs::path dataDir = temp.Path();
  engine::ManualUtcClock clock;
  std::uint64_t sinkId = 0;
  std::vector<std::string> problems;
};

TEST_F(AnalyticsClientTest, WritesOneLinePerEventWithParametersInOrder) {
  engine::AnalyticsClient client(dataDir.string());
  EXPECT_EQ(client.FilePath(), File().string());

  client.ReportEvent("buy_house", Parameters{{"town_name", "Town1"}, {"price", "1K"}, {"house_name", "House"}});
  clock.Advance(2.5);
  client.ReportEvent("main_scene_loaded", {});
  // Nothing reaches the file before the flush.
  EXPECT_FALSE(fs::exists(File()));
  EXPECT_TRUE(client.Flush());

  EXPECT_EQ(ReadFile(File()),
            "{\"time\":1700000000.250,\"name\":\"buy_house\",\"params\":[[\"town_name\",\"Town1\"],"
            "[\"price\",\"1K\"],[\"house_name\",\"House\"]]}\n"
            "{\"time\":1700000002.750,\"name\":\"main_scene_loaded\",\"params\":[]}\n");
  EXPECT_EQ(client.PendingBytes(), 0u);
  EXPECT_TRUE(problems.empty());
}

TEST_F(AnalyticsClientTest, AppendsToWhatEarlierRunsWrote) {
  {
    engine::AnalyticsClient first(dataDir.string());
    first.ReportEvent("app_opened", Parameters{{"app_version", "0.1.0"}});
    ASSERT_TRUE(first.Flush());
  }
  // A folder given with a trailing slash must lead to the same path, without a doubled separator.
  engine::AnalyticsClient second(dataDir.string() + "/");
  EXPECT_EQ(second.FilePath(), File().string());
  second.ReportEvent("settings_opened", {});
  ASSERT_TRUE(second.Flush());
  const std::string text = ReadFile(File());
  EXPECT_NE(text.find("\"app_opened\""), std::string::npos);
  EXPECT_LT(text.find("\"app_opened\""), text.find("\"settings_opened\""));
}

TEST_F(AnalyticsClientTest, TextsStayValidJson) {
  engine::AnalyticsClient client(dataDir.string());
  const std::string invalidUtf8 = std::string("a") + static_cast<char>(0xC3) + "b" + static_cast<char>(0xFF);
  client.ReportEvent("quote\"back\\slash",
                     Parameters{{"line", "one\ntwo\tthree\x01"}, {"small", "5Kᵗʰ"}, {"bad", invalidUtf8}});
  ASSERT_TRUE(client.Flush());
  EXPECT_EQ(ReadFile(File()),
            "{\"time\":1700000000.250,\"name\":\"quote\\\"back\\\\slash\",\"params\":[[\"line\","
            "\"one\\ntwo\\tthree\\u0001\"],[\"small\",\"5Kᵗʰ\"],[\"bad\",\"a\\ufffdb\\ufffd\"]]}\n");
}

TEST_F(AnalyticsClientTest, AMissingFolderIsLoggedOnceAndTheEventsWaitForTheNextWrite) {
  support::ExpectLog(engine::LogLevel::Error, "Analytics: cannot write ");
  const fs::path later = dataDir / "later";
  engine::AnalyticsClient client(later.string());
  client.ReportEvent("spin", Parameters{{"token_spend", "3"}});
  EXPECT_FALSE(client.Flush());
  client.ReportEvent("buy_city", Parameters{{"city_number", "2"}});
  EXPECT_FALSE(client.Flush());
  // Both flushes failed, but only one line was logged for them.
  ASSERT_EQ(problems.size(), 1u);
  EXPECT_NE(problems[0].find((later / "analytics.jsonl").string()), std::string::npos);

  fs::create_directory(later);
  // The same client recovers once the folder exists, and writes both waiting events in the order
  // they were reported.
  EXPECT_TRUE(client.Flush());
  const std::string text = ReadFile(later / "analytics.jsonl");
  EXPECT_LT(text.find("\"spin\""), text.find("\"buy_city\""));
  EXPECT_EQ(client.PendingBytes(), 0u);
}

TEST_F(AnalyticsClientTest, AFullDiskLosesNoEventAndLeavesNoHalfLine) {
  TT_SKIP_IN_BROWSER("no file size limit to stand for a full disk");
  support::ExpectLog(engine::LogLevel::Error, "Analytics: cannot write ");
  engine::AnalyticsClient client(dataDir.string());
  client.ReportEvent("open", {});
  ASSERT_TRUE(client.Flush());
  const std::string first = ReadFile(File());

  // A file size limit a few bytes past the end: the next line is cut off where a full disk would cut it.
  struct rlimit previous {};
  ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &previous), 0);
  // Writing past the limit raises SIGXFSZ, which ends the process by default. With the signal
  // ignored, the write fails with an error the client can handle.
  const auto previousHandler = std::signal(SIGXFSZ, SIG_IGN);
  struct rlimit limited = previous;
  // Only the soft limit is lowered, so it can be raised again afterwards. Ten bytes leave room for
  // {"time":17 and no more.
  limited.rlim_cur = first.size() + 10;
  ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &limited), 0);
  client.ReportEvent("spin", Parameters{{"reward", "1.80K"}});
  // Results go into locals and are checked only after the limit and the signal handler are put
  // back, because both apply to the whole process.
  const std::size_t pending = client.PendingBytes();
  const bool written = client.Flush();
  ::setrlimit(RLIMIT_FSIZE, &previous);
  std::signal(SIGXFSZ, previousHandler);

  EXPECT_FALSE(written);
  EXPECT_EQ(client.PendingBytes(), pending);
  EXPECT_FALSE(problems.empty());
  // The bytes that fitted under the limit must be taken back, or the retry below would append to a
  // fragment.
  EXPECT_EQ(ReadFile(File()), first) << "no half line";

  EXPECT_TRUE(client.Flush());
  EXPECT_EQ(ReadFile(File()), first + "{\"time\":1700000000.250,\"name\":\"spin\",\"params\":[[\"reward\",\"1.80K\"]]}\n");
}

TEST_F(AnalyticsClientTest, AFifoInPlaceOfTheFileIsRefusedWithoutWaiting) {
  TT_SKIP_IN_BROWSER("no FIFOs");
  support::ExpectLog(engine::LogLevel::Error, "it is not a regular file; events are kept until the next write");
  // Opening a FIFO for writing normally blocks until a reader appears. None does here, so a client
  // that waited would hang the test.
  ASSERT_EQ(::mkfifo(File().c_str(), 0644), 0);
  engine::AnalyticsClient client(dataDir.string());
  client.ReportEvent("spin", {});
  EXPECT_FALSE(client.Flush());
  EXPECT_GT(client.PendingBytes(), 0u);
}

TEST_F(AnalyticsClientTest, AnUnwritableFileKeepsOnlyTheNewestEventsWithinTheCap) {
  support::ExpectLog(engine::LogLevel::Warning, "Analytics: the event buffer is full; the oldest unwritten events are dropped");
  engine::AnalyticsClient client((dataDir / "never").string());
  const std::string value(200, 'x');
  // The padding alone comes to 6000 * 200 = 1,200,000 bytes; the checks below need the loop to
  // overrun MaxPendingBytes.
  for (int i = 0; i < 6000; ++i) {
    client.ReportEvent("spin", Parameters{{"amount", std::to_string(i)}, {"pad", value}});
  }
  EXPECT_LE(client.PendingBytes(), engine::AnalyticsClient::MaxPendingBytes);
  // The lower bound shows that dropping trims the buffer and does not empty it.
  EXPECT_GT(client.PendingBytes(), engine::AnalyticsClient::MaxPendingBytes / 2);
  EXPECT_EQ(problems.size(), 1u) << "one warning for the whole overflow";

  fs::create_directory(dataDir / "never");
  ASSERT_TRUE(client.Flush());
  const std::string text = ReadFile(dataDir / "never" / "analytics.jsonl");
  // The quotes and brackets make the search match the value 0 alone, not 10 or 500.
  EXPECT_EQ(text.find("[\"amount\",\"0\"]"), std::string::npos);
  EXPECT_NE(text.find("[\"amount\",\"5999\"]"), std::string::npos);
  // Whole lines only.
  EXPECT_EQ(text.rfind("{\"time\"", 0), 0u);
  EXPECT_EQ(text.back(), '\n');
}

}  // namespace

namespace {

// A long session's analytics keep the newest whole lines within the cap, the latest event among them.
TEST_F(AnalyticsClientTest, AGrowingFileKeepsItsNewestLinesWithinTheCap) {
  engine::AnalyticsClient client(dataDir.string());
  const std::string padding(200, 'x');
  int events = 0;
  // Events flushed a few at a time, as the game does, until the file was cut several times over.
  for (int i = 0; i < 12000; ++i) {
    client.ReportEvent("spin", Parameters{{"n", std::to_string(events++)}, {"pad", padding}});
    // Flushes fall on i = 0, 50, up to 11950, so the last 49 events are still pending when the
    // loop ends and need the flush after it.
    if (i % 50 == 0) {
      ASSERT_TRUE(client.Flush());
    }
  }
  ASSERT_TRUE(client.Flush());
  const std::string text = ReadFile(File());
  EXPECT_LE(text.size(), engine::AnalyticsClient::MaxFileBytes);
  // Together with the cap above, this loose floor shows that a cut keeps a good part of the file.
  EXPECT_GE(text.size(), engine::AnalyticsClient::KeptFileBytes / 2);
  EXPECT_EQ(text.rfind("{\"time\":", 0), 0u) << "starts at a whole line";
  EXPECT_NE(text.find("[\"n\",\"" + std::to_string(events - 1) + "\"]"), std::string::npos) << "the newest is kept";
  EXPECT_EQ(text.find("[\"n\",\"0\"]"), std::string::npos) << "the oldest is gone";
  // Cutting the file is normal operation, so it must not log a warning or an error.
  EXPECT_TRUE(problems.empty());
}

}  // namespace
