/*
 * Ties each scene-file type name to its component class and to the static function that fills the
 * component's fields from a scene entry.
 */
#include "engine/animation/register_animation_components.h"

#include "engine/animation/animator.h"
#include "engine/animation/ui_cue_animator.h"
#include "engine/core/component_registry.h"

namespace engine {

void RegisterAnimationComponents(ComponentRegistry& registry) {
  registry.Register<Animator>("Animator", Animator::ReadSceneFields);
  registry.Register<UiCueAnimator>("UiCueAnimator", UiCueAnimator::ReadSceneFields);
}

}  // namespace engine
