#include "infrastructure/game.h"

#include <string>

#include "engine/core/component_registry.h"
#include "engine/core/log.h"
#include "infrastructure/autoplay/autoplay_session.h"
#include "infrastructure/component_registration.h"
#include "infrastructure/input_script/input_script_player.h"

namespace Infrastructure {

Game::Game(engine::Runtime& runtime, GameOptions options) : _runtime(runtime) {
  if (options.writeLogFile) {
    const std::string path = runtime.GetApplication().PersistentDataPath() + "/" + LogFileName;
    _ownsLogFile = engine::Log::SetFile(path);
    if (!_ownsLogFile) engine::Log::Warning("The log is not written to " + path + "; it goes to stderr only");
  }
  RegisterGameComponents(engine::ComponentRegistry::Global());
  _services = std::make_unique<EngineServices>(runtime, options.provided);
  _scope = std::make_unique<Composition::ApplicationScope>(*_services, options.inputService);
  _scope->Initialize();
  // A bot plays through the same player as a script, from an empty script it fills as it goes.
  if (options.autoplay && options.autoplay->autoplay && !options.inputScript) options.inputScript.emplace();
  if (options.inputScript) {
    _scriptPlayer = std::make_unique<InputScript::InputScriptPlayer>(runtime, *_services, *_scope,
                                                                     std::move(*options.inputScript));
  }
  if (options.autoplay && _scriptPlayer != nullptr) {
    _autoplay = std::make_unique<Autoplay::AutoplaySession>(runtime, *_scope, *_scriptPlayer,
                                                            std::move(*options.autoplay));
  }
}

int Game::ExitCode() const { return _scriptPlayer != nullptr ? _scriptPlayer->ExitCode() : 0; }

Game::~Game() {
  _autoplay.reset();
  _scriptPlayer.reset();
  _scope.reset();
  _services.reset();
  if (_ownsLogFile) engine::Log::SetFile("");
}

}  // namespace Infrastructure
