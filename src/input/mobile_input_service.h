#pragma once

#include "input/pointer_input_service.h"

namespace Input {

// The phone's input service: the pinch of two fingers (the scroll wheel otherwise), and the pointer
// streams only while exactly one finger is down, so a pinch never reads as a press.
class MobileInputService final : public PointerInputService {
 public:
  using PointerInputService::PointerInputService;

 private:
  void Tick() override;
};

}  // namespace Input
