#pragma once

#include "engine/tween/tween.h"

namespace engine {

class MeshRenderer;

// Tweens of render values. Each targets its component (Tweens::Kill(&renderer) stops it) and is linked
// to the component's object, so it ends when the object is destroyed. They live beside the components
// they drive because the tween module sits below the render module and cannot see them.
class RenderTweens {
 public:
  // The share of a quad drawn (an area's timer filling up), from its current fill to `amount`.
  static Tween FillAmount(MeshRenderer& renderer, float amount, float duration);
};

}  // namespace engine
