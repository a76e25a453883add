#pragma once

#include <glm/glm.hpp>

namespace engine {

// Where a finger is in its life during the current frame. A touch that began and ended between two
// frames is seen Began in one frame and Ended in the next, so no press goes unnoticed.
enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

const char* ToString(TouchPhase phase);

// One finger on the screen in the current frame. Positions are screen pixels with the origin at the
// bottom-left corner and y pointing up.
struct Touch {
  int fingerId = 0;
  TouchPhase phase = TouchPhase::Began;
  glm::vec2 position{0.f};
  glm::vec2 deltaPosition{0.f};  // since the previous frame
};

}  // namespace engine
