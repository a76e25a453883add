/*
 * Makes tweens for UI components. Each method hands the tween library a getter, a setter, an end
 * value and a duration, then passes the result through Owned. The lambdas capture the component by
 * reference, so they must not run once it is gone.
 */
#include "engine/ui/ui_tweens.h"

#include "engine/core/game_object.h"
#include "engine/tween/tweens.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/graphic.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"

namespace engine::ui {

namespace {
// Sets the component as the target and links the tween to its game object. A new tween method here
// should go through this as well, because its lambdas will refer to the component in the same way.
Tween Owned(Tween tween, Component& component) {
  return tween.SetTarget(&component).SetLink(component.GetGameObject());
}
}  // namespace

Tween UiTweens::Fade(CanvasGroup& group, float alpha, float duration) {
  return Owned(Tweens::To<float>([&group] { return group.Alpha(); }, [&group](float value) { group.SetAlpha(value); },
                                 alpha, duration),
               group);
}

Tween UiTweens::Fade(Graphic& graphic, float alpha, float duration) {
  return Owned(Tweens::To<float>([&graphic] { return graphic.Alpha(); },
                                 [&graphic](float value) { graphic.SetAlpha(value); }, alpha, duration),
               graphic);
}

// Drives the whole colour, alpha included, so it competes with a Fade running on the same graphic.
Tween UiTweens::ColorTo(Graphic& graphic, Color color, float duration) {
  return Owned(Tweens::To<Color>([&graphic] { return graphic.GetColor(); },
                                 [&graphic](Color value) { graphic.SetColor(value); }, color, duration),
               graphic);
}

Tween UiTweens::Fill(Image& image, float amount, float duration) {
  return Owned(Tweens::To<float>([&image] { return image.FillAmount(); },
                                 [&image](float value) { image.SetFillAmount(value); }, amount, duration),
               image);
}

// Writes both axes at every step, so it overrides a single-axis tween running on the same element.
Tween UiTweens::AnchorPos(RectTransform& rect, glm::vec2 position, float duration) {
  return Owned(Tweens::To<glm::vec2>([&rect] { return rect.AnchoredPosition(); },
                                     [&rect](glm::vec2 value) { rect.SetAnchoredPosition(value); }, position,
                                     duration),
               rect);
}

Tween UiTweens::AnchorPosX(RectTransform& rect, float x, float duration) {
  return Owned(Tweens::To<float>([&rect] { return rect.AnchoredPosition().x; },
                                 [&rect](float value) {
                                   // Reads y at the moment of writing. If another tween has moved
                                   // y from 0 to 30, this writes 30 back; a y captured at the
                                   // start would undo that movement.
                                   rect.SetAnchoredPosition({value, rect.AnchoredPosition().y});
                                 },
                                 x, duration),
               rect);
}

Tween UiTweens::AnchorPosY(RectTransform& rect, float y, float duration) {
  return Owned(Tweens::To<float>([&rect] { return rect.AnchoredPosition().y; },
                                 [&rect](float value) {
                                   // Mirrors AnchorPosX: the current x is kept, so the two can run
                                   // together.
                                   rect.SetAnchoredPosition({rect.AnchoredPosition().x, value});
                                 },
                                 y, duration),
               rect);
}

// Both axes are driven, so to change only the width, pass the present y as the target's y.
Tween UiTweens::SizeDelta(RectTransform& rect, glm::vec2 size, float duration) {
  return Owned(Tweens::To<glm::vec2>([&rect] { return rect.SizeDelta(); },
                                     [&rect](glm::vec2 value) { rect.SetSizeDelta(value); }, size, duration),
               rect);
}

}  // namespace engine::ui
