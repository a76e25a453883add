#pragma once

#include <string>
#include <string_view>

#include "engine/core/color.h"
#include "engine/core/component.h"
#include "engine/render/render_component.h"

namespace engine {

// A line of text anchored to a scene object (a purchase price over an area, a production rate over a
// building): drawn at the object's world position, always facing the camera, under the UI. Its size is a
// height in world units, so it shrinks with distance as the town around it does.
class WorldLabel final : public ComponentOf<WorldLabel, RenderComponent> {
 public:
  const std::string& Text() const { return _text; }
  // Keeps the string's storage: changing a counter every frame allocates nothing once it has been long.
  void SetText(std::string_view text) { _text.assign(text); }
  Color GetColor() const { return _color; }
  void SetColor(Color color) { _color = color; }
  // The height of a capital letter, in world units.
  float Height() const { return _height; }
  void SetHeight(float height) { _height = height; }
  // A dark outline keeps the text readable over bright ground.
  bool Outline() const { return _outline; }
  void SetOutline(bool outline) { _outline = outline; }

 private:
  void AddTo(RenderWorld& world) override;
  void RemoveFrom(RenderWorld& world) override;

  std::string _text;
  Color _color{1.f, 1.f, 1.f, 1.f};
  float _height = 0.5f;
  bool _outline = true;
};

}  // namespace engine
