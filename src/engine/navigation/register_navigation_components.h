#pragma once

namespace engine {

class ComponentRegistry;

// Makes "NavMeshSurface" (agentRadius, agentHeight, agentMaxClimb, agentMaxSlope, cellSize, cellHeight)
// and "NavMeshSource" (kind: Ground|Obstacle, center, size) placeable in scene files.
void RegisterNavigationComponents(ComponentRegistry& registry);

}  // namespace engine
