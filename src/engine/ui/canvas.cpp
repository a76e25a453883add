/*
 * Keeps the enabled canvases in one shared list and fits each canvas's transform to the window. A
 * setting change runs the layout at once through Relayout, which leads to ApplyScreen, where the
 * scale factor is computed and written together with the window centre. CanvasRect derives the
 * size in canvas units from that same factor, so the rectangle and the transform agree for the
 * same screen size.
 */
#include "engine/ui/canvas.h"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/ui/sibling_cache.h"
#include "engine/ui/ui_system.h"

namespace engine::ui {

namespace {
std::vector<Canvas*>& Registry() {
  static std::vector<Canvas*> canvases;
  return canvases;
}
}  // namespace

const std::vector<Canvas*>& Canvas::All() { return Registry(); }

void Canvas::SetReferenceResolution(glm::vec2 resolution) {
  // Written as a negated test so that NaN, which fails every comparison, is refused along with
  // zero and negative sizes.
  if (!(resolution.x > 0.f && resolution.y > 0.f)) return;
  _referenceResolution = resolution;
  Relayout();
}

void Canvas::SetScaleMode(CanvasScaleMode mode) {
  _scaleMode = mode;
  Relayout();
}

void Canvas::SetMatchWidthOrHeight(float match) {
  _match = std::isfinite(match) ? std::clamp(match, 0.f, 1.f) : DefaultMatch;
  Relayout();
}

void Canvas::Relayout() {
  // World positions of the elements follow at once, as they do after a window change.
  if (UiSystem::HasCurrent()) {
    UiSystem::Current().Layout();
  } else {
    ApplyScreen(ScreenSize());
  }
}

float Canvas::ScaleFactorFor(glm::vec2 screenSize, glm::vec2 referenceResolution, CanvasScaleMode mode,
                             float match) {
  if (!(screenSize.x > 0.f && screenSize.y > 0.f && referenceResolution.x > 0.f && referenceResolution.y > 0.f)) {
    return 1.f;
  }
  const float widthRatio = screenSize.x / referenceResolution.x;
  const float heightRatio = screenSize.y / referenceResolution.y;
  switch (mode) {
    case CanvasScaleMode::MatchWidthOrHeight: {
      const float logWidth = std::log2(widthRatio);
      const float logHeight = std::log2(heightRatio);
      // Width ratio 2 and height ratio 0.5 have logs 1 and -1, so a match of 0.5 gives exp2(0) =
      // 1; a plain average would give 1.25.
      return std::exp2(logWidth + (logHeight - logWidth) * std::clamp(match, 0.f, 1.f));
    }
    case CanvasScaleMode::Expand:
      return std::min(widthRatio, heightRatio);
    case CanvasScaleMode::Shrink:
      return std::max(widthRatio, heightRatio);
  }
  return 1.f;
}

glm::vec2 Canvas::ScreenSize() const { return UiSystem::CurrentScreenSize(); }

float Canvas::ScaleFactor() const { return ScaleFactorFor(ScreenSize(), _referenceResolution, _scaleMode, _match); }

Rect Canvas::CanvasRect() const {
  // A 2160 x 1920 window with the 1080 x 1920 reference and Expand has factor min(2, 1) = 1, so
  // the rectangle runs from (-1080, -960) to (1080, 960).
  const glm::vec2 size = ScreenSize() / ScaleFactor();
  return Rect{-size * 0.5f, size * 0.5f};
}

void Canvas::ApplyScreen(glm::vec2 screenSize) {
  const float scale = ScaleFactorFor(screenSize, _referenceResolution, _scaleMode, _match);
  Transform& transform = GetTransform();
  const glm::vec3 position(screenSize * 0.5f, 0.f);
  const glm::vec3 scaling(scale, scale, 1.f);
  if (transform.LocalPosition() != position) transform.SetLocalPosition(position);
  if (transform.LocalScale() != scaling) transform.SetLocalScale(scaling);
}

void Canvas::OnEnable() {
  // The search keeps a canvas from being listed twice if it is enabled again while still
  // registered.
  if (std::find(Registry().begin(), Registry().end(), this) == Registry().end()) Registry().push_back(this);
  ApplyScreen(ScreenSize());
}

void Canvas::OnDisable() { std::erase(Registry(), this); }

void Canvas::OnDestroy() {
  // Erasing an absent entry does nothing, so this is harmless after OnDisable and leaves no
  // dangling pointer in the list without it.
  std::erase(Registry(), this);
  ForgetUiSibling(*this);
}

}  // namespace engine::ui
