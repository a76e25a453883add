#pragma once

namespace engine {

class ComponentRegistry;

// Makes "Animator" and "UiCueAnimator" placeable in scene files (fields: Animator::ReadSceneFields,
// UiCueAnimator::ReadSceneFields).
void RegisterAnimationComponents(ComponentRegistry& registry);

}  // namespace engine
