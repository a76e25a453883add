#pragma once

#include "engine/core/program_options.h"

namespace Infrastructure {

// The game without a window: `tokentown --headless [--data-dir DIR] [--frames N] [--seconds S]
// [--realtime] [--frame-seconds DT] [--input-script FILE] [--seed N]`. Runs N frames or S seconds of game
// time (whichever comes first; without either, until SIGTERM, SIGINT or SIGHUP, or with a script until it
// quits or has played to its end), as fast as possible or paced to the wall clock, then quits as a closing
// window would: focus lost (the game saves), the application scope disposed.
// The command line is parsed (and refused, with exit 2) by the caller; quit signals are watched by an
// engine::QuitSignals the caller holds. Returns the process exit code: 0, or 2 for a script that does not
// fit the game (1 when a script found no town to play in).
int RunHeadlessMain(const engine::ProgramOptions& options);
// Parses the command line first: an unknown option or a bad value is one line on stderr and exit 2.
int RunHeadlessMain(int argc, char** argv);

}  // namespace Infrastructure
