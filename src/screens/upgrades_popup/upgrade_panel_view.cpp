/*
 * Shows one upgrade's state as its setters are told it and passes the button's throttled clicks on
 * through a subject. The panel holds no level or cost of its own and decides nothing about buying.
 * Scene parts are checked for null before use, so a panel with some of them unset still works with
 * the rest.
 */
#include "screens/upgrades_popup/upgrade_panel_view.h"

#include <string>
#include <utility>

#include "engine/core/apply_field_table.h"
#include "engine/core/game_object.h"
#include "engine/core/scene_reader.h"
#include "utils/colors_helper.h"
#include "utils/ui_extensions.h"

namespace Screens::UpgradesPopup {

void UpgradePanelView::Awake() {
  if (_upgradeButton == nullptr) return;
  _upgradeButtonImage = _upgradeButton->GetGameObject().GetComponent<engine::ui::Image>();
  Utils::Extensions::ActionWithThrottle(*_upgradeButton, [this] { _upgradeButtonClicked->OnNext(); }, ButtonThrottleMillis);
}

void UpgradePanelView::RemapReferences(const engine::ObjectRemap& remap) {
  engine::RemapFields(remap, *this);
  // The image is not among the scene fields, so the remap does not cover it. Clearing it keeps a
  // copy from fading the source's button; Awake finds the copy's own.
  _upgradeButtonImage = nullptr;
}

void UpgradePanelView::SetEffect(std::string effect) {
  if (_effectText != nullptr) _effectText->SetText(std::move(effect));
}

void UpgradePanelView::SetLevel(std::int32_t level, std::int32_t maxLevel) {
  // A level above the top also counts as completed. With a top of 5, level 4 shows the level text
  // and the button, while 5 or 6 shows "^Max" and the mark.
  const bool completed = level >= maxLevel;
  SetCompletedState(completed);
  if (_levelText == nullptr) return;
  _levelText->SetText(completed ? Utils::Extensions::GetTranslation("^Max")
                                : Utils::Extensions::GetTranslation("^Lvl") + " " + std::to_string(level));
}

void UpgradePanelView::SetCompletedState(bool completed) {
  if (_completedPanel != nullptr) _completedPanel->SetActive(completed);
  if (_upgradeButton != nullptr) _upgradeButton->GetGameObject().SetActive(!completed);
}

void UpgradePanelView::SetUpgradeCost(const BigNumber& cost) {
  if (_upgradeCostText != nullptr) _upgradeCostText->SetText(std::string(cost.ToString()));
}

void UpgradePanelView::SetButtonInteractable(bool interactable) {
  if (_upgradeButton != nullptr) _upgradeButton->SetInteractable(interactable);
  if (_upgradeButtonImage != nullptr) Utils::Extensions::SetAlpha(*_upgradeButtonImage, interactable ? 1.f : DisabledButtonAlpha);
  if (_upgradeCostText != nullptr) {
    _upgradeCostText->SetColor(interactable ? Helpers::ColorsHelper::ActiveCostColor : Helpers::ColorsHelper::InactiveCostColor);
  }
}

}  // namespace Screens::UpgradesPopup
