#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/backends/window/icon_atlas.h"
#include "engine/ui/draw_list.h"

struct ImDrawList;

namespace engine {

class ImGuiLayer;
class SpriteSheet;

// Paints the UI tree's draw list over the scene with Dear ImGui: rectangles as flat colour, sprites as
// their pictures from the sprite sheet tinted by the image's colour, filled images by their fill (bars
// and pies), texts in the game's fonts aligned in their rectangles line by line (drawn smaller where they
// would run past their rectangle's width), each clipped by its mask. A
// sprite without a picture is drawn as the flat shape of sprite_shapes.h and logged once. The list's
// rectangles are screen pixels with y up; ImGui's are y down.
class UiDrawListRenderer {
 public:
  // `sheet` may be null (no pictures: every sprite is a flat shape); it must outlive the renderer.
  UiDrawListRenderer(ImGuiLayer& layer, const SpriteSheet* sheet) : _layer(layer), _sheet(sheet) {}

  // For a sheet that is still to be made: until SetSheet, an image with a sprite is left out of the
  // frame, neither a flat shape nor reported missing (it is only late).
  void AwaitSheet() { _sheetAwaited = true; }
  // The sheet from now on (null: none after all); it must outlive the renderer.
  void SetSheet(const SpriteSheet* sheet) {
    _sheet = sheet;
    _sheetAwaited = false;
  }

  void Draw(const ui::DrawList& list, float screenHeight);

 private:
  void DrawImage(ImDrawList& drawList, const ui::DrawCommand& command, float screenHeight);
  void DrawPicture(ImDrawList& drawList, const ui::DrawCommand& command, const IconAtlas::Picture& picture,
                   float screenHeight);
  void DrawText(ImDrawList& drawList, const ui::DrawCommand& command, float screenHeight);
  const IconAtlas::Picture* FindPicture(std::string_view sprite);

  ImGuiLayer& _layer;
  const SpriteSheet* _sheet;
  bool _sheetAwaited = false;
  std::vector<std::string> _missingReported;  // sorted; grows once per missing name
};

}  // namespace engine
