#pragma once

#include <glm/vec2.hpp>

namespace engine {

// The 3D pass fills every pixel it draws, and where the drawing is done on the CPU (a software
// renderer: no GPU, or a browser that refuses it) each of them costs the CPU the game runs on. So the
// scene is drawn at most at a budget of pixels and stretched over the window; the UI and its text keep
// every pixel. The browser's canvas has a budget of its own as well (web/canvas_fit.h).
inline constexpr double CpuScenePixels = 520'000.0;  // a 540x960 window draws whole
// A phone's GPU in a browser: a 1080x1920 screen's scene at about 0.7.
inline constexpr double PhoneGpuScenePixels = 1'000'000.0;
// A desktop's GPU: up to a 1080x1920 window whole, a 4K one at about 0.7.
inline constexpr double DesktopGpuScenePixels = 4'200'000.0;

// The render scale at which the 3D pass draws at most `maxPixels` of `drawable`: 1 when it all fits.
float SceneRenderScale(glm::ivec2 drawable, double maxPixels);

}  // namespace engine
