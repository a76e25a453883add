// The main of every test program: GoogleTest's, plus the check that fails a test on a warning or an
// error it did not expect (support/log_expectations.h).
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "support/log_expectations.h"

int main(int argc, char** argv) {
  ::testing::InitGoogleMock(&argc, argv);
  support::InstallLogExpectations();
  return RUN_ALL_TESTS();
}
