#pragma once

#include "engine/core/scene.h"
#include "infrastructure/composition/scope_objects.h"
#include "screens/main_screen/main_screen_presenter.h"
#include "screens/main_screen/main_screen_view.h"
#include "screens/settings_popup/settings_popup_view.h"
#include "screens/upgrades_popup/upgrades_popup_view.h"

namespace Infrastructure::Composition {

class ApplicationScope;

// The views of the town's screens, found in the scene before the town scope makes anything.
struct TownScreenViews {
  Screens::MainScreen::MainScreenView& mainScreen;
  Screens::UpgradesPopup::UpgradesPopupView& upgradesPopup;
  Screens::SettingsPopup::SettingsPopupView& settingsPopup;
};

// Throws std::runtime_error naming the scene when it lacks one of them.
TownScreenViews FindTownScreenViews(const engine::Scene& scene);

// The main screen's presenter, made early: the town's objects declared before the screens hold it.
Screens::MainScreen::MainScreenPresenter& OwnMainScreenPresenter(ScopeObjects& objects, ApplicationScope& applicationScope,
                                                                 const TownScreenViews& views);

// The screens' place in the town scope: the popups are given the navigation system (which registers
// them), and the main screen, upgrades popup and settings popup presenters join in that order.
void JoinTownScreens(ScopeObjects& objects, ApplicationScope& applicationScope, const TownScreenViews& views,
                     Screens::MainScreen::MainScreenPresenter& mainScreenPresenter);

}  // namespace Infrastructure::Composition
