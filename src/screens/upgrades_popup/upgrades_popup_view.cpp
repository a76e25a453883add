/*
 * Reads the popup's four panel references from scene fields and later hands the same four pointers
 * to the object remap. Both methods run the base class's part first, and a panel added to one of
 * them needs its line in the other too.
 */
#include "screens/upgrades_popup/upgrades_popup_view.h"

#include "engine/core/object_remap.h"
#include "engine/core/scene_reader.h"

namespace Screens::UpgradesPopup {

void UpgradesPopupView::RemapReferences(const engine::ObjectRemap& remap) {
  ProtoScreenView::RemapReferences(remap);
  remap.Remap(_moveSpeedUpgradePanel);
  remap.Remap(_collectSpeedUpgradePanel);
  remap.Remap(_capacityUpgradePanel);
  remap.Remap(_districtIncomeUpgradePanel);
}

void UpgradesPopupView::ReadFields(const engine::SceneReader& reader) {
  ProtoScreenView::ReadFields(reader);
  reader.GetComponent("moveSpeedUpgradePanel", _moveSpeedUpgradePanel);
  reader.GetComponent("collectSpeedUpgradePanel", _collectSpeedUpgradePanel);
  reader.GetComponent("capacityUpgradePanel", _capacityUpgradePanel);
  reader.GetComponent("districtIncomeUpgradePanel", _districtIncomeUpgradePanel);
}

}  // namespace Screens::UpgradesPopup
