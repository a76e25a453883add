#pragma once

#include <string>
#include <string_view>

#include "engine/core/program_options.h"

namespace engine {

// The window reads the program's one command line (engine/core/program_options.h); these names stay for
// the window's code and tests.
using DesktopOptions = ProgramOptions;
using DesktopOptionsResult = ProgramOptionsResult;

inline DesktopOptionsResult ParseDesktopOptions(int argc, const char* const* argv) {
  return ParseProgramOptions(argc, argv);
}

inline std::string DesktopUsage(std::string_view programName) { return ProgramUsage(programName); }

}  // namespace engine
