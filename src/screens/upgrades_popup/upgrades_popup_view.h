#pragma once

#include <string_view>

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
  // Scene-file fields: the base's, then "moveSpeedUpgradePanel", "collectSpeedUpgradePanel",
  // "capacityUpgradePanel", "districtIncomeUpgradePanel" (references to the objects holding the panels).
  void ReadFields(const engine::SceneReader& reader);

  UpgradePanelView* MoveSpeedUpgradePanel() const { return _moveSpeedUpgradePanel; }
  UpgradePanelView* CollectSpeedUpgradePanel() const { return _collectSpeedUpgradePanel; }
  UpgradePanelView* CapacityUpgradePanel() const { return _capacityUpgradePanel; }
  UpgradePanelView* DistrictIncomeUpgradePanel() const { return _districtIncomeUpgradePanel; }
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
