/*
 * Checks that failures report where they were raised. A located exception is thrown inside a
 * guarded call and its place is looked for in the log, and a failed assertion is passed to a
 * handler that stores what it was given.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/assert.h"
#include "engine/core/guarded_call.h"
#include "engine/core/source_place.h"
#include "support/log_capture.h"
#include "support/log_expectations.h"

namespace {

struct RefusedOperation : engine::LocatedLogicError {
  // A default argument is evaluated at the call, so the place is that of the code making the
  // exception, not of this constructor.
  explicit RefusedOperation(engine::SourcePlace raisedAt = engine::SourcePlace::Here())
      : engine::LocatedLogicError("", raisedAt) {}
};

// The test below spells out this function's position in the file, so adding or removing lines
// above it means updating that text.
void RefuseToPay() { throw RefusedOperation(); }

TEST(ErrorPlacesTest, AnErrorWithoutTextIsLoggedWithThePlaceThatRaisedIt) {
  support::ExpectLog(engine::LogLevel::Error, "Exception in purchase callback: (raised at ");
  support::LogCapture logs;
  EXPECT_FALSE(engine::InvokeGuarded("purchase callback", [] { RefuseToPay(); }));
  ASSERT_EQ(logs.Count(engine::LogLevel::Error), 1);
  const std::string& line = logs.Lines().back().text;
  EXPECT_NE(line.find("engine/core/error_places_test.cpp:18 in RefuseToPay)"), std::string::npos) << line;
}

TEST(ErrorPlacesTest, AnErrorWithTextKeepsItBeforeThePlace) {
  support::ExpectLog(engine::LogLevel::Error, "Exception in timer: no tokens (raised at ");
  EXPECT_FALSE(engine::InvokeGuarded("timer", [] { throw engine::LocatedLogicError("no tokens", engine::SourcePlace::Here()); }));
}

struct Failure {
  std::string condition;
  int line = 0;
};
// Kept outside the test because the handler captures nothing and needs somewhere to leave its
// result.
Failure lastFailure;

TEST(ErrorPlacesTest, AFailedAssertionReachesTheHandlerWithItsConditionAndPlace) {
  const engine::AssertionHandler previous = engine::SetAssertionHandler([](const char* condition, const engine::SourcePlace& place) {
    lastFailure = {condition, place.line};
  });
  const int tokens = 3;
  // An assertion that holds must not call the handler, so the stored condition stays empty.
  TT_ASSERT(tokens == 3);
  EXPECT_TRUE(lastFailure.condition.empty());
  // Must stay directly above the failing assertion, whose position it works out.
  const int expectedLine = __LINE__ + 1;
  TT_ASSERT(tokens <= 2);
  engine::SetAssertionHandler(previous);
  EXPECT_EQ(lastFailure.condition, "tokens <= 2");
  EXPECT_EQ(lastFailure.line, expectedLine);
}

}  // namespace
