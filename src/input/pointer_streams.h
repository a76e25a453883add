#pragma once

#include <glm/vec3.hpp>

#include "engine/reactive/subject.h"

namespace engine {
class InputState;
}

namespace Input {

// The four streams an input service feeds, and the per-frame reading of the primary pointer they share.
struct PointerStreams {
  engine::Subject<float> pitchingDelta;
  engine::Subject<glm::vec3> mouseDown;
  engine::Subject<glm::vec3> mouse;
  engine::Subject<glm::vec3> mouseUp;

  // Down, held and up of this frame, in that order (a tap between two frames gives more than one).
  void EmitPointer(const engine::InputState& input);
};

glm::vec3 PointerPosition(const engine::InputState& input);

}  // namespace Input
