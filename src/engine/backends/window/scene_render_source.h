#pragma once

#include "engine/backends/window/render_frame_source.h"

namespace engine {

// The window's default render source: what the current RenderWorld lists — mesh renderers with their
// materials, the main (directional) light, the ambient light, the environment's sky and fog, the live
// particles and the main camera as its brain left it this frame. Point lights are not drawn.
class SceneRenderSource final : public IRenderFrameSource {
 public:
  void Collect(RenderFrame& frame) override;
};

}  // namespace engine
