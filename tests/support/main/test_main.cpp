// The main of every test program: GoogleTest's, plus the check that fails a test on a warning or an
// error it did not expect (support/log_expectations.h), and a failed TT_ASSERT that fails the running
// test instead of ending the whole program.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/core/assert.h"
#include "support/log_expectations.h"

int main(int argc, char** argv) {
  ::testing::InitGoogleMock(&argc, argv);
  support::InstallLogExpectations();
  engine::SetAssertionHandler([](const char* condition, const engine::SourcePlace& place) {
    ADD_FAILURE_AT(place.file, place.line) << "Assertion failed: " << condition << " in " << place.function;
  });
  return RUN_ALL_TESTS();
}
