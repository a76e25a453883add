#pragma once

#include <functional>
#include <utility>

#include "engine/services/haptics.h"

namespace Game {

// The game's front to the haptics service, silent while the player has switched vibrations off. The
// switch is read on every request (the preference may change at any time in the settings popup).
class VibrationManager {
 public:
  VibrationManager(engine::Haptics& haptics, std::function<bool()> isVibrationsOn)
      : _haptics(haptics), _isVibrationsOn(std::move(isVibrationsOn)) {}

  // The platform's default short vibration.
  void Vibrate();
  // The pattern only: a device that can't play it stays still rather than buzzing plainly.
  void Haptic(engine::HapticPattern pattern);

 private:
  // Without a switch the preference's default (on) holds.
  bool IsOn() const { return !_isVibrationsOn || _isVibrationsOn(); }

  engine::Haptics& _haptics;
  std::function<bool()> _isVibrationsOn;
};

}  // namespace Game
