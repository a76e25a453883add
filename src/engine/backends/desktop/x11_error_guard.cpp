/*
 * Swaps Xlib's process-wide error handlers for its own while an active guard lives. OnXError
 * records a lost window for WindowLost to report and lets the program go on, while OnXIoError runs
 * the stored callback and exits. The handlers and the guard share their state through the
 * variables below, which the constructor resets before it installs the handlers.
 */
#include "engine/backends/desktop/x11_error_guard.h"

#include <unistd.h>

#include <cstdio>
#include <string>
#include <utility>

#include "engine/core/log.h"

// Last: Xlib's headers define macros (Bool, Status, None...) that other headers trip over.
#include <SDL.h>
#include <SDL_syswm.h>
#include <X11/Xlib.h>

namespace engine {

namespace {

// Xlib's handlers are plain functions; one guard at a time holds these.
bool windowLost = false;
// Keeps the log to one line per guard, as further requests on a lost window can each raise another
// error.
bool reportedLoss = false;
std::function<void()>* lastChanceSave = nullptr;
XErrorHandler previousErrorHandler = nullptr;
XIOErrorHandler previousIoErrorHandler = nullptr;

int OnXError(Display*, XErrorEvent* event) {
  if (event->error_code == BadWindow || event->error_code == BadDrawable) {
    windowLost = true;
    if (!reportedLoss) {
      reportedLoss = true;
      char line[160];
      std::snprintf(line, sizeof line, "The window is gone (X error %d, request %d, resource 0x%lx): saving and quitting",
                    static_cast<int>(event->error_code), static_cast<int>(event->request_code),
                    static_cast<unsigned long>(event->resourceid));
      Log::Error(line);
    }
    // Xlib ignores this value; returning at all is what keeps the process running.
    return 0;
  }
  char line[128];
  std::snprintf(line, sizeof line, "X error %d (request %d) ignored", static_cast<int>(event->error_code),
                static_cast<int>(event->request_code));
  Log::Warning(line);
  return 0;
}

[[noreturn]] int OnXIoError(Display*) {
  Log::Error("The connection to the display is lost: saving and quitting");
  if (lastChanceSave != nullptr && *lastChanceSave) {
    // An exception must not unwind into Xlib's C frames, and it would skip the exit below.
    try {
      (*lastChanceSave)();
    } catch (...) {
      Log::Error("The last save before quitting failed");
    }
  }
  // Xlib would end the process once this returns, running exit handlers over a game still alive.
  ::_exit(1);
}

}  // namespace

X11ErrorGuard::X11ErrorGuard(SDL_Window* window, std::function<void()> lastChance) {
  SDL_SysWMinfo info;
  // SDL_GetWindowWMInfo checks the version in the struct, so it has to be set before the call.
  SDL_VERSION(&info.version);
  if (window == nullptr || SDL_GetWindowWMInfo(window, &info) != SDL_TRUE || info.subsystem != SDL_SYSWM_X11) return;
  _active = true;
  windowLost = false;
  reportedLoss = false;
  lastChanceSave = new std::function<void()>(std::move(lastChance));
  previousErrorHandler = XSetErrorHandler(&OnXError);
  previousIoErrorHandler = XSetIOErrorHandler(&OnXIoError);
}

X11ErrorGuard::~X11ErrorGuard() {
  if (!_active) return;
  // The handlers go back before the callback is deleted, since OnXIoError uses it.
  XSetErrorHandler(previousErrorHandler);
  XSetIOErrorHandler(previousIoErrorHandler);
  delete lastChanceSave;
  lastChanceSave = nullptr;
}

// The flag is shared and outlives a guard, so an inactive guard must not report what an earlier
// one left there.
bool X11ErrorGuard::WindowLost() const { return _active && windowLost; }

}  // namespace engine
