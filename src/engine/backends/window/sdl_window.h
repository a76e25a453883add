#pragma once

#include <memory>
#include <string>

#include <SDL.h>
#include <glm/glm.hpp>

namespace engine {

struct ProgramOptions;

// The game's window with its OpenGL 3.3 core context (current on the calling thread while the window
// lives). Resizable, high-DPI aware; F11 fullscreen is the caller's to route to ToggleFullscreen().
class SdlWindow {
 public:
  // Initialises SDL's video on first use. Returns nullptr and says why in `error` when there is no
  // display or no OpenGL 3.3 core context to be had.
  static std::unique_ptr<SdlWindow> Open(const ProgramOptions& options, std::string& error);
  ~SdlWindow();
  SdlWindow(const SdlWindow&) = delete;
  SdlWindow& operator=(const SdlWindow&) = delete;

  SDL_Window* Handle() const { return _window; }
  SDL_GLContext Context() const { return _context; }
  std::uint32_t Id() const { return SDL_GetWindowID(_window); }

  // In pixels the GL framebuffer has, which on high-DPI screens exceeds the window's size in points.
  glm::ivec2 DrawableSize() const;
  glm::ivec2 WindowSize() const;
  // Drawable pixels per window point, per axis.
  glm::vec2 PixelsPerPoint() const;

  // True when the renderer behind the context is a software one (the CPU draws every pixel).
  bool DrawsOnCpu() const { return _drawsOnCpu; }

  void ToggleFullscreen();
  bool IsFullscreen() const;
  // Asks for vsync; true when the driver honours it.
  bool SetVsync(bool enabled);
  void Swap() { SDL_GL_SwapWindow(_window); }

 private:
  SdlWindow(SDL_Window* window, SDL_GLContext context) : _window(window), _context(context) {}

  SDL_Window* _window;
  SDL_GLContext _context;
  bool _drawsOnCpu = false;
};

// True when SDL's video subsystem can start: something to open windows on exists.
bool DisplayAvailable(std::string& error);

}  // namespace engine
