/*
 * Registers the light with the RenderWorld and removes it again.
 */
#include "engine/render/light.h"

#include "engine/render/render_world.h"

namespace engine {

void Light::AddTo(RenderWorld& world) { world.Add(*this); }
void Light::RemoveFrom(RenderWorld& world) { world.Remove(*this); }

}  // namespace engine
