/*
 * Plays haptic requests as rumble on a game controller. Attach hooks Play into the haptics; Play
 * asks FindController for an open controller, which keeps the one in hand while it is attached and
 * otherwise searches again. Without the subsystem or a controller, requests are dropped quietly.
 */
#include "engine/backends/window/sdl_gamepad_rumble.h"

#include <SDL.h>

#include <algorithm>
#include <string>

#include "engine/core/log.h"

namespace engine {

namespace {

// The clamp comes first because a float outside the range of Uint16 has no defined conversion. An
// amount of 0.5 gives 32767.
Uint16 Strength(float amount) { return static_cast<Uint16>(std::clamp(amount, 0.f, 1.f) * 0xFFFF); }

}  // namespace

SdlGamepadRumble::SdlGamepadRumble() {
  _subsystemReady = SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0;
  if (!_subsystemReady) Log::Warning(std::string("Game controllers unavailable, no rumble: ") + SDL_GetError());
}

SdlGamepadRumble::~SdlGamepadRumble() {
  if (_controller != nullptr) SDL_GameControllerClose(_controller);
  if (_subsystemReady) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

void SdlGamepadRumble::Attach(Haptics& haptics) {
  haptics.SetOutput([this](const HapticRequest& request) { Play(Haptics::RumbleFor(request)); });
}

void SdlGamepadRumble::Play(const Rumble& rumble) {
  // Leaves before any search, so an empty request neither opens a controller nor stops a rumble
  // still running.
  if (rumble.milliseconds == 0) return;
  SDL_GameController* controller = FindController();
  if (controller == nullptr) return;
  // Not every controller can rumble; that is no error worth a log line per request.
  SDL_GameControllerRumble(controller, Strength(rumble.lowFrequency), Strength(rumble.highFrequency), rumble.milliseconds);
}

SDL_GameController* SdlGamepadRumble::FindController() {
  if (!_subsystemReady) return nullptr;
  if (_controller != nullptr && SDL_GameControllerGetAttached(_controller) == SDL_TRUE) return _controller;
  if (_controller != nullptr) {
    SDL_GameControllerClose(_controller);
    _controller = nullptr;
  }
  // SDL's indices count plain joysticks too, hence the check. A controller that fails to open is
  // passed over for the next.
  for (int i = 0; i < SDL_NumJoysticks(); ++i) {
    if (SDL_IsGameController(i) != SDL_TRUE) continue;
    _controller = SDL_GameControllerOpen(i);
    if (_controller != nullptr) {
      Log::Info(std::string("Rumble on game controller ") + (SDL_GameControllerName(_controller) ? SDL_GameControllerName(_controller) : "?"));
      break;
    }
  }
  return _controller;
}

}  // namespace engine
