/*
 * Fits an element to its parent less the screen insets and a margin, by stretching the anchors and
 * putting the rest into size delta and position.
 */
#include "engine/ui/safe_area.h"

#include "engine/ui/rect_transform.h"

namespace engine::ui {

void SafeArea::Fit(RectTransform& element, const ScreenInsets& insets) const {
  const glm::vec2 lowerLeft(insets.left + _margin, insets.bottom + _margin);
  const glm::vec2 upperRight(insets.right + _margin, insets.top + _margin);
  const glm::vec2 sizeDelta = -(lowerLeft + upperRight);
  // With a top inset of 40 and a margin of 10, the height shrinks by 60 and the centre moves down
  // by 20.
  const glm::vec2 position = 0.5f * (lowerLeft - upperRight);
  // Unchanged most frames: leave the element alone then, so nothing below it is moved again.
  if (element.AnchorMin() == glm::vec2(0.f) && element.AnchorMax() == glm::vec2(1.f) &&
      element.Pivot() == glm::vec2(0.5f) && element.SizeDelta() == sizeDelta &&
      element.AnchoredPosition() == position) {
    return;
  }
  element.SetAnchors(glm::vec2(0.f), glm::vec2(1.f));
  element.SetPivot(glm::vec2(0.5f));
  element.SetSizeDelta(sizeDelta);
  element.SetAnchoredPosition(position);
}

}  // namespace engine::ui
