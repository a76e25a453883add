#pragma once

#include <string_view>

#include "engine/core/color.h"

namespace engine {

class SceneReader;

// A flat-shaded surface: its colour and how much it glows on its own (0: lit only by the lights).
struct Material {
  Color color{1.f, 1.f, 1.f, 1.f};
  float emission = 0.f;

  friend bool operator==(const Material&, const Material&) = default;
};

// A material field of a scene file: {"color": "#rrggbb", "emission": 0.2}.
Material ReadMaterial(const SceneReader& reader, std::string_view field, const Material& fallback);

}  // namespace engine
