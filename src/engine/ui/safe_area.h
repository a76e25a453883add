#pragma once

#include "engine/core/component.h"

namespace engine::ui {

class RectTransform;

// The parts of the screen a device keeps for itself (a notch, rounded corners, a home bar), in pixels
// from each edge. The platform tells the UI system; a window on a desktop has none.
struct ScreenInsets {
  float left = 0.f;
  float top = 0.f;
  float right = 0.f;
  float bottom = 0.f;

  bool operator==(const ScreenInsets&) const = default;
};

// Keeps its element over the part of its canvas the screen's insets leave free, less a margin on every
// side: put it on a full-screen element whose children are the HUD, and anchors to its edges stay clear
// of the notch and the screen's border. The layout applies it on every pass, before the element's own
// rectangle is worked out, so a new window size or new insets take effect at once.
class SafeArea final : public ComponentOf<SafeArea> {
 public:
  // Canvas units.
  float Margin() const { return _margin; }
  void SetMargin(float margin) { _margin = margin < 0.f ? 0.f : margin; }

  // `insets` already in the canvas's units.
  void Fit(RectTransform& element, const ScreenInsets& insets) const;

 private:
  float _margin = 0.f;
};

}  // namespace engine::ui
