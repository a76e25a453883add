#pragma once

#include <glm/glm.hpp>

#include "engine/core/color.h"
#include "engine/tween/tween.h"

namespace engine::ui {

class CanvasGroup;
class Graphic;
class Image;
class RectTransform;

// Tweens of UI values. Each targets its component (Tweens::Kill(&image) stops the image's fades) and is
// linked to the component's object, so it ends when the object is destroyed.
class UiTweens {
 public:
  static Tween Fade(CanvasGroup& group, float alpha, float duration);
  // The graphic's colour alpha; red, green and blue stay.
  static Tween Fade(Graphic& graphic, float alpha, float duration);
  static Tween ColorTo(Graphic& graphic, Color color, float duration);
  static Tween Fill(Image& image, float amount, float duration);
  static Tween AnchorPos(RectTransform& rect, glm::vec2 position, float duration);
  static Tween AnchorPosX(RectTransform& rect, float x, float duration);
  static Tween AnchorPosY(RectTransform& rect, float y, float duration);
  static Tween SizeDelta(RectTransform& rect, glm::vec2 size, float duration);
};

}  // namespace engine::ui
