/*
 * Turns presses of the panel's button into the UseButtonClicked stream, throttled. The button must
 * be set before Awake, which wires it once; without one the stream stays silent.
 */
#include "screens/main_screen/booster_using_panel_view.h"

#include "engine/core/apply_field_table.h"
#include "engine/core/scene_reader.h"
#include "utils/ui_extensions.h"

namespace Screens::MainScreen {

void BoosterUsingPanelView::Awake() {
  if (_useButton == nullptr) return;
  Utils::Extensions::ActionWithThrottle(*_useButton, [this] { _useButtonClicked->OnNext(); }, ButtonThrottleMillis);
}

void BoosterUsingPanelView::RemapReferences(const engine::ObjectRemap& remap) { engine::RemapFields(remap, *this); }

}  // namespace Screens::MainScreen
