#pragma once

#include "engine/services/haptics.h"

namespace engine {

// Haptics in a phone's browser: the phone's vibration motor through the page's navigator.vibrate, for
// as long as the request's rumble lasts (a phone's motor has one strength). Browsers without it (most
// desktop ones, and Safari) have no output, and a game controller's rumble can stand in there.
class BrowserVibration {
 public:
  static bool Available();
  // Routes every haptic request of `haptics` to the phone's motor.
  static void Attach(Haptics& haptics);
};

}  // namespace engine
