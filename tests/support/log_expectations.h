#pragma once

#include <string_view>

#include "engine/core/log.h"

namespace support {

// Every test fails on a warning or an error in the engine log that it did not announce: a fault the game
// only logs (an exception caught at a callback boundary, a refused operation) must not pass for a green
// test. A test that provokes one says so:
//
//   support::ExpectLog(engine::LogLevel::Warning, "cannot be read");
//
// Lines of that level containing the text are then allowed, and at least one must appear before the
// test ends. The lines are checked when the test ends, so the call may come anywhere in the test. Information lines are never checked. The test programs' main installs the check.
void ExpectLog(engine::LogLevel level, std::string_view part);

// Installs the check for every test of the program; called once, by main.
void InstallLogExpectations();

}  // namespace support
