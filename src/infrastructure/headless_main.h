#pragma once

#include "engine/core/program_options.h"

namespace Infrastructure {

// The game without a window: `tokentown --headless [--data-dir DIR] [--frames N] [--seconds S]
// [--realtime] [--frame-seconds DT]`. Runs N frames or S seconds of game time (whichever comes first;
// without either, until SIGTERM, SIGINT or SIGHUP), as fast as possible or paced to the wall clock, then quits as a
// closing window would: focus lost (the game saves), the application scope disposed.
// The command line is parsed (and refused, with exit 2) by the caller; quit signals are watched by an
// engine::QuitSignals the caller holds. Returns the process exit code.
int RunHeadlessMain(const engine::ProgramOptions& options);
// Parses the command line first: an unknown option or a bad value is one line on stderr and exit 2.
int RunHeadlessMain(int argc, char** argv);

}  // namespace Infrastructure
