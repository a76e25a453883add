#include "engine/animation/register_animation_components.h"

#include "engine/animation/animator.h"
#include "engine/core/component_registry.h"

namespace engine {

void RegisterAnimationComponents(ComponentRegistry& registry) {
  registry.Register<Animator>("Animator", Animator::ReadSceneFields);
}

}  // namespace engine
