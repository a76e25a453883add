/*
 * Works out which part of a bar-filled image is painted, by moving one edge of its rectangle and
 * leaving the opposite edge fixed.
 */
#include "engine/ui/draw_list.h"

namespace engine::ui {

Rect DrawCommand::FilledRect() const {
  if (kind != DrawKind::Image || imageType != ImageType::Filled || fillMethod == FillMethod::Radial360) return rect;
  Rect filled = rect;
  if (fillMethod == FillMethod::Horizontal) {
    const float width = rect.Width() * fillAmount;
    if (fillOrigin == 1) {
      // A rect from x 100 to 300 at fill 0.25 keeps 250 to 300.
      filled.min.x = rect.max.x - width;
    } else {
      filled.max.x = rect.min.x + width;
    }
  } else {
    const float height = rect.Height() * fillAmount;
    if (fillOrigin == 1) {
      filled.min.y = rect.max.y - height;
    } else {
      filled.max.y = rect.min.y + height;
    }
  }
  return filled;
}

}  // namespace engine::ui
