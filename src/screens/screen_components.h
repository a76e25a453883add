#pragma once

namespace engine {
class ComponentRegistry;
}

namespace Screens {

// Makes the framework's components placeable in scene files: "ScreenPresenter" and "LoadingScreenView",
// and the town's screens (RegisterGameScreenComponents).
// Concrete screen views register themselves, reading the base fields with ProtoScreenView::ReadFields.
void RegisterScreenComponents(engine::ComponentRegistry& registry);

}  // namespace Screens
