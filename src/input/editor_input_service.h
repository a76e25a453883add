#pragma once

#include "input/pointer_input_service.h"

namespace Input {

// The desktop's input service: the scroll wheel is the pinch, and the mouse drives the pointer streams
// every frame (a desktop has no touches to count).
class EditorInputService final : public PointerInputService {
 public:
  using PointerInputService::PointerInputService;

 private:
  void Tick() override;
};

}  // namespace Input
