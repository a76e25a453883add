/*
 * Chooses a flat shape from words found in a sprite's name. The tests run from top to bottom and
 * the first match wins, so their order is part of the rule.
 */
#include "engine/backends/window/sprite_shapes.h"

#include <algorithm>
#include <cctype>
#include <initializer_list>

namespace engine {

namespace {

// Finds the word anywhere in the name, also inside a longer one. The casts are needed because
// tolower is undefined for negative char values.
bool ContainsWord(std::string_view name, std::string_view word) {
  if (word.size() > name.size()) return false;
  auto equalFolded = [](char a, char b) {
    return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
  };
  return std::search(name.begin(), name.end(), word.begin(), word.end(), equalFolded) != name.end();
}

bool ContainsAny(std::string_view name, std::initializer_list<std::string_view> words) {
  return std::any_of(words.begin(), words.end(), [name](std::string_view word) { return ContainsWord(name, word); });
}

}  // namespace

SpriteShape SpriteShapeFor(std::string_view spriteName) {
  if (spriteName.empty()) return SpriteShape::Rectangle;
  if (ContainsAny(spriteName, {"ring"})) return SpriteShape::Ring;
  if (ContainsAny(spriteName, {"circle", "knob", "dot", "coin", "token"})) return SpriteShape::Circle;
  if (ContainsAny(spriteName, {"pill", "capsule"})) return SpriteShape::Pill;
  if (ContainsAny(spriteName, {"arrow"})) return SpriteShape::Arrow;
  // Must stay ahead of the "rect" test: "RoundedRect" holds both words and would otherwise get
  // sharp corners.
  if (ContainsAny(spriteName, {"round"})) return SpriteShape::RoundedRectangle;
  if (ContainsAny(spriteName, {"square", "rect", "panel-sharp"})) return SpriteShape::Rectangle;
  return SpriteShape::RoundedRectangle;
}

}  // namespace engine
