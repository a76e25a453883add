#pragma once

namespace engine {

class ComponentRegistry;

// Makes the render components placeable in scene files: "MeshRenderer", "Light", "EnvironmentLighting",
// "ParticleEffect", "Camera", "CameraBrain", "VirtualCamera". Their fields are listed in the .cpp.
void RegisterRenderComponents(ComponentRegistry& registry);

}  // namespace engine
