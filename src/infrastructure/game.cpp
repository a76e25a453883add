#include "infrastructure/game.h"

#include <string>

#include "engine/core/component_registry.h"
#include "engine/core/log.h"
#include "infrastructure/component_registration.h"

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
}

Game::~Game() {
  _scope.reset();
  _services.reset();
  if (_ownsLogFile) engine::Log::SetFile("");
}

}  // namespace Infrastructure
