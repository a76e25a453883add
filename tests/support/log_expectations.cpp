#include "log_expectations.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace support {

namespace {

struct Expectation {
  engine::LogLevel level;
  std::string part;
  bool seen = false;
};

struct TestLog {
  bool inTest = false;
  std::vector<Expectation> expected;
  std::vector<std::pair<engine::LogLevel, std::string>> lines;  // warnings and errors, checked at the end
};

TestLog& Current() {
  static TestLog log;
  return log;
}

void OnLine(engine::LogLevel level, std::string_view text) {
  TestLog& log = Current();
  if (!log.inTest || level == engine::LogLevel::Info) return;
  log.lines.emplace_back(level, std::string(text));
}

class LogExpectationListener final : public ::testing::EmptyTestEventListener {
 public:
  void OnTestStart(const ::testing::TestInfo&) override {
    Current().expected.clear();
    Current().lines.clear();
    Current().inTest = true;
  }
  // Runs before the result printer's (listeners hear of a test's end in reverse order), so a missing
  // line still fails the test it belongs to.
  void OnTestEnd(const ::testing::TestInfo&) override {
    TestLog& log = Current();
    // Checked here rather than as the line comes, so that a test's own HasFailure() is not changed by it.
    int unexpected = 0;
    for (const auto& [level, text] : log.lines) {
      bool allowed = false;
      for (Expectation& expectation : log.expected) {
        if (expectation.level == level && text.find(expectation.part) != std::string::npos) {
          expectation.seen = true;
          allowed = true;
        }
      }
      // The first few say enough; a loop that logs on every round would bury the rest of the output.
      if (!allowed && ++unexpected <= 5) {
        ADD_FAILURE() << "Unexpected " << engine::ToString(level) << " in the log: " << text
                      << "\n(a test that expects it says so: support::ExpectLog)";
      }
    }
    if (unexpected > 5) ADD_FAILURE() << "... and " << unexpected - 5 << " more unexpected lines";
    for (const Expectation& expectation : log.expected) {
      if (!expectation.seen) {
        ADD_FAILURE() << "Expected " << engine::ToString(expectation.level) << " containing \"" << expectation.part
                      << "\" was never logged";
      }
    }
    log.expected.clear();
    log.lines.clear();
    log.inTest = false;
  }
};

}  // namespace

void ExpectLog(engine::LogLevel level, std::string_view part) {
  Current().expected.push_back(Expectation{level, std::string(part)});
}

void InstallLogExpectations() {
  engine::Log::AddSink(&OnLine);
  ::testing::UnitTest::GetInstance()->listeners().Append(new LogExpectationListener);
}

}  // namespace support
