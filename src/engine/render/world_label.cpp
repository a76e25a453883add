/*
 * Joins and leaves the render world's label list through the WorldLabel overloads.
 */
#include "engine/render/world_label.h"

#include "engine/render/render_world.h"

namespace engine {

void WorldLabel::AddTo(RenderWorld& world) { world.Add(*this); }
void WorldLabel::RemoveFrom(RenderWorld& world) { world.Remove(*this); }

}  // namespace engine
