/*
 * Publishes the scroll wheel axis each frame, then the mouse's pointer events.
 */
#include "input/editor_input_service.h"

#include "engine/input/input_state.h"

namespace Input {

void EditorInputService::Tick() {
  _streams.pitchingDelta.OnNext(_input.GetAxis(engine::InputState::ScrollWheelAxis));
  _streams.EmitPointer(_input);
}

}  // namespace Input
