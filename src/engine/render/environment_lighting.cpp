/*
 * Registers the component with the RenderWorld and removes it again through the RenderComponent
 * hooks.
 */
#include "engine/render/environment_lighting.h"

#include "engine/render/render_world.h"

namespace engine {

void EnvironmentLighting::AddTo(RenderWorld& world) { world.Add(*this); }
void EnvironmentLighting::RemoveFrom(RenderWorld& world) { world.Remove(*this); }

}  // namespace engine
