#pragma once

#include <string>
#include <string_view>

#include "engine/core/component.h"
#include "engine/core/field_table.h"
#include "engine/core/not_copied.h"
#include "engine/reactive/observable.h"
#include "engine/reactive/subject.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

namespace engine {
class SceneReader;
}

namespace Screens::SettingsPopup {

// One on/off row of the settings popup: a state text and a switch button whose label and background
// follow the state.
class SettingsPanelView final : public engine::ComponentOf<SettingsPanelView> {
 public:
  static constexpr std::string_view OnKey = "^On";
  static constexpr std::string_view OffKey = "^Off";
  static constexpr int ButtonThrottleMillis = 200;

  // Connects the button (a click, then 200 ms in which further clicks are ignored) and takes its image.
  void Awake() override;
  void RemapReferences(const engine::ObjectRemap& remap) override;
  // The scene fields: read from scene files, remapped by Instantiate (the backgrounds are sprite names).
  static constexpr auto Fields() {
    return std::tuple{engine::Field("statusText", &SettingsPanelView::_statusText),
                      engine::Field("button", &SettingsPanelView::_button),
                      engine::Field("buttonText", &SettingsPanelView::_buttonText),
                      engine::Field("onButtonBg", &SettingsPanelView::_onButtonBg),
                      engine::Field("offButtonBg", &SettingsPanelView::_offButtonBg)};
  }

  // The localised "^On" / "^Off" text on the label and the state text, the state text's colour, and
  // the button's background.
  void ChangeSettingStatus(bool isOn);

  engine::Observable<> ClickedButton() const { return _clickedButton->AsObservable(); }

  engine::ui::Text* StatusText() const { return _statusText; }
  engine::ui::Button* GetButton() const { return _button; }
  engine::ui::Text* ButtonText() const { return _buttonText; }
  engine::ui::Image* ButtonImage() const { return _buttonImage; }
  const std::string& OnButtonBg() const { return _onButtonBg; }
  const std::string& OffButtonBg() const { return _offButtonBg; }

  // Lets a test or a tool set what a scene file would, before the panel wakes.
  void SetParts(engine::ui::Text* statusText, engine::ui::Button* button, engine::ui::Text* buttonText, std::string onButtonBg,
                std::string offButtonBg);

 private:
  engine::ui::Text* _statusText = nullptr;
  engine::ui::Button* _button = nullptr;
  engine::ui::Text* _buttonText = nullptr;
  std::string _onButtonBg;
  std::string _offButtonBg;
  engine::ui::Image* _buttonImage = nullptr;
  engine::NotCopied<engine::Subject<>> _clickedButton;
};

}  // namespace Screens::SettingsPopup
