#include "engine/backends/desktop/desktop_app.h"

#include <algorithm>
#include <functional>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <SDL.h>
#include "engine/backends/window/gl.h"

#include "engine/backends/desktop/desktop_local_notifications.h"
#include "engine/backends/desktop/desktop_options.h"
#include "engine/backends/window/engine_session.h"
#include "engine/backends/window/frame_painter.h"
#include "engine/backends/window/frame_time_stats.h"
#include "engine/backends/window/scene_pixel_budget.h"
#include "engine/backends/window/sdl_keyboard_move.h"
#include "engine/backends/window/screenshot.h"
#include "engine/backends/window/sdl_audio_output.h"
#include "engine/backends/window/sdl_input_feed.h"
#include "engine/backends/window/sdl_window.h"
#include "engine/core/assets_path.h"
#include "engine/backends/desktop/x11_error_guard.h"
#include "engine/core/log.h"
#include "engine/core/quit_signals.h"

namespace engine {

namespace {

constexpr float FixedFrameSeconds = 1.f / 60.f;
// A frame longer than this (a stall, a debugger) counts as this long, so the game never leaps ahead.
constexpr float MaxFrameSeconds = 0.25f;
constexpr double CappedFrameSeconds = 1.0 / 60.0;

double Seconds(Uint64 from, Uint64 to) {
  return static_cast<double>(to - from) / static_cast<double>(SDL_GetPerformanceFrequency());
}

class DesktopLoop {
 public:
  DesktopLoop(const DesktopOptions& options, SdlWindow& window, EngineSession& session,
              DesktopLocalNotifications& notifications, const X11ErrorGuard& xGuard)
      : _options(options),
        _window(window),
        _xGuard(xGuard),
        _session(session),
        _notifications(notifications),
        _input(session.GetInput()),
        _painter(window),
        _benchStats(static_cast<std::size_t>(std::max(options.benchFrames, 0))) {
    if (options.renderScale > 0.f) _painter.SetRenderScale(options.renderScale);
    if (options.FrameLimit() >= 0) _painter.MakePicturesNow();
  }

  bool Ready() const { return _painter.Ready(); }
  int Run();

 private:
  void PollEvents();
  void HandleWindowEvent(const SDL_WindowEvent& event);
  void ReportBenchmark(glm::ivec2 drawable) const;

