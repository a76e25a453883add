#pragma once

#include <string>

namespace engine {
class Scene;
}

namespace scene_gen {

// A top view of a loaded scene as a PNG image, for looking at a layout without a window: every mesh
// renderer's footprint in its colour (higher parts drawn over lower ones), trigger boxes outlined in red
// and solid boxes in black. `pixelsPerUnit` sets the scale.
bool WritePlanView(const engine::Scene& scene, const std::string& path, float pixelsPerUnit);

}  // namespace scene_gen
