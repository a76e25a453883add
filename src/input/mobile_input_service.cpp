/*
 * Publishes a pinch value every frame, followed by pointer events for a single touch.
 */
#include "input/mobile_input_service.h"

#include "engine/input/input_state.h"
#include "input/pinch.h"

namespace Input {

void MobileInputService::Tick() {
  _streams.pitchingDelta.OnNext(TouchPinchOrScroll(_input));
  if (_input.TouchCount() == 1) _streams.EmitPointer(_input);
}

}  // namespace Input
