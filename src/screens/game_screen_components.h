#pragma once

namespace engine {
class ComponentRegistry;
}

namespace Screens {

// Makes the town's screens placeable in scene files: "LocalizedText", "MainScreenView", "BadgeView",
// "BoosterUsingPanelView", "UpgradesPopupView", "UpgradePanelView", "SettingsPopupView" and
// "SettingsPanelView" (their fields: each class's field table, or its ReadFields when it has no table).
void RegisterGameScreenComponents(engine::ComponentRegistry& registry);

}  // namespace Screens
