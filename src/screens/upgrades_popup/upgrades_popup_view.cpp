/*
 * Has the engine remap the listed scene fields, so an instantiated popup refers to its own panels.
 */
#include "screens/upgrades_popup/upgrades_popup_view.h"

#include "engine/core/apply_field_table.h"
#include "engine/core/scene_reader.h"

namespace Screens::UpgradesPopup {

void UpgradesPopupView::RemapReferences(const engine::ObjectRemap& remap) { engine::RemapFields(remap, *this); }

}  // namespace Screens::UpgradesPopup
