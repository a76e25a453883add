#pragma once

#include <glm/vec3.hpp>

#include "engine/reactive/observable.h"

namespace Input {

// Low-level pointer input of the whole application, published once a frame: the pinch of two fingers
// and the press, hold and release positions of the single pointer. Positions are screen pixels
// (origin bottom-left, y up) with z = 0.
class IInputService {
 public:
  virtual ~IInputService() = default;

  // This frame's pinch: positive when two fingers move apart; otherwise the scroll wheel.
  virtual engine::Observable<float> PitchingDelta() const = 0;
  virtual engine::Observable<glm::vec3> MouseDown() const = 0;
  virtual engine::Observable<glm::vec3> Mouse() const = 0;
  virtual engine::Observable<glm::vec3> MouseUp() const = 0;

  virtual glm::vec3 GetTouchScreenPoint() const = 0;
};

}  // namespace Input
