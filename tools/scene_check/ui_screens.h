#pragma once

#include <string>

#include "json_builders.h"

namespace scene_gen {

// The town's screens as the canvas "UI" holds them, laid out on the 1080 x 1920 portrait reference.
// Each returns one child of "UI"; the paths inside are listed in assets/scenes/README.md.

// A UI object covering its parent (a RectTransform stretched over it), for the canvas's plain groups.
Json Stretched(const std::string& name);

// "MainScreen": the counters at the top (tokens left, dollars right), the settings and map buttons,
// the bag-full cue, the booster's badge and its use panel.
Json MainScreenUi();
// "CurrencyWalletsUpperLayerRoot": where the counters are lifted while a popup that spends or pays
// dollars is open. Put it after "Popups", so it draws above them.
Json CurrencyWalletsUpperLayerRootUi();
// "UpgradesPopup" and "SettingsPopup": active at load (their screen presenters hide them once started),
// each with a canvas group, a screen presenter and its view. Only the window catches presses: around
// it the finger still steers the character, and walking away is how an upgrades popup closes.
Json UpgradesPopupUi();
Json SettingsPopupUi();
// The floating-dollar template's picture (under "UI/Templates/FloatingDollar").
void AddFloatingDollarPicture(Json& floatingDollar);

}  // namespace scene_gen
