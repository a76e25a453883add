#pragma once

namespace engine {

// A colour with red, green, blue and alpha in 0..1, as materials, images and texts take it.
struct Color {
  float r = 0.0f;
  float g = 0.0f;
  float b = 0.0f;
  float a = 1.0f;

  friend constexpr bool operator==(const Color&, const Color&) = default;
};

}  // namespace engine