  const DesktopOptions& _options;
  SdlWindow& _window;
  const X11ErrorGuard& _xGuard;
  EngineSession& _session;
  DesktopLocalNotifications& _notifications;
  SdlInputFeed _input;
  FramePainter _painter;
  FrameTimeStats _benchStats;
  std::vector<std::uint8_t> _screenshotPixels;
  bool _quit = false;
  bool _minimized = false;
  bool _screenshotFailed = false;
};

void DesktopLoop::HandleWindowEvent(const SDL_WindowEvent& event) {
  if (event.windowID != _window.Id()) return;
  Application& application = _session.GetRuntime().GetApplication();
  switch (event.event) {
    case SDL_WINDOWEVENT_FOCUS_GAINED:
      application.SetFocus(true);
      break;
    case SDL_WINDOWEVENT_FOCUS_LOST:
      // A release outside the window may never arrive; a finger left down would walk on forever.
      _input.CancelAll();
      application.SetFocus(false);
      break;
    case SDL_WINDOWEVENT_MINIMIZED:
      _minimized = true;
      application.SetPaused(true);
      break;
    case SDL_WINDOWEVENT_RESTORED:
    case SDL_WINDOWEVENT_MAXIMIZED:
    case SDL_WINDOWEVENT_SHOWN:
      if (_minimized) {
        _minimized = false;
        application.SetPaused(false);
      }
      break;
    case SDL_WINDOWEVENT_CLOSE:
      _quit = true;
      break;
    default:
      break;
  }
}

void DesktopLoop::PollEvents() {
  const glm::vec2 pixelsPerPoint = _window.PixelsPerPoint();
  const glm::ivec2 drawable = _window.DrawableSize();
  SDL_Event event;
  while (SDL_PollEvent(&event) != 0) {
    if (_input.Handle(event, pixelsPerPoint, drawable)) continue;
    switch (event.type) {
      case SDL_QUIT:
        _quit = true;
        break;
      case SDL_WINDOWEVENT:
        HandleWindowEvent(event.window);
        break;
      case SDL_KEYDOWN:
        if (event.key.keysym.sym == SDLK_F11 && event.key.repeat == 0) _window.ToggleFullscreen();
        break;
      default:
        break;
    }
  }
  if (QuitSignals::Requested() || _xGuard.WindowLost()) _quit = true;
  PublishSdlKeyboardMove(_session.GetInput());
}

void DesktopLoop::ReportBenchmark(glm::ivec2 drawable) const {
  const char* renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
  std::printf("Median frame time: %.3f ms over %zu frames at %dx%d (95th percentile %.3f ms; %s)\n",
              _benchStats.Median(), _benchStats.Count(), drawable.x, drawable.y, _benchStats.Percentile(0.95),
              renderer != nullptr ? renderer : "unknown renderer");
  std::fflush(stdout);
}

int DesktopLoop::Run() {
  const bool benchmarking = _options.benchFrames > 0;
  const int frameLimit = _options.FrameLimit();
  // Counted runs (screenshots, benchmarks) step by a fixed 1/60 s so that frame N is the same game
  // moment on any machine.
  const bool fixedSteps = frameLimit >= 0;
  const bool vsync = !benchmarking && _window.SetVsync(true);
  Runtime& runtime = _session.GetRuntime();

  Uint64 previous = SDL_GetPerformanceCounter();
  int framesDone = 0;
  while (!_quit) {
    const Uint64 frameStart = SDL_GetPerformanceCounter();
    PollEvents();
    if (_quit) break;
    // Reminders fall due while the game is minimised too: the clock they read is the wall clock.
    _notifications.Poll();
    if (_minimized && !fixedSteps) {
      // Like a phone app in the background: the game waits, and its clock does not run.
      SDL_Delay(50);
      previous = SDL_GetPerformanceCounter();
      continue;
    }

    const glm::ivec2 drawable = _window.DrawableSize();
    _session.GetUi().SetScreenSize(glm::vec2(drawable));
    if (_options.renderScale <= 0.f) {
      _painter.SetRenderScale(
          SceneRenderScale(drawable, _window.DrawsOnCpu() ? CpuScenePixels : DesktopGpuScenePixels));
    }
    const float delta = fixedSteps ? FixedFrameSeconds
                                   : static_cast<float>(std::min(Seconds(previous, frameStart), double{MaxFrameSeconds}));
    previous = frameStart;
    runtime.Step(delta);
    if (runtime.GetApplication().IsQuitRequested()) break;

    _painter.Draw(_session, drawable);
    ++framesDone;
    const bool lastFrame = frameLimit >= 0 && framesDone >= frameLimit;
    if (lastFrame && !_options.screenshotPath.empty()) {
      ReadFramebuffer(drawable.x, drawable.y, _screenshotPixels);
      _screenshotFailed = !WritePng(_options.screenshotPath, drawable.x, drawable.y, _screenshotPixels);
    }
    _window.Swap();
    // A window destroyed from outside is not drawn to again: the game saves and quits.
    if (_xGuard.WindowLost()) {
      _quit = true;
      break;
    }
    if (benchmarking && framesDone > _options.benchAfterFrames) {
      glFinish();  // the frame counts once the driver has really drawn it
      _benchStats.Add(1000.0 * Seconds(frameStart, SDL_GetPerformanceCounter()));
    }
    if (lastFrame) break;
    if (!vsync && !fixedSteps) {
      // No vsync (some drivers, virtual displays): hold the pace at 60 frames a second anyway.
      const double spent = Seconds(frameStart, SDL_GetPerformanceCounter());
      if (spent < CappedFrameSeconds) SDL_Delay(static_cast<Uint32>((CappedFrameSeconds - spent) * 1000.0));
    }
  }
  if (_quit) Log::Info(_xGuard.WindowLost() ? "Window lost" : "Window closed");
  if (benchmarking) ReportBenchmark(_window.DrawableSize());
  return _screenshotFailed ? 1 : 0;
}

// The game's icon for its notifications, from its assets (the source tree's or the installed ones).
std::string GameIconPath() {
  if (AssetsDirectory().empty()) return {};
  std::error_code error;
  const std::filesystem::path icon = std::filesystem::absolute(AssetPath("icon/tokentown.svg"), error);
  return !error && std::filesystem::is_regular_file(icon, error) ? icon.string() : std::string();
}

std::string NoDisplayMessage(const std::string& reason) {
  return "No display to open the game's window on (" + reason +
         "). Run it with --headless, or under a virtual display: xvfb-run -a tokentown";
}

}  // namespace

int RunDesktop(const DesktopOptions& options, const StartFunction& onStart) {
  std::string error;
  if (!DisplayAvailable(error)) {
    std::fprintf(stderr, "%s\n", NoDisplayMessage(error).c_str());
    return 2;
  }
  std::unique_ptr<SdlWindow> window = SdlWindow::Open(options, error);
  if (window == nullptr) {
    std::fprintf(stderr, "Cannot start the game's window: %s. Run it with --headless instead.\n", error.c_str());
    SDL_Quit();
    return 2;
  }

  // Outlives the window: destroying a window that is already gone is one more X error.
  std::function<void()> saveBeforeExit;
  const X11ErrorGuard xGuard(window->Handle(), [&saveBeforeExit] {
    if (saveBeforeExit) saveBeforeExit();
  });
  int exitCode = 0;
  {
    // Outlives the session: the game's shutdown schedules the return reminders that it hands over.
    DesktopNotificationSettings notificationSettings = DesktopNotificationSettings::FromEnvironment(GameIconPath());
    // A counted run (a screenshot, a benchmark) is a tool's: it leaves the player's reminders alone.
    notificationSettings.useSessionScheduler = options.FrameLimit() < 0;
    DesktopLocalNotifications notifications(std::move(notificationSettings));
    EngineSession session(options, true);
    session.Context().SetNotifications(&notifications);
    saveBeforeExit = [&session] {
      Application& application = session.GetRuntime().GetApplication();
      if (application.HasFocus()) application.SetFocus(false);
    };
    SdlAudioOutput speaker(session.GetAudio());
    if (!speaker.IsOpen()) session.UseSilentAudio();
    {
      DesktopLoop loop(options, *window, session, notifications, xGuard);
      if (!loop.Ready()) {
        Log::Error("The renderer did not start; see the lines above");
        exitCode = 1;
      } else if (!session.Start(onStart)) {
        exitCode = 1;
      } else {
        exitCode = loop.Run();
      }
      session.Finish();
    }
    notifications.HandOverAtQuit();
    saveBeforeExit = nullptr;
  }
  if (xGuard.WindowLost()) {
    // The game has saved and shut down. What is left of a window destroyed from outside cannot be torn
    // down without more X errors, and the video layer's teardown does not run them through our handler:
    // Xlib's default one would end the process with a failure. The system takes the rest back.
    (void)window.release();
    return exitCode;
  }
  window.reset();
  SDL_Quit();
  return exitCode;
}

}  // namespace engine
