#pragma once

#include <string_view>

#include "screens/navigation/screen_view.h"
#include "screens/settings_popup/settings_panel_view.h"

namespace engine {
class SceneReader;
}

namespace Screens::SettingsPopup {

// The popup with the sounds and vibrations switches.
class SettingsPopupView final : public ScreenView<SettingsPopupView> {
 public:
  static constexpr std::string_view ScreenName = "SettingsPopupView";

  void RemapReferences(const engine::ObjectRemap& remap) override;
  // Scene-file fields: the base's, then "soundPanelView" and "vibrationPanelView" (references to the
  // objects holding the panels).
  void ReadFields(const engine::SceneReader& reader);

  SettingsPanelView* SoundPanelView() const { return _soundPanelView; }
  SettingsPanelView* VibrationPanelView() const { return _vibrationPanelView; }
  void SetPanels(SettingsPanelView* soundPanelView, SettingsPanelView* vibrationPanelView) {
    _soundPanelView = soundPanelView;
    _vibrationPanelView = vibrationPanelView;
  }

 private:
  SettingsPanelView* _soundPanelView = nullptr;
  SettingsPanelView* _vibrationPanelView = nullptr;
};

}  // namespace Screens::SettingsPopup
