/*
 * Builds a tween that reads and writes the fill through lambdas holding a reference to the
 * renderer, so the link to its object must end the tween before that reference dangles.
 */
#include "engine/render/render_tweens.h"

#include "engine/core/game_object.h"
#include "engine/render/mesh_renderer.h"
#include "engine/tween/tweens.h"

namespace engine {

Tween RenderTweens::FillAmount(MeshRenderer& renderer, float amount, float duration) {
  return Tweens::To<float>([&renderer] { return renderer.FillAmount(); },
                           [&renderer](float value) { renderer.SetFillAmount(value); }, amount, duration)
      .SetTarget(&renderer)
      .SetLink(renderer.GetGameObject());
}

}  // namespace engine
