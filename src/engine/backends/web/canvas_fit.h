#pragma once

#include <glm/vec2.hpp>

#include "engine/backends/window/scene_pixel_budget.h"

namespace engine {

// How many pixels the page's canvas draws. A phone's screen has 2 to 3.5 device pixels per CSS pixel:
// drawing them all makes 3 to 9 MP frames that cost more than a phone's GPU (or the CPU, where the
// browser has none) can give at 60 frames a second, and look no sharper to the eye at a phone's
// distance. So the drawing buffer follows the canvas's CSS size × the pixel ratio, shrunk evenly to at
// most MaxCanvasPixels (a 1080x1920 screen fits whole), and the 3D pass draws at most MaxScenePixels of
// it, stretched; the UI and its text use the whole buffer. Where the browser draws on the CPU (no GPU,
// or one it refuses) every pixel costs the same CPU the game runs on, and both budgets are smaller.
struct PixelBudget {
  double maxCanvasPixels;
  double maxScenePixels;
};
inline constexpr PixelBudget GpuPixelBudget{2'100'000.0, PhoneGpuScenePixels};
inline constexpr PixelBudget CpuPixelBudget{800'000.0, CpuScenePixels};

// The drawing buffer for a canvas of `cssSize` at `pixelRatio`: at least 1x1.
glm::ivec2 CanvasBufferSize(glm::dvec2 cssSize, double pixelRatio, double maxPixels);

}  // namespace engine
