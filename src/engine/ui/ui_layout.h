#pragma once

#include <cstddef>
#include <vector>

#include <glm/glm.hpp>

#include "engine/ui/draw_list.h"
#include "engine/ui/rect.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/safe_area.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace engine::ui {

class Canvas;

// One pass over every canvas's tree: brings each element's position in line with its parent, works out
// its rectangle on the screen, the alpha and switches its canvas groups hand down and the clipping of
// masks, and lists what to draw and what can be pressed, in draw order. Reuses its lists, so a pass over
// an unchanged tree allocates nothing.
class UiLayout {
 public:
  struct Hit {
    RectTransform* element;
    Rect screenRect;
    Rect clipRect;
    bool clipped;
  };

  // In pixels; SafeArea elements keep clear of them from the next Build on.
  void SetSafeAreaInsets(const ScreenInsets& insets) { _insets = insets; }
  const ScreenInsets& SafeAreaInsets() const { return _insets; }

  // The draw list is filled when given.
  void Build(glm::vec2 screenSize, DrawList* drawList);
  // The topmost element with a raycast-target graphic under the point that nothing above keeps from
  // being pressed; nullptr when there is none. Under a dim (CanvasGroup::DimsBeneath) over the point, only
  // an element pressed under dims counts. As of the last Build.
  GameObject* Raycast(glm::vec2 screenPosition) const;
  const std::vector<Hit>& Hits() const { return _hits; }

 private:
  struct Inherited {
    glm::vec2 offset;
    glm::vec2 scale;
    Rect clipRect;
    bool clipped;
    float alpha;
    bool blocksRaycasts;
  };

  // A dim over the elements laid out before it: hits below `hitsBeneath`.
  struct Dim {
    Rect screenRect;
    Rect clipRect;
    bool clipped;
    std::size_t hitsBeneath;
  };

  bool IsDimmed(std::size_t hitIndex, glm::vec2 screenPosition) const;

  void Visit(RectTransform& element, const Rect& parentRect, const Transform* parent, const Inherited& above);
  // Draws, lists and descends into an element placed at `here` with rectangle `local`.
  void Place(RectTransform& element, const RectTransform::Siblings& siblings, const Rect& local, Inherited here);

  std::vector<Canvas*> _canvases;
  std::vector<Hit> _hits;
  std::vector<Dim> _dims;
  DrawList* _drawList = nullptr;
  ScreenInsets _insets;
  // The current canvas's insets in its own units.
  ScreenInsets _canvasInsets;
};

}  // namespace engine::ui
