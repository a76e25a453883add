#include "engine/backends/web/web_app.h"

#include <algorithm>
#include <memory>
#include <string>

#include <SDL.h>
#include <emscripten.h>
#include <emscripten/html5.h>

#include "engine/backends/web/browser_storage.h"
#include "engine/backends/web/canvas_fit.h"
#include "engine/backends/web/page_bridge.h"
#include "engine/backends/web/page_notifications.h"
#include "engine/backends/web/tab_lock.h"
#include "engine/backends/window/engine_session.h"
#include "engine/backends/window/frame_painter.h"
#include "engine/backends/window/frame_time_stats.h"
#include "engine/backends/window/sdl_keyboard_move.h"
#include "engine/backends/window/sdl_audio_output.h"
#include "engine/backends/window/sdl_input_feed.h"
#include "engine/backends/window/sdl_window.h"
#include "engine/core/assets_path.h"
#include "engine/core/log.h"
#include "engine/core/program_options.h"

namespace engine {

namespace {

// A frame longer than this (a stall, a tab in the background) counts as this long.
constexpr double MaxFrameSeconds = 0.25;
// The median frame time the page reports is taken over this many recent frames.
constexpr std::size_t FrameTimeWindow = 600;
// Where the page's packed data puts the assets (cmake/web_site.cmake).
constexpr const char* AssetsMountPoint = "/assets";

class WebLoop {
 public:
  WebLoop(ProgramOptions options, StartFunction onStart, CloseCopy closeCopy)
      : _options(std::move(options)), _onStart(std::move(onStart)), _closeCopy(closeCopy) {
    _options.dataDir = BrowserStorage::MountPoint;
    SetAssetsDirectory(AssetsMountPoint);
  }

  void Frame();
  void PageHidden();
  void PageShown();
  void GiveWay();
  double MedianFrameMs() const { return _frameTimes.Median(); }
  void ResetFrameTimes() { _frameTimes.Clear(); }

 private:
  bool Start();
  void PollEvents();
  void FitCanvas();
  void Step();

