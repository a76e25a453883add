#pragma once

namespace engine {
class ComponentRegistry;
}

namespace Infrastructure {

// Makes every component type of the game placeable in scene files, so the scenes can be loaded. Safe to
// call again (each start, each test).
void RegisterGameComponents(engine::ComponentRegistry& registry);

}  // namespace Infrastructure
