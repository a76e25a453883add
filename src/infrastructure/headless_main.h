#pragma once

namespace Infrastructure {

// The game without a window: `tokentown --headless [--data-dir DIR] [--frames N] [--seconds S]
// [--realtime] [--frame-seconds DT] [--seed N]`. Runs N frames or S seconds of game time (whichever comes first;
// without either, until SIGINT/SIGTERM), as fast as possible or paced to the wall clock, then quits as a
// closing window would: focus lost (the game saves), the application scope disposed.
// Returns the process exit code: 0, or 2 for a bad command line.
int RunHeadlessMain(int argc, char** argv);

}  // namespace Infrastructure
