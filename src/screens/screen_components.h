#pragma once

namespace engine {
class ComponentRegistry;
}

namespace Screens {

// Makes the framework's components placeable in scene files: "ScreenPresenter" and "LoadingScreenView",
// and the town's screens (RegisterGameScreenComponents).
// Concrete screen views register themselves; their field tables extend ProtoScreenView's.
void RegisterScreenComponents(engine::ComponentRegistry& registry);

}  // namespace Screens
