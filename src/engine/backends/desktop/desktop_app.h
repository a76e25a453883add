#pragma once

#include "engine/backends/window/app_context.h"

namespace engine {

struct ProgramOptions;
using DesktopOptions = ProgramOptions;

// Runs the game in an SDL2 window with OpenGL 3.3: the engine's frame loop fed with the window's input,
// focus and minimise events; the scene drawn from the render source, the UI's draw list over it; the
// mix played on the default audio device (or silently, said once in the log). Closing the window
// gives the game the focus-loss notice (it saves) and then ends the run.
// Without a display it says in one line how to run instead and returns a failure code.
// Returns the process exit code.
int RunDesktop(const DesktopOptions& options, const StartFunction& onStart);

}  // namespace engine
