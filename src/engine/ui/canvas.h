#pragma once

#include <vector>

#include <glm/glm.hpp>

#include "engine/core/component.h"
#include "engine/ui/rect.h"

namespace engine::ui {

// How a canvas scales its reference layout to the window.
enum class CanvasScaleMode {
  // Between matching the width (0) and matching the height (1), averaged in log space: with 0.5 a
  // window twice as wide but equally high scales by sqrt(2).
  MatchWidthOrHeight,
  // The whole reference rectangle always fits: scale = min(width ratio, height ratio).
  Expand,
  // The reference rectangle always fills: scale = max(width ratio, height ratio).
  Shrink,
};

// The root of a UI tree, laid out over the whole window. The layout is designed in canvas units on the
// reference resolution (portrait 1080 x 1920) and scaled to the window by the scale mode; the canvas's
// size in canvas units is the window size divided by the scale factor, so anchors to the edges follow
// the window. Sorting order decides which canvas draws above (and is hit before) the others.
//
// The canvas keeps its own Transform at the window centre with the scale factor as scale, so the world
// position of any element below it is its position in screen pixels (origin bottom-left, y up).
// Put canvases at the root of the scene (or under untransformed objects).
//
// Defaults: reference 1080 x 1920, MatchWidthOrHeight with match 0.5 (a phone layout stays whole on
// taller or wider phones, and a desktop window keeps it readable).
class Canvas final : public ComponentOf<Canvas> {
 public:
  static constexpr glm::vec2 DefaultReferenceResolution{1080.f, 1920.f};
  static constexpr float DefaultMatch = 0.5f;

  glm::vec2 ReferenceResolution() const { return _referenceResolution; }
  void SetReferenceResolution(glm::vec2 resolution);
  CanvasScaleMode ScaleMode() const { return _scaleMode; }
  void SetScaleMode(CanvasScaleMode mode);
  float MatchWidthOrHeight() const { return _match; }
  void SetMatchWidthOrHeight(float match);
  int SortingOrder() const { return _sortingOrder; }
  void SetSortingOrder(int order) { _sortingOrder = order; }

  // For the window size the UI system knows (the reference resolution without one).
  float ScaleFactor() const;
  static float ScaleFactorFor(glm::vec2 screenSize, glm::vec2 referenceResolution, CanvasScaleMode mode,
                              float match);
  // The canvas's rectangle in canvas units, centred on its pivot.
  Rect CanvasRect() const;
  glm::vec2 ScreenSize() const;

  // Puts the canvas's transform where the window says; the layout does this every frame.
  void ApplyScreen(glm::vec2 screenSize);

  // Enabled canvases on active objects, in the order they were enabled.
  static const std::vector<Canvas*>& All();

  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  void Relayout();

  glm::vec2 _referenceResolution = DefaultReferenceResolution;
  CanvasScaleMode _scaleMode = CanvasScaleMode::MatchWidthOrHeight;
  float _match = DefaultMatch;
  int _sortingOrder = 0;
};

}  // namespace engine::ui
