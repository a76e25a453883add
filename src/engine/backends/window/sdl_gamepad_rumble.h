#pragma once

#include "engine/services/haptics.h"

struct _SDL_GameController;

namespace engine {

// Haptics on a desktop: the first connected game controller rumbles; without one nothing happens.
// Controllers may come and go while the game runs, so the controller is looked for again whenever the
// one in hand is gone.
class SdlGamepadRumble {
 public:
  SdlGamepadRumble();
  ~SdlGamepadRumble();
  SdlGamepadRumble(const SdlGamepadRumble&) = delete;
  SdlGamepadRumble& operator=(const SdlGamepadRumble&) = delete;

  void Play(const Rumble& rumble);
  // Routes every haptic request of `haptics` to this controller; the rumble must outlive that routing.
  void Attach(Haptics& haptics);

 private:
  _SDL_GameController* FindController();

  bool _subsystemReady = false;
  _SDL_GameController* _controller = nullptr;
};

}  // namespace engine
