#pragma once

namespace Infrastructure {

// The game without a window: `tokentown --headless [--data-dir DIR] [--frames N] [--seconds S]
// [--realtime] [--frame-seconds DT] [--input-script FILE] [--seed N]`. Runs N frames or S seconds of game time
// (whichever comes first; without either, until SIGINT/SIGTERM, or with a script until it quits or has
// played to its end), as fast as possible or paced to the wall clock, then quits as a closing window
// would: focus lost (the game saves), the application scope disposed.
// Returns the process exit code: 0, or 2 for a bad command line or a script that does not fit the game
// (1 when a script found no town to play in).
int RunHeadlessMain(int argc, char** argv);

}  // namespace Infrastructure