  ProgramOptions _options;
  StartFunction _onStart;
  CloseCopy _closeCopy;
  // The canvas's CSS size and pixel ratio its drawing buffer was last fitted to, and that buffer.
  glm::dvec2 _fittedCssSize{-1.0, -1.0};
  double _fittedRatio = 0.0;
  glm::ivec2 _drawable{1, 1};
  BrowserStorage _storage;
  // Outlives the session, whose shutdown schedules the return reminders.
  PageNotifications _notifications;
  std::unique_ptr<SdlWindow> _window;
  std::unique_ptr<EngineSession> _session;
  std::unique_ptr<SdlAudioOutput> _speaker;
  std::unique_ptr<SdlInputFeed> _input;
  std::unique_ptr<FramePainter> _painter;
  FrameTimeStats _frameTimes{FrameTimeWindow};
  double _previousFrame = 0.0;
  bool _storageStarted = false;
  bool _started = false;
  bool _gaveWay = false;
  bool _failed = false;
  bool _hidden = false;
  bool _firstTownFrameSeen = false;
};

std::unique_ptr<WebLoop> loop;

bool WebLoop::Start() {
  std::string error;
  _window = SdlWindow::Open(_options, error);
  if (_window == nullptr) {
    Log::Error("Cannot start the game in this browser: " + error + " (the game needs WebGL 2)");
    ShowPageMessage("This browser cannot show the game: it needs WebGL 2.");
    return false;
  }
  _session = std::make_unique<EngineSession>(_options, true);
  _session->Context().SetNotifications(&_notifications);
  _speaker = std::make_unique<SdlAudioOutput>(_session->GetAudio());
  if (!_speaker->IsOpen()) _session->UseSilentAudio();
  _input = std::make_unique<SdlInputFeed>(_session->GetInput());
  _painter = std::make_unique<FramePainter>(*_window);
  if (!_painter->Ready()) {
    Log::Error("The renderer did not start; see the lines above");
    ShowPageMessage("The game's renderer did not start in this browser.");
    return false;
  }
  if (!_session->Start(_onStart)) {
    ShowPageMessage("The game did not start; see the browser's console.");
    return false;
  }
  // The canvas's size is this loop's to set, once per change of the layout (FitCanvas): SDL's own
  // handler would set it again at every window resize, uncapped.
  emscripten_set_resize_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, 0, nullptr);
  FitCanvas();
  _previousFrame = emscripten_get_now();
  return true;
}

void WebLoop::FitCanvas() {
  // The page lays the canvas out (full screen on a phone, a portrait frame on a desktop); the drawing
  // buffer follows its size in device pixels, capped (canvas_fit.h). Setting a canvas's size clears and
  // reallocates its buffer, so it is set only when the layout or the ratio really changed (or something
  // else, such as SDL's own resize handling, set it).
  glm::dvec2 css{0.0, 0.0};
  emscripten_get_element_css_size("#canvas", &css.x, &css.y);
  const double ratio = emscripten_get_device_pixel_ratio();
  glm::ivec2 current{0, 0};
  emscripten_get_canvas_element_size("#canvas", &current.x, &current.y);
  if (css == _fittedCssSize && ratio == _fittedRatio && current == _drawable) return;
  _fittedCssSize = css;
  _fittedRatio = ratio;
  const PixelBudget& budget = _window->DrawsOnCpu() ? CpuPixelBudget : GpuPixelBudget;
  _drawable = CanvasBufferSize(css, ratio, budget.maxCanvasPixels);
  if (current != _drawable) emscripten_set_canvas_element_size("#canvas", _drawable.x, _drawable.y);
  _painter->SetRenderScale(SceneRenderScale(_drawable, budget.maxScenePixels));
  Log::Info("Canvas " + std::to_string(_drawable.x) + "x" + std::to_string(_drawable.y) + " for " +
            std::to_string(static_cast<int>(css.x)) + "x" + std::to_string(static_cast<int>(css.y)) +
            " CSS pixels at ratio " + std::to_string(ratio) + ", scene at " +
            std::to_string(static_cast<int>(_painter->RenderScale() * 100.f + 0.5f)) + "%");
}

void WebLoop::PollEvents() {
  // SDL gives the mouse in its window's points and knows nothing of the capped buffer: the points are
  // scaled to the buffer the game draws.
  const glm::ivec2 points = glm::max(_window->WindowSize(), glm::ivec2(1));
  const glm::vec2 pixelsPerPoint = glm::vec2(_drawable) / glm::vec2(points);
  const glm::ivec2 drawable = _drawable;
  SDL_Event event;
  while (SDL_PollEvent(&event) != 0) {
    if (_input->Handle(event, pixelsPerPoint, drawable)) continue;
    // Focus and visibility come from the page itself (PageHidden, PageShown): SDL's window events for
    // them arrive only once the page runs frames again, after the moment to save has passed.
  }
  PublishSdlKeyboardMove(_session->GetInput());
}

void WebLoop::Step() {
  const double frameStart = emscripten_get_now();
  FitCanvas();
  PollEvents();
  const glm::ivec2 drawable = _drawable;
  _session->GetUi().SetScreenSize(glm::vec2(drawable));
  const double delta = std::min((frameStart - _previousFrame) / 1000.0, MaxFrameSeconds);
  _previousFrame = frameStart;
  Runtime& runtime = _session->GetRuntime();
  runtime.Step(static_cast<float>(delta));
  _painter->Draw(*_session, drawable);
  _storage.Watch(frameStart);

  const double frameEnd = emscripten_get_now();
  if (_frameTimes.Count() >= FrameTimeWindow) _frameTimes.Clear();
  _frameTimes.Add(frameEnd - frameStart);
  if (!_firstTownFrameSeen && !_painter->LastFrame().meshes.empty()) {
    _firstTownFrameSeen = true;
    // The browser's clock counts from the page's start.
    Log::Info("First town frame after " + std::to_string(static_cast<long>(frameEnd)) + " ms");
    MarkPageReady();
  }
  CountPageFrame();
}

void WebLoop::Frame() {
  if (_failed || _hidden || _gaveWay) return;
  if (!_storageStarted) {
    // Only the tab that plays reads and writes the game's files (tab_lock.h).
    if (!HoldsTabLock()) return;
    _storage.Start(_closeCopy);
    _storageStarted = true;
  }
  if (!_started) {
    // The saved game must be read from the page's storage before the game looks for it.
    if (!_storage.Loaded()) return;
    _storage.TakeCloseCopy();
    _started = true;
    if (!Start()) {
      _failed = true;
      emscripten_cancel_main_loop();
      return;
    }
  }
  Step();
}

void WebLoop::PageHidden() {
  if (_hidden || _gaveWay) return;
  _hidden = true;
  if (_session == nullptr || !_started || _failed) return;
  // A finger on the screen when the page went away never lifts.
  _input->CancelAll();
  Application& application = _session->GetRuntime().GetApplication();
  application.SetFocus(false);  // the game saves
  application.SetPaused(true);
  _storage.Flush();
}

void WebLoop::PageShown() {
  if (!_hidden || _gaveWay) return;
  _hidden = false;
  if (_session == nullptr || !_started || _failed) return;
  Application& application = _session->GetRuntime().GetApplication();
  application.SetPaused(false);
  application.SetFocus(true);
  // The time spent hidden is not game time.
  _previousFrame = emscripten_get_now();
}

void WebLoop::GiveWay() {
  // Another tab plays from now on: this one saves as if hidden, and stops for good.
  PageHidden();
  _gaveWay = true;
  ReleaseTabLockAfterWrite();
}

void RunFrame() { loop->Frame(); }

}  // namespace

// Called by the page (page_bridge.cpp).
extern "C" {
EMSCRIPTEN_KEEPALIVE void tokentown_page_hidden() {
  if (loop != nullptr) loop->PageHidden();
}
EMSCRIPTEN_KEEPALIVE void tokentown_give_way() {
  if (loop != nullptr) loop->GiveWay();
}
EMSCRIPTEN_KEEPALIVE void tokentown_page_shown() {
  if (loop != nullptr) loop->PageShown();
}
EMSCRIPTEN_KEEPALIVE double tokentown_median_frame_ms() { return loop != nullptr ? loop->MedianFrameMs() : 0.0; }
EMSCRIPTEN_KEEPALIVE void tokentown_reset_frame_times() {
  if (loop != nullptr) loop->ResetFrameTimes();
}
}

int RunWeb(const ProgramOptions& options, const StartFunction& onStart, CloseCopy closeCopy) {
  loop = std::make_unique<WebLoop>(options, onStart, closeCopy);
  InstallPageBridge(BrowserStorage::MountPoint);
  RequestTabLock();
  // The browser calls the loop at each animation frame from now on; main does not return here.
  emscripten_set_main_loop(RunFrame, 0, 1);
  return 0;
}

}  // namespace engine
