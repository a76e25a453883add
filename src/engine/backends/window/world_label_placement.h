#pragma once

#include <span>

#include <glm/glm.hpp>

namespace engine {

// Where a world label lands on the screen and how large: the point projected like any vertex of the
// town, its letters sized as an upright object of the label's height at that distance would be.
struct LabelPlacement {
  bool visible = false;
  glm::vec2 center{0.f};       // drawable pixels, origin top-left
  float capHeightPixels = 0.f;
  float depth = 0.f;           // distance along the view, for drawing far labels first
};

// `projectionYScale` is the projection's [1][1] (1 / tan(half the vertical field of view)). A label
// behind the camera, or whose point is well off the screen, is not visible.
LabelPlacement PlaceLabel(const glm::mat4& viewProjection, float projectionYScale, glm::vec2 viewport,
                          glm::vec3 position, float height);

// A label's text as drawn: its centre and half its extent, in drawable pixels.
struct LabelBox {
  glm::vec2 center{0.f};
  glm::vec2 halfSize{0.f};
};

// Labels whose texts would run into each other on the screen are moved apart up or down the screen, at
// least `gap` pixels between them: the earlier a box is in `boxes`, the more it keeps its place (give the
// nearest first). Two labels of neighbouring areas seen from afar, or any layout the town's plan did not
// foresee, stay readable this way. Quadratic in the count, for the few dozen labels of a town.
void SeparateLabels(std::span<LabelBox> boxes, float gap);

}  // namespace engine
