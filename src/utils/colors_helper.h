#pragma once

#include "engine/core/color.h"

namespace Helpers {

// The fixed colours of cost texts and on/off texts.
struct ColorsHelper {
  static constexpr engine::Color ActiveCostColor{1.0f, 1.0f, 1.0f, 1.0f};
  static constexpr engine::Color InactiveCostColor{0.92f, 0.42f, 0.4f, 1.0f};
  static constexpr engine::Color DollarsAddingTextColor{129.0f / 255.0f, 240.0f / 255.0f, 16.0f / 255.0f, 1.0f};
  static constexpr engine::Color OnTextColor{0.0f, 1.0f, 56.0f / 255.0f, 1.0f};
  static constexpr engine::Color OffTextColor{253.0f / 255.0f, 88.0f / 255.0f, 65.0f / 255.0f, 1.0f};
};

}  // namespace Helpers
