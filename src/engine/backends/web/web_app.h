#pragma once

#include "engine/backends/web/browser_storage.h"
#include "engine/backends/window/app_context.h"

namespace engine {

struct ProgramOptions;

// Runs the game in the page's canvas on WebGL 2: the browser calls the frame loop at each animation
// frame; the canvas follows the size the page gives it; touches, the mouse and keys come through SDL's
// browser drivers; the sound starts with the first touch (browsers keep pages silent until then). The
// game's data folder is kept in the page's storage (BrowserStorage), read before the game starts and
// written through as it changes. Hiding the page (switching apps, closing the tab) is a focus loss and a
// pause, as on a phone: the game saves, the save is written through, and the clock waits.
// `closeCopy` names the file (the save) copied at once as the page closes, and which copy is newer.
// Returns only when the game cannot start; otherwise the page runs it until it closes.
int RunWeb(const ProgramOptions& options, const StartFunction& onStart, CloseCopy closeCopy = {});

}  // namespace engine
