#pragma once

#include "engine/core/component.h"
#include "engine/core/field_table.h"
#include "engine/core/not_copied.h"
#include "engine/reactive/observable.h"
#include "engine/reactive/subject.h"
#include "engine/ui/button.h"

namespace engine {
class SceneReader;
}

namespace Screens::MainScreen {

// The panel shown while the character stands on a double-tokens booster pickup: one button that takes
// the booster.
class BoosterUsingPanelView final : public engine::ComponentOf<BoosterUsingPanelView> {
 public:
  static constexpr int ButtonThrottleMillis = 200;

  void Awake() override;
  void RemapReferences(const engine::ObjectRemap& remap) override;
  // The scene fields: read from scene files, remapped by Instantiate.
  static constexpr auto Fields() {
    return std::tuple{engine::Field("useButton", &BoosterUsingPanelView::_useButton)};
  }

  engine::ui::Button* UseButton() const { return _useButton; }
  void SetUseButton(engine::ui::Button* button) { _useButton = button; }

  engine::Observable<> UseButtonClicked() const { return _useButtonClicked->AsObservable(); }

 private:
  engine::ui::Button* _useButton = nullptr;
  engine::NotCopied<engine::Subject<>> _useButtonClicked;
};

}  // namespace Screens::MainScreen
