#pragma once

namespace engine {

class ComponentRegistry;

// Makes "Animator" placeable in scene files (fields: Animator::ReadSceneFields).
void RegisterAnimationComponents(ComponentRegistry& registry);

}  // namespace engine
