#pragma once

#include <glm/glm.hpp>

#include "engine/backends/window/render_frame.h"

namespace engine {

// The engine looks along +Z with +Y up (left-handed); OpenGL's eye space looks along -Z. The view matrix
// takes world points into GL eye space, mirroring Z on the way, so a standard GL projection follows.
// The mirror turns the screen winding of front faces clockwise (see the mesh pass).
glm::mat4 ViewMatrix(const FrameCamera& camera);
// The vertical field that keeps, on a screen of `aspect` narrower than `keepWidthBelowAspect`, the
// width the view has at that aspect; unchanged on wider screens or with 0.
float WidthKeepingVerticalFov(float verticalFovDegrees, float aspect, float keepWidthBelowAspect);
// `aspect` is width / height; a degenerate aspect or field of view is replaced by a sane one.
glm::mat4 ProjectionMatrix(const FrameCamera& camera, float aspect);

}  // namespace engine
