/*
 * Shows one setting's state and reports presses on its switch. A click only emits through
 * _clickedButton; the row keeps no on/off state and changes its look when ChangeSettingStatus is
 * called.
 */
#include "screens/settings_popup/settings_panel_view.h"

#include <utility>

#include "engine/core/apply_field_table.h"
#include "engine/core/game_object.h"
#include "engine/core/scene_reader.h"
#include "utils/colors_helper.h"
#include "utils/ui_extensions.h"

namespace Screens::SettingsPopup {

void SettingsPanelView::SetParts(engine::ui::Text* statusText, engine::ui::Button* button, engine::ui::Text* buttonText,
                                 std::string onButtonBg, std::string offButtonBg) {
  _statusText = statusText;
  _button = button;
  _buttonText = buttonText;
  _onButtonBg = std::move(onButtonBg);
  _offButtonBg = std::move(offButtonBg);
}

void SettingsPanelView::Awake() {
  // A row without a button never emits clicks and has no image to switch, but its texts still
  // follow the state.
  if (_button == nullptr) return;
  _buttonImage = _button->GetGameObject().GetComponent<engine::ui::Image>();
  Utils::Extensions::ActionWithThrottle(*_button, [this] { _clickedButton->OnNext(); }, ButtonThrottleMillis);
}

void SettingsPanelView::RemapReferences(const engine::ObjectRemap& remap) {
  engine::RemapFields(remap, *this);
  // The cached image belongs to the button held before remapping; Awake fetches it again from the
  // remapped one.
  _buttonImage = nullptr;
}

void SettingsPanelView::ChangeSettingStatus(bool isOn) {
  const std::string text = Utils::Extensions::GetTranslation(isOn ? OnKey : OffKey);
  if (_buttonText != nullptr) _buttonText->SetText(text);
  if (_statusText != nullptr) {
    _statusText->SetText(text);
    _statusText->SetColor(isOn ? Helpers::ColorsHelper::OnTextColor : Helpers::ColorsHelper::OffTextColor);
  }
  if (_buttonImage != nullptr) _buttonImage->SetSprite(isOn ? _onButtonBg : _offButtonBg);
}

}  // namespace Screens::SettingsPopup
