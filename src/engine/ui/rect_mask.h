#pragma once

#include "engine/core/component.h"

namespace engine::ui {

// Clips what its children draw, and where they can be pressed, to its own rectangle (the window of a
// slot reel, behind which the strip of symbols moves).
class RectMask final : public ComponentOf<RectMask> {
 public:
  void OnDestroy() override;
};

}  // namespace engine::ui
