#pragma once

#include <string_view>

namespace engine {

// The desktop backend has no picture files: a sprite is drawn as a flat shape in the image's colour,
// chosen by words in its name (case does not matter):
//   "circle", "knob", "dot", "coin", "token"  a filled circle (ellipse in a non-square rect);
//   "ring"                                     a circle outline;
//   "pill", "capsule"                          a rectangle with fully rounded ends;
//   "arrow"                                    a triangle pointing up;
//   "round" ("RoundedRect")                    a rectangle with softly rounded corners;
//   "square", "rect", "panel-sharp"            a plain rectangle;
//   anything else ("UISprite", "button", ...)  a rectangle with softly rounded corners.
enum class SpriteShape { Rectangle, RoundedRectangle, Pill, Circle, Ring, Arrow };

SpriteShape SpriteShapeFor(std::string_view spriteName);

}  // namespace engine
