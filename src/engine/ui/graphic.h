#pragma once

#include "engine/core/color.h"
#include "engine/core/component.h"

namespace engine::ui {

// Something a canvas draws on its object's rectangle: the base of Image and Text. A graphic that is a
// raycast target catches pointer presses on its rectangle (and so hides what lies beneath from them),
// even when it is fully transparent.
class Graphic : public Component {
 public:
  Color GetColor() const { return _color; }
  void SetColor(Color color) { _color = color; }
  float Alpha() const { return _color.a; }
  // Keeps red, green and blue.
  void SetAlpha(float alpha) { _color.a = alpha; }

  bool RaycastTarget() const { return _raycastTarget; }
  void SetRaycastTarget(bool raycastTarget) { _raycastTarget = raycastTarget; }

  void OnDestroy() override;

 protected:
  Graphic() = default;
  Graphic(const Graphic&) = default;

 private:
  Color _color{1.f, 1.f, 1.f, 1.f};
  bool _raycastTarget = true;
};

}  // namespace engine::ui
