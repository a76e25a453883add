#pragma once

#include <string_view>

#include "engine/core/component.h"
#include "engine/core/field_table.h"
#include "engine/core/not_copied.h"
#include "engine/tween/sequence.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/text.h"

namespace engine {
class SceneReader;
}

namespace Screens::MainScreen {

// The toast that welcomes a player back after the offline bonus: what the buildings made while they were
// away, for a few seconds under the counters. It never takes a press, so the town plays on under it.
class WelcomeBackToastView final : public engine::ComponentOf<WelcomeBackToastView> {
 public:
  static constexpr float FadeInDuration = 0.3f;
  static constexpr float HoldDuration = 3.5f;
  static constexpr float FadeOutDuration = 0.5f;
  // "Welcome back! ..." with the number of tokens as its parameter {0}.
  static constexpr std::string_view TextKey = "^WelcomeBack";

  WelcomeBackToastView() = default;
  WelcomeBackToastView(const WelcomeBackToastView& other)
      : engine::ComponentOf<WelcomeBackToastView>(other), _group(other._group), _text(other._text) {}

  void Show(int tokensMade);
  bool IsShowing() const { return _showing; }

  void Awake() override;
  void OnDestroy() override;
  void RemapReferences(const engine::ObjectRemap& remap) override;
  // The scene fields: read from scene files, remapped by Instantiate.
  static constexpr auto Fields() {
    return std::tuple{engine::Field("group", &WelcomeBackToastView::_group),
                      engine::Field("text", &WelcomeBackToastView::_text)};
  }
  void SetParts(engine::ui::CanvasGroup* group, engine::ui::Text* text) {
    _group = group;
    _text = text;
  }

 private:
  engine::ui::CanvasGroup* _group = nullptr;
  engine::ui::Text* _text = nullptr;
  engine::NotCopied<engine::Sequence> _sequence;
  bool _showing = false;
};

}  // namespace Screens::MainScreen
