#pragma once

#include <string_view>

#include "engine/ui/draw_list.h"

struct ImDrawList;

namespace engine {

class ImGuiLayer;

// Paints the UI tree's draw list over the scene with Dear ImGui: rectangles as flat colour, sprites as
// the shapes of sprite_shapes.h, filled images by their fill (bars and pies), texts in DejaVu Sans
// aligned in their rectangles line by line, each clipped by its mask. The list's rectangles are screen
// pixels with y up; ImGui's are y down.
class UiDrawListRenderer {
 public:
  explicit UiDrawListRenderer(ImGuiLayer& layer) : _layer(layer) {}

  void Draw(const ui::DrawList& list, float screenHeight);

 private:
  void DrawImage(ImDrawList& drawList, const ui::DrawCommand& command, float screenHeight);
  void DrawText(ImDrawList& drawList, const ui::DrawCommand& command, float screenHeight);

  ImGuiLayer& _layer;
};

}  // namespace engine
