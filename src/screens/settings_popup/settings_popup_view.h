/*
 * Gives the settings popup its screen identity and access to its two switch rows. The rows come
 * from the scene fields or from SetPanels, and the view holds plain pointers to them without
 * owning them.
 */
#pragma once

#include <string_view>

#include "engine/core/field_table.h"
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
  // The scene fields: read from scene files, remapped by Instantiate.
  static constexpr auto Fields() {
    // The base view's fields must be joined in, because this table hides the inherited one and
    // RemapFields works from it; without them the base references would not be remapped.
    return std::tuple_cat(ProtoScreenView::Fields(),
                          std::tuple{engine::Field("soundPanelView", &SettingsPopupView::_soundPanelView),
                                     engine::Field("vibrationPanelView", &SettingsPopupView::_vibrationPanelView)});
  }

  SettingsPanelView* SoundPanelView() const { return _soundPanelView; }
  SettingsPanelView* VibrationPanelView() const { return _vibrationPanelView; }
  void SetPanels(SettingsPanelView* soundPanelView, SettingsPanelView* vibrationPanelView) {
    _soundPanelView = soundPanelView;
    _vibrationPanelView = vibrationPanelView;
  }

 private:
  // Null until a scene file or SetPanels supplies the row.
  SettingsPanelView* _soundPanelView = nullptr;
  SettingsPanelView* _vibrationPanelView = nullptr;
};

}  // namespace Screens::SettingsPopup
