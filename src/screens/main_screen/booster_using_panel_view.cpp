/*
 * Passes presses of one scene-assigned button through a throttle into a subject that other code
 * subscribes to.
 */
#include "screens/main_screen/booster_using_panel_view.h"

#include "engine/core/object_remap.h"
#include "engine/core/scene_reader.h"
#include "utils/ui_extensions.h"

namespace Screens::MainScreen {

void BoosterUsingPanelView::Awake() {
  // The button must be set before this runs; without one, no press is ever reported.
  if (_useButton == nullptr) return;
  Utils::Extensions::ActionWithThrottle(*_useButton, [this] { _useButtonClicked->OnNext(); }, ButtonThrottleMillis);
}

void BoosterUsingPanelView::RemapReferences(const engine::ObjectRemap& remap) { remap.Remap(_useButton); }

void BoosterUsingPanelView::ReadFields(const engine::SceneReader& reader) { reader.GetComponent("useButton", _useButton); }

}  // namespace Screens::MainScreen
