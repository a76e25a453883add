/*
 * Ties the names used in scene files to the screens' component classes, so that a scene can place
 * them and have their fields filled. Each registration goes through one helper, which picks at
 * compile time how the class's fields are read. The registry passed in receives all the entries;
 * nothing is kept here.
 */
#include "screens/game_screen_components.h"

#include "engine/core/component_registry.h"
#include "screens/localized_text.h"
#include "screens/main_screen/badge_view.h"
#include "screens/main_screen/booster_using_panel_view.h"
#include "screens/main_screen/main_screen_view.h"
#include "screens/main_screen/welcome_back_toast_view.h"
#include "screens/settings_popup/settings_panel_view.h"
#include "screens/settings_popup/settings_popup_view.h"
#include "screens/tutorial/drag_hint_view.h"
#include "screens/tutorial/tutorial_ui_arrow.h"
#include "screens/tutorial/tutorial_view.h"
#include "screens/upgrades_popup/upgrade_panel_view.h"
#include "screens/upgrades_popup/upgrades_popup_view.h"

namespace Screens {

namespace {

// A screen component reads its field table, or, without one, its own ReadFields. (One with both, for
// fields a table cannot hold, registers with a reader calling its ReadFields, as SlotRowView does.)
template <class T>
void RegisterWithFields(engine::ComponentRegistry& registry, const char* name) {
  // Has to be if constexpr: the branch not taken is never instantiated for T. BadgeView has a
  // field table and declares no ReadFields, so an ordinary if would not compile for it.
  if constexpr (engine::HasFieldTable<T>) {
    registry.Register<T>(name);
  } else {
    registry.Register<T>(name, [](const engine::SceneReader& reader, T& component) { component.ReadFields(reader); });
  }
}

}  // namespace

// The quoted name is the key scene data refers to, so renaming a C++ class leaves scenes working
// as long as its string stays. A new screen component needs its own line here.
void RegisterGameScreenComponents(engine::ComponentRegistry& registry) {
  RegisterWithFields<LocalizedText>(registry, "LocalizedText");
  RegisterWithFields<MainScreen::MainScreenView>(registry, "MainScreenView");
  RegisterWithFields<MainScreen::WelcomeBackToastView>(registry, "WelcomeBackToastView");
  RegisterWithFields<Tutorial::DragHintView>(registry, "DragHintView");
  RegisterWithFields<MainScreen::BadgeView>(registry, "BadgeView");
  RegisterWithFields<MainScreen::BoosterUsingPanelView>(registry, "BoosterUsingPanelView");
  RegisterWithFields<UpgradesPopup::UpgradesPopupView>(registry, "UpgradesPopupView");
  RegisterWithFields<UpgradesPopup::UpgradePanelView>(registry, "UpgradePanelView");
  RegisterWithFields<SettingsPopup::SettingsPopupView>(registry, "SettingsPopupView");
  RegisterWithFields<SettingsPopup::SettingsPanelView>(registry, "SettingsPanelView");
  RegisterWithFields<Tutorial::TutorialView>(registry, "TutorialView");
  RegisterWithFields<Tutorial::TutorialUIArrow>(registry, "TutorialUIArrow");
}

}  // namespace Screens
