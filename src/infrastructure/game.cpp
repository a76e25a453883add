/*
 * Starts and ends one run of the game. The constructor works in a fixed order: log file, random
 * seed, component registration, services, application scope, and then the optional script player
 * and autoplay session. Each later object is given references to earlier ones, so the destructor
 * takes them down in reverse.
 */
#include "infrastructure/game.h"

#include <chrono>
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
  // A given seed of 0 counts as a seed, because the test is whether the optional holds a value.
  // The clock seed is computed either way and dropped when not needed.
  const std::uint64_t seed = options.seed.value_or(SeedFromClock());
  // Seeded before the services and scope are made, so that numbers drawn during their start also
  // follow from the logged seed.
  runtime.GetRandom().Seed(seed);
  engine::Log::Info("Random seed: " + std::to_string(seed));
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
std::uint64_t Game::SeedFromClock() {
  // Wall-clock nanoseconds mixed with the steady clock's: two starts in the same tick still differ.
  const auto wall = static_cast<std::uint64_t>(std::chrono::system_clock::now().time_since_epoch().count());
  const auto steady = static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
  // The product wraps modulo 2^64, which is well defined for unsigned values. As the multiplier is
  // odd, different steady readings give different products, and small differences between them
  // spread into the higher bits.
  return wall ^ (steady * 0x9e3779b97f4a7c15ULL);
}

Game::~Game() {
  // The session refers to the player and the scope, the player to the scope and the services, and
  // the scope to the services, so each goes before what it uses.
  _autoplay.reset();
  _scriptPlayer.reset();
  _scope.reset();
  _services.reset();
  // Comes last so that messages logged during the teardown above still reach the file. When this
  // game did not set the file, the log is left as the backend has it.
  if (_ownsLogFile) engine::Log::SetFile("");
}

}  // namespace Infrastructure
