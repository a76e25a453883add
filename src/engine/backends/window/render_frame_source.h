#pragma once

namespace engine {

struct RenderFrame;

// Fills a frame with what is to be drawn. The renderer asks once per drawn frame, after the runtime's
// step. Implementations keep the frame's vectors (cleared, not freed) to stay allocation-free.
class IRenderFrameSource {
 public:
  virtual ~IRenderFrameSource() = default;
  virtual void Collect(RenderFrame& frame) = 0;
};

}  // namespace engine
