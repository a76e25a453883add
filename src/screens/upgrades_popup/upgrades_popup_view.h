/*
 * Holds the popup's four panel pointers and gives them to the presenter, which does all the
 * filling and connecting. The pointers come from the scene through Fields or from code through
 * SetPanels, and must be in place before the popup is first shown, since the presenter reads them
 * at each showing.
 */
#pragma once

#include <string_view>

#include "engine/core/field_table.h"
#include "screens/navigation/screen_view.h"
#include "screens/upgrades_popup/upgrade_panel_view.h"

namespace engine {
class SceneReader;
}

namespace Screens::UpgradesPopup {

// The popup on which the player buys the character's three upgrades and the income of the district
// whose upgrades area opened it.
class UpgradesPopupView final : public ScreenView<UpgradesPopupView> {
 public:
  static constexpr std::string_view ScreenName = "UpgradesPopupView";

  void RemapReferences(const engine::ObjectRemap& remap) override;
  // The scene fields: read from scene files, remapped by Instantiate.
  static constexpr auto Fields() {
    // The base's fields are joined in because this Fields hides the base's own; left out, they
    // would not be listed for this type. A new panel needs an entry here as well as a member.
    return std::tuple_cat(ProtoScreenView::Fields(),
                          std::tuple{engine::Field("moveSpeedUpgradePanel", &UpgradesPopupView::_moveSpeedUpgradePanel),
                                     engine::Field("collectSpeedUpgradePanel", &UpgradesPopupView::_collectSpeedUpgradePanel),
                                     engine::Field("capacityUpgradePanel", &UpgradesPopupView::_capacityUpgradePanel),
                                     engine::Field("districtIncomeUpgradePanel", &UpgradesPopupView::_districtIncomeUpgradePanel)});
  }

  // Null when the panel was not set; the presenter then skips that row.
  UpgradePanelView* MoveSpeedUpgradePanel() const { return _moveSpeedUpgradePanel; }
  UpgradePanelView* CollectSpeedUpgradePanel() const { return _collectSpeedUpgradePanel; }
  UpgradePanelView* CapacityUpgradePanel() const { return _capacityUpgradePanel; }
  UpgradePanelView* DistrictIncomeUpgradePanel() const { return _districtIncomeUpgradePanel; }
  // Replaces all four at once, so a null argument clears that panel.
  void SetPanels(UpgradePanelView* moveSpeed, UpgradePanelView* collectSpeed, UpgradePanelView* capacity,
                 UpgradePanelView* districtIncome) {
    _moveSpeedUpgradePanel = moveSpeed;
    _collectSpeedUpgradePanel = collectSpeed;
    _capacityUpgradePanel = capacity;
    _districtIncomeUpgradePanel = districtIncome;
  }

 private:
  UpgradePanelView* _moveSpeedUpgradePanel = nullptr;
  UpgradePanelView* _collectSpeedUpgradePanel = nullptr;
  UpgradePanelView* _capacityUpgradePanel = nullptr;
  UpgradePanelView* _districtIncomeUpgradePanel = nullptr;
};

}  // namespace Screens::UpgradesPopup
