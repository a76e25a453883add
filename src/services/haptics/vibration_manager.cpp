/*
 * Passes haptic requests on only while the switch is on; others are dropped, not queued.
 */
#include "services/haptics/vibration_manager.h"

namespace Game {

void VibrationManager::Vibrate() {
  if (IsOn()) _haptics.Vibrate();
}

void VibrationManager::Haptic(engine::HapticPattern pattern) {
  if (IsOn()) _haptics.Play(pattern, /*fallbackToVibration=*/false);
}

}  // namespace Game
