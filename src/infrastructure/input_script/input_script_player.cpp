/*
 * Plays a script in the running game, driven by a callback on each scheduler update. It first
 * waits for a playable town, then checks the script's paths against that town once, and from then
 * on passes the elapsed time to the runner. A failure or an idle runner sets _finished, which
 * turns later callbacks into no-ops, and requests the quit; failures also set the exit code.
 */
#include "infrastructure/input_script/input_script_player.h"

#include <utility>

#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/core/scene.h"
#include "infrastructure/engine_services.h"

namespace Infrastructure::InputScript {

InputScriptPlayer::InputScriptPlayer(engine::Runtime& runtime, EngineServices& services,
                                     Composition::ApplicationScope& scope, std::vector<InputAction> actions)
    : _runtime(runtime),
      _town(scope),
      _runner(runtime.GetApplication(), services.Input(), services.Ui(), _town) {
  for (InputAction& action : actions) _runner.Enqueue(std::move(action));
  _frames = runtime.GetScheduler().EveryUpdate().Subscribe([this] { OnFrame(); });
}

void InputScriptPlayer::OnFrame() {
  if (_finished) return;
  engine::Application& application = _runtime.GetApplication();
  // The script's clock is the player's: game time as it passes, whatever the game's time scale does.
  const double elapsed = _runtime.GetTime().UnscaledDeltaTime();
  if (!_started) {
    const engine::Scene* town = _town.PlayableTown();
    if (town == nullptr) {
      // Only time spent without a playable town counts towards the limit.
      _waitedForTown += elapsed;
      if (_waitedForTown >= InputScriptRunner::TownWaitSeconds) {
        engine::Log::Error("Input script: no town became playable in " +
                           std::to_string(static_cast<int>(InputScriptRunner::TownWaitSeconds)) +
                           " s; the script did not start");
        _exitCode = ExitNoTown;
        _finished = true;
        application.Quit();
      }
      return;
    }
    // Paths are checked before the first action runs, so a script that does not fit this town ends
    // before playing anything.
    if (const std::optional<std::string> problem = _runner.CheckPaths(*town)) {
      engine::Log::Error(*problem);
      _exitCode = ExitBadScript;
      _finished = true;
      application.QuitWithoutFocusLoss();
      return;
    }
    _started = true;
    engine::Log::Info("Input script: " + std::to_string(_runner.QueuedCount()) + " actions, starting in " +
                      town->Name());
    // The frame that finds the town begins the script at time zero; its elapsed time belongs to
    // the wait.
    _runner.Update(0.0);
  } else {
    _runner.Update(elapsed);
  }

  // Failures are handled before the idle check, so a failed script is not reported as played to
  // its end.
  switch (_runner.GetFailure()) {
    case InputScriptRunner::Failure::Script:
      _exitCode = ExitBadScript;
      _finished = true;
      application.QuitWithoutFocusLoss();
      return;
    case InputScriptRunner::Failure::NoTown:
      _exitCode = ExitNoTown;
      _finished = true;
      application.Quit();
      return;
    case InputScriptRunner::Failure::None:
      break;
  }
  if (_runner.Idle()) {
    _finished = true;
    // A quit may already be under way, for instance from a signal, and is not requested twice.
    if (!application.IsQuitRequested()) {
      engine::Log::Info("Input script: played to its end; quitting");
      application.Quit();
    }
  }
}

}  // namespace Infrastructure::InputScript
