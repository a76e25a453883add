#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "engine/core/runtime.h"
#include "infrastructure/autoplay/autoplay_options.h"
#include "infrastructure/composition/application_scope.h"
#include "infrastructure/engine_services.h"
#include "infrastructure/input_script/input_action.h"

namespace Infrastructure {

namespace InputScript {
class InputScriptPlayer;
}
namespace Autoplay {
class AutoplaySession;
}

struct GameOptions {
  // Appends the log to "<data dir>/tokentown.log" while the game runs (off when the backend does it).
  bool writeLogFile = true;
  // The backend's input state, UI system and audio engine, where it keeps its own for its loop (not
  // owned; they must outlive the game); the game makes whichever is left null.
  EngineServices::Provided provided;
  // Mobile reads touches (the game as designed); Editor reads the mouse, for a backend that feeds no touches.
  Composition::ApplicationScope::InputServiceKind inputService = Composition::ApplicationScope::InputServiceKind::Mobile;
  // Actions to play as soon as the town is playable (`--input-script FILE`); none for a normal start.
  std::optional<std::vector<InputScript::InputAction>> inputScript;
  // Seeds the runtime's generator, which every draw of the game comes from (slot reels, effects): the same
  // seed and the same input play the same game. None: a seed from the clock. Either way it is logged
  // ("Random seed: N"), so any run can be repeated with --seed N.
  std::optional<std::uint64_t> seed;
  // `--autoplay` (a bot plays) and `--record FILE` (the session's input is written down); none for a
  // normal start.
  std::optional<Autoplay::AutoplayOptions> autoplay;
};

// One run of Token Town on a Runtime: makes the platform services and the application scope, then starts
// the application state machine (launch report, boot scene, saved game, town scene). A backend then
// drives the runtime's frames; before the game ends it should let the application lose focus (the game
// saves then), as a closing window does.
//
//   engine::Runtime runtime({.dataDir = dataDir});
//   Infrastructure::Game game(runtime);
//   while (running) runtime.Step(dt);
//   runtime.GetApplication().SetFocus(false);
//
// Must end before its Runtime: ending disposes the application scope and removes its scene objects.
class Game {
 public:
  static constexpr const char* LogFileName = "tokentown.log";

  // A seed for a run that was given none: different on every start.
  static std::uint64_t SeedFromClock();

  explicit Game(engine::Runtime& runtime, GameOptions options = {});
  Game(const Game&) = delete;
  Game& operator=(const Game&) = delete;
  ~Game();

  EngineServices& Services() { return *_services; }
  Composition::ApplicationScope& Scope() { return *_scope; }
  engine::Runtime& GetRuntime() { return _runtime; }
  // What the program should exit with: 0, or the input script's failure status.
  int ExitCode() const;
  // The bot game or recorded session; null for a normal start.
  Autoplay::AutoplaySession* Autoplay() { return _autoplay.get(); }
  // The player of the script or bot; null for a normal start.
  InputScript::InputScriptPlayer* ScriptPlayer() { return _scriptPlayer.get(); }

 private:
  engine::Runtime& _runtime;
  bool _ownsLogFile = false;
  std::unique_ptr<EngineServices> _services;
  std::unique_ptr<Composition::ApplicationScope> _scope;
  std::unique_ptr<InputScript::InputScriptPlayer> _scriptPlayer;
  std::unique_ptr<Autoplay::AutoplaySession> _autoplay;
};

}  // namespace Infrastructure
