/*
 * Points the popup view's object references, inherited ones included, at their counterparts when
 * it is instantiated.
 */
#include "screens/settings_popup/settings_popup_view.h"

#include "engine/core/apply_field_table.h"
#include "engine/core/scene_reader.h"

namespace Screens::SettingsPopup {

void SettingsPopupView::RemapReferences(const engine::ObjectRemap& remap) { engine::RemapFields(remap, *this); }

}  // namespace Screens::SettingsPopup
