#include "engine/backends/window/engine_session.h"

#include <exception>
#include <string>

#include "engine/core/program_options.h"
#include "engine/core/assets_path.h"
#include "engine/core/log.h"
#include "engine/services/localisation.h"

namespace engine {

namespace {

RuntimeOptions RuntimeOptionsFor(const ProgramOptions& options) {
  RuntimeOptions runtime;
  runtime.dataDir = options.dataDir;
  return runtime;
}

}  // namespace

EngineSession::EngineSession(const ProgramOptions& options, bool hasWindow)
    : _runtime(RuntimeOptionsFor(options)),
      _tweens(_runtime),
      _physics(_runtime),
      _render(_runtime),
      _input(_runtime),
      _ui(_runtime, _input),
      _context({_runtime, _input, _ui, _audio, _tweens, _physics, _render}, hasWindow) {
  // Headless runs keep the loads paced by objects, frame for frame the same game.
  if (hasWindow) _runtime.GetApplication().SetSceneLoadFrameBudget(WindowSceneLoadFrameBudget);
  const std::string& dataPath = _runtime.GetApplication().PersistentDataPath();
  if (!dataPath.empty()) _logFile.opened = Log::SetFile(dataPath + "/" + LogFileName);
  Log::Info("Token Town " + _runtime.GetApplication().Version() + ", data in " + dataPath + ", assets in " +
            AssetsDirectory());
  Localisation::Instance();  // chosen now, so the log says the language before the first scene
  _ui.SetScreenSize(glm::vec2(static_cast<float>(options.width), static_cast<float>(options.height)));
}

EngineSession::LogFile::~LogFile() {
  if (opened) Log::SetFile("");
}

EngineSession::~EngineSession() {
  // The silent output is declared after the runtime and so is destroyed before it; it has to be
  // unregistered while both still exist.
  if (_silentOutput != nullptr) _runtime.RemoveSystem(_silentOutput.get());
}

void EngineSession::UseSilentAudio() {
  if (_silentOutput != nullptr) return;
  _context.SetAudioIsHeard(false);
  _silentOutput = std::make_unique<NullAudioOutput>(_audio);
  _runtime.AddSystem(_silentOutput.get(), 1000);
}

bool EngineSession::Start(const StartFunction& onStart) {
  if (!onStart) return true;
  try {
    onStart(_context);
    return true;
  } catch (const std::exception& error) {
    Log::Error(std::string("The game failed to start: ") + error.what());
  } catch (...) {
    Log::Error("The game failed to start");
  }
  return false;
}

void EngineSession::Finish() {
  if (_finished) return;
  // Set before the notices go out, so a handler that calls Finish again returns at once.
  _finished = true;
  Application& application = _runtime.GetApplication();
  // A quit that keeps focus skips both notices, but the shutdown below still runs.
  if (!application.QuitKeepsFocus()) {
    if (application.HasFocus()) application.SetFocus(false);
    // Quitting sends the game to the background for good, as on a phone: the pause is what schedules the
    // return reminders, which the platform then keeps past the end of the run.
    if (!application.IsPaused()) application.SetPaused(true);
  }
  try {
    _context.RunShutdown();
  } catch (const std::exception& error) {
    Log::Error(std::string("The game's shutdown failed: ") + error.what());
  } catch (...) {
    Log::Error("The game's shutdown failed");
  }
}

}  // namespace engine
