#pragma once

#include <string_view>

#include "engine/core/component.h"
#include "engine/core/field_table.h"
#include "engine/core/not_copied.h"
#include "engine/tween/tween.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/rect_transform.h"

namespace engine {
class SceneReader;
}

namespace Screens::Tutorial {

// A new player's first hint: a hand sliding from side to side over "drag to walk" near the bottom of the
// screen, until the first drag. It takes no presses, so the drag it asks for lands on the town.
class DragHintView final : public engine::ComponentOf<DragHintView> {
 public:
  static constexpr float SwipeDistance = 180.f;  // canvas units either side of the rest point
  static constexpr float SwipeDuration = 0.8f;   // one way
  static constexpr float FadeDuration = 0.25f;

  DragHintView() = default;
  DragHintView(const DragHintView& other)
      : engine::ComponentOf<DragHintView>(other), _group(other._group), _hand(other._hand) {}

  void Show();
  // Fades out; nothing when not shown.
  void Hide();
  bool IsShown() const { return _shown; }

  void Awake() override;
  void OnDestroy() override;
  void RemapReferences(const engine::ObjectRemap& remap) override;
  // The scene fields: read from scene files, remapped by Instantiate ("hand" is the hand's rect transform).
  static constexpr auto Fields() {
    return std::tuple{engine::Field("group", &DragHintView::_group),
                      engine::Field("hand", &DragHintView::_hand)};
  }
  void SetParts(engine::ui::CanvasGroup* group, engine::ui::RectTransform* hand) {
    _group = group;
    _hand = hand;
  }

 private:
  engine::ui::CanvasGroup* _group = nullptr;
  engine::ui::RectTransform* _hand = nullptr;
  engine::NotCopied<engine::Tween> _swipe;
  engine::NotCopied<engine::Tween> _fade;
  float _handRestX = 0.f;
  bool _shown = false;
};

}  // namespace Screens::Tutorial
