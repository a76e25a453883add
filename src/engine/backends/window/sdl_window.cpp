#include "engine/backends/window/sdl_window.h"

#include <string_view>

#include "engine/backends/window/gl.h"

#include "engine/core/program_options.h"
#include "engine/core/log.h"

#if defined(__EMSCRIPTEN__)
#include <emscripten.h>
#endif

namespace engine {

namespace {

#if defined(__EMSCRIPTEN__)
constexpr const char* ContextName = "WebGL 2";
#else
constexpr const char* ContextName = "OpenGL 3.3 core";
#endif

void RequestContext(int samples) {
#if defined(__EMSCRIPTEN__)
  // The page's canvas: OpenGL ES 3.0, which the browser gives as WebGL 2.
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
#else
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_FLAGS, SDL_GL_CONTEXT_FORWARD_COMPATIBLE_FLAG);
#endif
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
  SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_MULTISAMPLEBUFFERS, samples > 0 ? 1 : 0);
  SDL_GL_SetAttribute(SDL_GL_MULTISAMPLESAMPLES, samples);
}

#if defined(__EMSCRIPTEN__)
// A browser names every renderer "WebKit WebGL"; its debug extension, where offered, tells the real one.
// Asked of a canvas of its own: the page's canvas keeps the first context made on it, so whether to
// multisample is decided before that one is made.
EM_JS(int, tt_browser_renderer_is_software, (), {
  const gl = document.createElement("canvas").getContext("webgl2");
  if (!gl) return 0;
  const info = gl.getExtension("WEBGL_debug_renderer_info");
  const name = info ? String(gl.getParameter(info.UNMASKED_RENDERER_WEBGL)) : "";
  const lose = gl.getExtension("WEBGL_lose_context");
  if (lose) lose.loseContext();
  return /SwiftShader|llvmpipe|softpipe/.test(name) ? 1 : 0;
});

// Four samples on a real GPU (a phone's does them nearly for free); none where the CPU draws.
int FirstSampleCount() { return tt_browser_renderer_is_software() != 0 ? 0 : 4; }
#else
int FirstSampleCount() { return 4; }
#endif

bool IsSoftwareRenderer() {
  const char* renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
  if (renderer == nullptr) return false;
  const std::string_view name = renderer;
  return name.find("llvmpipe") != std::string_view::npos || name.find("softpipe") != std::string_view::npos ||
         name.find("SwiftShader") != std::string_view::npos;
}

}  // namespace

bool DisplayAvailable(std::string& error) {
  if (SDL_WasInit(SDL_INIT_VIDEO) != 0) return true;
  // Touches come as touches and the mouse as the mouse; the backend decides how each reaches the game.
  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
  SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
  // A desktop compositor should keep running while the game does.
  SDL_SetHint(SDL_HINT_VIDEO_X11_NET_WM_BYPASS_COMPOSITOR, "0");
  // Quit signals are the program's (engine/core/quit_signals.h): SIGHUP too, and a second one quits at once.
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    error = SDL_GetError();
    return false;
  }
  // With no X11 or Wayland display SDL falls back to drivers that show nothing; a game window there
  // would run unseen forever. They stay available to whoever asks for one by name (SDL_VIDEODRIVER).
  const std::string_view driver = SDL_GetCurrentVideoDriver() != nullptr ? SDL_GetCurrentVideoDriver() : "";
  const bool invisible = driver == "offscreen" || driver == "dummy" || driver == "evdev";
  if (invisible && SDL_getenv("SDL_VIDEODRIVER") == nullptr) {
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    error = "no X11 or Wayland display found";
    return false;
  }
  return true;
}

std::unique_ptr<SdlWindow> SdlWindow::Open(const ProgramOptions& options, std::string& error) {
  if (!DisplayAvailable(error)) return nullptr;

  Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
  if (options.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;

  SDL_Window* window = nullptr;
  SDL_GLContext context = nullptr;
  // Multisampling smooths the primitives' edges. Drivers that cannot do it get a plain framebuffer, and
  // so do software renderers, where four samples cost more than the whole rest of the frame.
  for (int samples : {FirstSampleCount(), 0}) {
    RequestContext(samples);
    window = SDL_CreateWindow("Token Town", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, options.width,
                              options.height, flags);
    if (window == nullptr) continue;
    context = SDL_GL_CreateContext(window);
    if (context != nullptr && samples > 0 && IsSoftwareRenderer()) {
      SDL_GL_DeleteContext(context);
      context = nullptr;
    }
    if (context != nullptr) break;
    SDL_DestroyWindow(window);
    window = nullptr;
  }
  if (window == nullptr || context == nullptr) {
    error = std::string("cannot open an ") + ContextName + " window: " + SDL_GetError();
    return nullptr;
  }
  SDL_GL_MakeCurrent(window, context);
#if !defined(__EMSCRIPTEN__)
  if (epoxy_gl_version() < 33) {
    error = "the OpenGL driver offers version " + std::to_string(epoxy_gl_version() / 10) + "." +
            std::to_string(epoxy_gl_version() % 10) + "; the game needs 3.3";
    SDL_GL_DeleteContext(context);
    SDL_DestroyWindow(window);
    return nullptr;
  }
#endif
  SDL_SetWindowMinimumSize(window, 180, 320);
  auto result = std::unique_ptr<SdlWindow>(new SdlWindow(window, context));
#if defined(__EMSCRIPTEN__)
  result->_drawsOnCpu = tt_browser_renderer_is_software() != 0;
#else
  result->_drawsOnCpu = IsSoftwareRenderer();
#endif
  const char* renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
  const glm::ivec2 drawable = result->DrawableSize();
  Log::Info("Window " + std::to_string(drawable.x) + "x" + std::to_string(drawable.y) + " on " +
            (renderer != nullptr ? renderer : "an unknown renderer"));
  return result;
}

SdlWindow::~SdlWindow() {
  SDL_GL_DeleteContext(_context);
  SDL_DestroyWindow(_window);
}

glm::ivec2 SdlWindow::DrawableSize() const {
  int width = 0;
  int height = 0;
  SDL_GL_GetDrawableSize(_window, &width, &height);
  return {width, height};
}

glm::ivec2 SdlWindow::WindowSize() const {
  int width = 0;
  int height = 0;
  SDL_GetWindowSize(_window, &width, &height);
  return {width, height};
}

glm::vec2 SdlWindow::PixelsPerPoint() const {
  const glm::ivec2 window = WindowSize();
  const glm::ivec2 drawable = DrawableSize();
  if (window.x <= 0 || window.y <= 0) return glm::vec2(1.f);
  return glm::vec2(drawable) / glm::vec2(window);
}

void SdlWindow::ToggleFullscreen() {
  SDL_SetWindowFullscreen(_window, IsFullscreen() ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
}

bool SdlWindow::IsFullscreen() const { return (SDL_GetWindowFlags(_window) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0; }

bool SdlWindow::SetVsync(bool enabled) {
  if (!enabled) {
    SDL_GL_SetSwapInterval(0);
    return false;
  }
  return SDL_GL_SetSwapInterval(1) == 0 && SDL_GL_GetSwapInterval() != 0;
}

}  // namespace engine
