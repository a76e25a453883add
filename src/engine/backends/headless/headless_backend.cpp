#include "engine/backends/headless/headless_backend.h"

#include <chrono>
#include <cmath>
#include <thread>

#include "engine/audio/audio_engine.h"

namespace engine {

namespace {

using WallClock = std::chrono::steady_clock;

double SecondsSince(WallClock::time_point start) {
  return std::chrono::duration<double>(WallClock::now() - start).count();
}

}  // namespace

HeadlessBackend::HeadlessBackend(Runtime& runtime, HeadlessOptions options, AudioEngine* audio)
    : _runtime(runtime), _options(options) {
  if (audio != nullptr) {
    _speaker = std::make_unique<NullAudioOutput>(*audio);
    _speaker->SetListening(!options.unheard);
  }
}

HeadlessBackend::~HeadlessBackend() { RestoreClock(); }

void HeadlessBackend::RestoreClock() {
  // A clock of ours left installed would dangle.
  if (_installedClock != nullptr && &UtcClock() == _installedClock) SetUtcClock(_previousClock);
  _installedClock = nullptr;
  _previousClock = nullptr;
}

HeadlessBackend::RunResult HeadlessBackend::Run() {
  RunResult result;
  const bool fastClock = !_options.realtime;
  if (fastClock) {
    _previousClock = &UtcClock();
    _gameClock.Set(_previousClock->NowSeconds());
    SetUtcClock(&_gameClock);
    _installedClock = &_gameClock;
  }

  const float frameSeconds = _options.frameSeconds;
  const WallClock::time_point start = WallClock::now();
  Application& application = _runtime.GetApplication();
  while (!application.IsQuitRequested()) {
    if (_options.frames > 0 && result.frames >= _options.frames) break;
    float step = frameSeconds;
    if (_options.seconds > 0.0) {
      const double left = _options.seconds - result.gameSeconds;
      // Below a microsecond what is left is rounding, not time to run.
      if (left <= 1e-6) break;
      if (left < step) step = static_cast<float>(left);
    }
    StepFrame(step);
    ++result.frames;
    result.gameSeconds += step;
    if (_options.realtime) {
      const auto due = start + std::chrono::duration_cast<WallClock::duration>(
                                   std::chrono::duration<double>(result.gameSeconds));
      // A frame that ran late is not made up by sleeping less later: the next frame just starts at once.
      if (WallClock::now() < due) std::this_thread::sleep_until(due);
    }
  }
  result.quitRequested = application.IsQuitRequested();

  // Whatever the game does on losing focus (saving first of all) happens before anyone tears it down.
  if (!application.QuitKeepsFocus()) application.SetFocus(false);

  result.wallSeconds = SecondsSince(start);
  if (fastClock) RestoreClock();
  return result;
}

void HeadlessBackend::StepFrame(float seconds) {
  if (_installedClock != nullptr) _gameClock.Advance(seconds);
  _runtime.Step(seconds);
  if (_speaker != nullptr) _speaker->Advance(seconds);
}

}  // namespace engine
