#pragma once

#include <vector>

#include "engine/reactive/disposable.h"
#include "infrastructure/input_script/game_script_town.h"
#include "infrastructure/input_script/input_action.h"
#include "infrastructure/input_script/input_script_runner.h"

namespace engine {
class Runtime;
}

namespace Infrastructure {
class EngineServices;
}

namespace Infrastructure::InputScript {

// Plays a script in the running game (`tokentown --input-script FILE`). It starts on the first frame the
// town is playable, after checking every path of the script against the town; a path the town lacks
// ends the run at once with exit status 2 and without the focus-loss save, so the save stays as it was.
// When the script has played to its end the game quits as it does on a `quit`.
class InputScriptPlayer {
 public:
  static constexpr int ExitBadScript = 2;
  static constexpr int ExitNoTown = 1;

  // The runtime, services and scope are not owned and must outlive the player.
  InputScriptPlayer(engine::Runtime& runtime, EngineServices& services, Composition::ApplicationScope& scope,
                    std::vector<InputAction> actions);
  InputScriptPlayer(const InputScriptPlayer&) = delete;
  InputScriptPlayer& operator=(const InputScriptPlayer&) = delete;

  // 0 while all is well; ExitBadScript or ExitNoTown once the script failed.
  int ExitCode() const { return _exitCode; }
  bool Started() const { return _started; }
  InputScriptRunner& Runner() { return _runner; }

 private:
  void OnFrame();

  engine::Runtime& _runtime;
  GameScriptTown _town;
  InputScriptRunner _runner;
  engine::Disposable _frames;
  double _waitedForTown = 0.0;
  int _exitCode = 0;
  bool _started = false;
  bool _finished = false;
};

}  // namespace Infrastructure::InputScript
