/*
 * Adds the two panel references to what the base screen view reads and remaps. Both methods call
 * ProtoScreenView first, because the base's own fields would otherwise be left out.
 */
#include "screens/settings_popup/settings_popup_view.h"

#include "engine/core/object_remap.h"
#include "engine/core/scene_reader.h"

namespace Screens::SettingsPopup {

void SettingsPopupView::RemapReferences(const engine::ObjectRemap& remap) {
  ProtoScreenView::RemapReferences(remap);
  remap.Remap(_soundPanelView);
  remap.Remap(_vibrationPanelView);
}

void SettingsPopupView::ReadFields(const engine::SceneReader& reader) {
  ProtoScreenView::ReadFields(reader);
  reader.GetComponent("soundPanelView", _soundPanelView);
  reader.GetComponent("vibrationPanelView", _vibrationPanelView);
}

}  // namespace Screens::SettingsPopup
