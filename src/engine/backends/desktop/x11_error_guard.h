#pragma once

#include <functional>

struct SDL_Window;

namespace engine {

// Keeps the X server's complaints from ending the game without a save. Xlib's default handlers end the
// process on any X error (as the window destroyed from outside gives, e.g. `xdotool windowclose`) and
// on a lost display connection, and the renderer may fall over a window that is gone.
//
// With the guard in place an X error about a window or drawable marks the window lost, which the loop
// turns into an ordinary quit between two frames (focus lost, so the game saves, then shutdown). A lost
// connection cannot be survived (Xlib ends the process once its handler returns), so the handler runs
// `lastChance` (the save) and ends the process itself, with exit code 1.
//
// Does nothing where the window is not on X11 (Wayland, other drivers). One guard at a time; the handlers
// before it are back when it ends.
class X11ErrorGuard {
 public:
  X11ErrorGuard(SDL_Window* window, std::function<void()> lastChance);
  ~X11ErrorGuard();
  X11ErrorGuard(const X11ErrorGuard&) = delete;
  X11ErrorGuard& operator=(const X11ErrorGuard&) = delete;

  bool WindowLost() const;
  // Where the window lives somewhere the window's X errors can reach us.
  bool Active() const { return _active; }

 private:
  bool _active = false;
};

}  // namespace engine
