/*
 * Turns the UI's draw commands into Dear ImGui draw calls, in list order, so later commands cover
 * earlier ones. Draw sets the mask and sends each command to DrawText or DrawImage. DrawImage
 * looks for a picture and hands it to DrawPicture, or else falls back to the flat shapes built by
 * FillShape and FillPie. Rectangles go through ToScreen before anything is drawn, and the helpers
 * below it work in y-down pixels. The list of names already reported as missing is the only state
 * the drawing itself changes.
 */
#include "engine/backends/window/ui_draw_list_renderer.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <numbers>

#include <imgui.h>

#include "engine/backends/window/imgui_layer.h"
#include "engine/backends/window/text_fit.h"
#include "engine/backends/window/sprite_shapes.h"
#include "engine/backends/window/sprite_sheet.h"
#include "engine/core/log.h"

namespace engine {

namespace {

constexpr float Pi = std::numbers::pi_v<float>;
// Corners of the default sprite, as a share of the shorter side.
constexpr float CornerShare = 0.18f;

// A channel that is NaN or infinite becomes 0 before the clamp, because lround has no defined
// result for it. The rest is clamped to 0..1 and rounded, so 0.5 gives 127.5 and then 128.
ImU32 ToImColor(const Color& color) {
  auto channel = [](float value) {
    return static_cast<int>(std::lround(std::clamp(std::isfinite(value) ? value : 0.f, 0.f, 1.f) * 255.f));
  };
  return IM_COL32(channel(color.r), channel(color.g), channel(color.b), channel(color.a));
}

// A rectangle in ImGui's pixels: `min` is the top-left corner and `max` the bottom-right.
struct ScreenBox {
  ImVec2 min;
  ImVec2 max;
  float Width() const { return max.x - min.x; }
  float Height() const { return max.y - min.y; }
  ImVec2 Center() const { return ImVec2(0.5f * (min.x + max.x), 0.5f * (min.y + max.y)); }
};

ScreenBox ToScreen(const ui::Rect& rect, float screenHeight) {
  const ui::Rect flipped = rect.FlippedY(screenHeight);
  return {ImVec2(flipped.min.x, flipped.min.y), ImVec2(flipped.max.x, flipped.max.y)};
}

// ImGui's angles grow clockwise on screen (y is down), from +x.
float StartAngle(int fillOrigin) {
  switch (fillOrigin) {
    case 1:  // right
      return 0.f;
    case 2:  // top
      // With y down, a negative angle points up the screen.
      return -0.5f * Pi;
    case 3:  // left
      return Pi;
    default:  // bottom
      return 0.5f * Pi;
  }
}

// Fills the part of the box's inner ellipse between two angles, with `from` below `to`. A sweep of
// a full turn, within a small tolerance for rounding, becomes a closed ellipse without the centre
// point.
void FillPie(ImDrawList& drawList, const ScreenBox& box, float from, float to, ImU32 color) {
  const ImVec2 center = box.Center();
  const float radiusX = 0.5f * box.Width();
  const float radiusY = 0.5f * box.Height();
  const float sweep = to - from;
  const bool whole = sweep >= 2.f * Pi - 1e-4f;
  // The rim gets about 48 steps per full turn, so a half turn takes about 24, and a thin slice
  // still gets 4.
  const int steps = std::max(4, static_cast<int>(std::ceil(48.f * sweep / (2.f * Pi))));
  // One path around the rim (and through the centre for a slice): ImGui fans its fill out from the
  // first point, which draws any slice that starts at the centre correctly, convex or not.
  if (!whole) drawList.PathLineTo(center);
  // On a whole ellipse the last step would land on the first point again, so it is left out. A
  // slice needs it, as its far edge runs from there back to the centre.
  const int last = whole ? steps - 1 : steps;
  for (int step = 0; step <= last; ++step) {
    const float angle = from + sweep * static_cast<float>(step) / static_cast<float>(steps);
    drawList.PathLineTo(ImVec2(center.x + radiusX * std::cos(angle), center.y + radiusY * std::sin(angle)));
  }
  drawList.PathFillConvex(color);
}

// Where a ray from the box's centre at `angle` leaves the box: a picture's pie covers the whole picture,
// corners included, not only the ellipse inside it.
ImVec2 OnBoxEdge(const ScreenBox& box, float angle) {
  const ImVec2 center = box.Center();
  const float halfWidth = 0.5f * box.Width();
  const float halfHeight = 0.5f * box.Height();
  const float dx = std::cos(angle);
  const float dy = std::sin(angle);
  // The ray meets a vertical side after `toSide` and a horizontal one after `toTopOrBottom`; the
  // nearer is where it leaves the box. In a 100 by 50 box at 45 degrees these are 70.7 and 35.4,
  // so the point lies 25 right of and 25 below the centre. A ray almost parallel to a side gets
  // FLT_MAX instead of a division by nearly zero.
  const float toSide = std::fabs(dx) > 1e-6f ? halfWidth / std::fabs(dx) : FLT_MAX;
  const float toTopOrBottom = std::fabs(dy) > 1e-6f ? halfHeight / std::fabs(dy) : FLT_MAX;
  const float reach = std::min(toSide, toTopOrBottom);
  return ImVec2(center.x + dx * reach, center.y + dy * reach);
}

// A slice of a picture from angle `from` to `to`: a fan from the centre with the picture's texture
// coordinates. The corners of the box are added where the sweep passes them, so straight edges stay
// straight.
void FillPicturePie(ImDrawList& drawList, const ScreenBox& box, const IconAtlas::Picture& picture,
                    ImTextureID texture, float from, float to, ImU32 color) {
  constexpr int Steps = 48;
  // Room for the 49 even steps, both ends included, and up to eight corner angles.
  constexpr int MaxPoints = Steps + 1 + 8;
  float angles[MaxPoints];
  int count = 0;
  const float sweep = to - from;
  for (int step = 0; step <= Steps; ++step) angles[count++] = from + sweep * static_cast<float>(step) / Steps;
  // The angle from the centre to the bottom-right corner; the other three follow by symmetry. A
  // square gives 45, 135, 225 and 315 degrees.
  const float cornerAngle = std::atan2(box.Height(), box.Width());
  // An anticlockwise slice from the top can begin as low as -2.5 Pi, so each corner is tried from
  // two turns back. Only angles strictly inside the sweep are added, as its ends are already in
  // the list.
  for (float corner : {cornerAngle, Pi - cornerAngle, Pi + cornerAngle, 2.f * Pi - cornerAngle}) {
    // Every turn of the corner that falls inside the sweep (which may start below zero).
    for (float turned = corner - 4.f * Pi; turned < to; turned += 2.f * Pi) {
      if (turned > from && count < MaxPoints) angles[count++] = turned;
    }
  }
  // The corners were appended after the even steps. The fan joins neighbouring entries, so the
  // angles must be in sweep order or the triangles would overlap.
  std::sort(angles, angles + count);
  ImVec2 rim[MaxPoints];
  for (int i = 0; i < count; ++i) rim[i] = OnBoxEdge(box, angles[i]);

  const ImVec2 center = box.Center();
  // Maps a point in the box to the same relative spot in the picture's part of the sheet, so a
  // slice shows its piece of the picture unstretched. The centre of the box gives the middle of
  // the uv range. A box without width or height uses 0.5 rather than dividing by zero.
  auto uvAt = [&](ImVec2 point) {
    const float u = box.Width() > 0.f ? (point.x - box.min.x) / box.Width() : 0.5f;
    const float v = box.Height() > 0.f ? (point.y - box.min.y) / box.Height() : 0.5f;
    return ImVec2(picture.uvMin.x + (picture.uvMax.x - picture.uvMin.x) * u,
                  picture.uvMin.y + (picture.uvMax.y - picture.uvMin.y) * v);
  };
  // The texture is set before the space is reserved, so that the triangles are counted in a draw
  // command that uses it.
  drawList.PushTextureID(texture);
  // The reservation must match what is written below: the centre plus `count` rim points, and one
  // triangle between each two neighbours. With 50 rim points that is 51 vertices and 147 indices.
  drawList.PrimReserve((count - 1) * 3, count + 1);
  // Read after PrimReserve, which may restart the numbering in a large list, and before the first
  // PrimWriteVtx, which advances it.
  const auto first = static_cast<ImDrawIdx>(drawList._VtxCurrentIdx);
  drawList.PrimWriteVtx(center, uvAt(center), color);
  for (int i = 0; i < count; ++i) drawList.PrimWriteVtx(rim[i], uvAt(rim[i]), color);
  for (int i = 0; i + 1 < count; ++i) {
    drawList.PrimWriteIdx(first);
    drawList.PrimWriteIdx(static_cast<ImDrawIdx>(first + 1 + i));
    drawList.PrimWriteIdx(static_cast<ImDrawIdx>(first + 2 + i));
  }
  drawList.PopTextureID();
}

// ImGui hands the id back to its render backend untouched. The GL name is widened to a
// pointer-sized integer before the cast.
ImTextureID ToTextureId(GLuint texture) { return reinterpret_cast<ImTextureID>(static_cast<std::uintptr_t>(texture)); }

// Draws the whole shape into the box. A partly filled bar is made by the caller, which clips this.
void FillShape(ImDrawList& drawList, SpriteShape shape, const ScreenBox& box, ImU32 color) {
  const float shortSide = std::min(box.Width(), box.Height());
  switch (shape) {
    case SpriteShape::Rectangle:
      drawList.AddRectFilled(box.min, box.max, color);
      break;
    case SpriteShape::RoundedRectangle:
      drawList.AddRectFilled(box.min, box.max, color, CornerShare * shortSide);
      break;
    case SpriteShape::Pill:
      // A radius of half the shorter side makes the ends full half circles: 10 for a 100 by 20
      // box.
      drawList.AddRectFilled(box.min, box.max, color, 0.5f * shortSide);
      break;
    case SpriteShape::Circle:
      FillPie(drawList, box, 0.f, 2.f * Pi, color);
      break;
    case SpriteShape::Ring: {
      // The stroke is centred on its radius, so the radius is drawn in by half the thickness to
      // keep the ring inside the box. A short side of 100 gives a thickness of 12 and a radius of
      // 44, which reaches out to 50.
      const float thickness = std::max(1.f, 0.12f * shortSide);
      const ImVec2 center = box.Center();
      drawList.AddCircle(center, 0.5f * shortSide - 0.5f * thickness, color, 0, thickness);
      break;
    }
    case SpriteShape::Arrow:
      // `min.y` is the top of the box, so the tip points up. The corners run clockwise on screen,
      // the order ImGui expects for filled shapes.
      drawList.AddTriangleFilled(ImVec2(box.Center().x, box.min.y), ImVec2(box.max.x, box.max.y),
                                 ImVec2(box.min.x, box.max.y), color);
      break;
  }
}

}  // namespace

void UiDrawListRenderer::Draw(const ui::DrawList& list, float screenHeight) {
  ImDrawList& drawList = _layer.DrawList();
  for (const ui::DrawCommand& command : list.commands) {
    if (command.color.a <= 0.f) continue;
    if (command.clipped) {
      const ScreenBox clip = ToScreen(command.clipRect, screenHeight);
      // `true` intersects the mask with the clip rectangle already in force instead of replacing
      // it.
      drawList.PushClipRect(clip.min, clip.max, true);
    }
    if (command.kind == ui::DrawKind::Text) {
      DrawText(drawList, command, screenHeight);
    } else {
      DrawImage(drawList, command, screenHeight);
    }
    // The pop stands here because DrawText and DrawImage both have early returns. Each push needs
    // its pop, or the mask would carry over to the next command.
    if (command.clipped) drawList.PopClipRect();
  }
}

const IconAtlas::Picture* UiDrawListRenderer::FindPicture(std::string_view sprite) {
  const IconAtlas::Picture* picture = _sheet != nullptr ? _sheet->Find(sprite) : nullptr;
  if (picture != nullptr) return picture;
  // The search gives either the reported name or the place where it belongs. Inserting there keeps
  // the list sorted, which the next binary search depends on, and a name is logged only when it is
  // inserted.
  const auto at = std::lower_bound(_missingReported.begin(), _missingReported.end(), sprite);
  if (at == _missingReported.end() || *at != sprite) {
    _missingReported.insert(at, std::string(sprite));
    Log::Warning("No picture named \"" + std::string(sprite) + "\" (assets/icons/" + std::string(sprite) +
                 ".svg); it is drawn as a flat shape");
  }
  return nullptr;
}

// Needs a sheet: `picture` was found in `_sheet`, so DrawImage gets here only when that is not
// null.
void UiDrawListRenderer::DrawPicture(ImDrawList& drawList, const ui::DrawCommand& command,
                                     const IconAtlas::Picture& picture, float screenHeight) {
  const ImU32 color = ToImColor(command.color);
  const ImTextureID texture = ToTextureId(_sheet->Texture());
  const ScreenBox box = ToScreen(command.rect, screenHeight);
  const ImVec2 uvMin(picture.uvMin.x, picture.uvMin.y);
  const ImVec2 uvMax(picture.uvMax.x, picture.uvMax.y);
  const bool filled = command.imageType == ui::ImageType::Filled;
  if (filled && command.fillMethod == ui::FillMethod::Radial360) {
    // A full circle is the plain picture, so one quad replaces the fan. The slices below therefore
    // stay short of a full turn.
    if (command.fillAmount >= 1.f) {
      drawList.AddImage(texture, box.min, box.max, uvMin, uvMax, color);
      return;
    }
    const float sweep = 2.f * Pi * std::clamp(command.fillAmount, 0.f, 1.f);
    const float start = StartAngle(command.fillOrigin);
    // `from` must be the smaller angle, so an anticlockwise fill ends at `start` instead of
    // beginning there. A quarter from the top covers -90 to 0 degrees clockwise, the top right,
    // and -180 to -90 anticlockwise, the top left.
    if (command.fillClockwise) {
      FillPicturePie(drawList, box, picture, texture, start, start + sweep, color);
    } else {
      FillPicturePie(drawList, box, picture, texture, start - sweep, start, color);
    }
    return;
  }
  if (filled) {
    // The filled part of the whole picture, as a progress bar shows it.
    const ScreenBox part = ToScreen(command.FilledRect(), screenHeight);
    // The picture keeps its full size and is only cut, so it does not shrink as the bar empties.
    // The clip is intersected, so the command's mask still holds.
    drawList.PushClipRect(part.min, part.max, true);
    drawList.AddImage(texture, box.min, box.max, uvMin, uvMax, color);
    drawList.PopClipRect();
    return;
  }
  drawList.AddImage(texture, box.min, box.max, uvMin, uvMax, color);
}

void UiDrawListRenderer::DrawImage(ImDrawList& drawList, const ui::DrawCommand& command, float screenHeight) {
  const bool filledOut = command.kind == ui::DrawKind::Image && command.imageType == ui::ImageType::Filled &&
                         command.fillAmount <= 0.f;
  // Leaving before the lookup means an empty bar or pie does not report its picture as missing.
  if (filledOut) return;
  if (command.kind == ui::DrawKind::Image) {
    // Returning before FindPicture keeps a late picture from being logged, which would also use up
    // its single report.
    if (_sheetAwaited && !command.sprite.empty()) return;
    if (const IconAtlas::Picture* picture = FindPicture(command.sprite); picture != nullptr) {
      DrawPicture(drawList, command, *picture, screenHeight);
      return;
    }
  }
  const ImU32 color = ToImColor(command.color);
  const SpriteShape shape =
      command.kind == ui::DrawKind::Rectangle ? SpriteShape::Rectangle : SpriteShapeFor(command.sprite);
  const bool filled = command.kind == ui::DrawKind::Image && command.imageType == ui::ImageType::Filled;
  if (filled && command.fillAmount <= 0.f) return;

  // Without a picture, a radial fill is a slice of the ellipse inside the rectangle, whichever
  // shape the name would choose. At an amount of 1, FillPie draws the whole ellipse.
  if (filled && command.fillMethod == ui::FillMethod::Radial360) {
    const ScreenBox box = ToScreen(command.rect, screenHeight);
    const float sweep = 2.f * Pi * std::clamp(command.fillAmount, 0.f, 1.f);
    const float start = StartAngle(command.fillOrigin);
    if (command.fillClockwise) {
      FillPie(drawList, box, start, start + sweep, color);
    } else {
      FillPie(drawList, box, start - sweep, start, color);
    }
    return;
  }
  if (filled) {
    // A bar shows the part of the whole sprite that is filled: clip the full shape to the filled part.
    const ScreenBox whole = ToScreen(command.rect, screenHeight);
    const ScreenBox part = ToScreen(command.FilledRect(), screenHeight);
    drawList.PushClipRect(part.min, part.max, true);
    FillShape(drawList, shape, whole, color);
    drawList.PopClipRect();
    return;
  }
  FillShape(drawList, shape, ToScreen(command.rect, screenHeight), color);
}

void UiDrawListRenderer::DrawText(ImDrawList& drawList, const ui::DrawCommand& command, float screenHeight) {
  // Written as a negated comparison so that a NaN size is turned away too.
  if (command.text.empty() || !(command.fontSize > 0.f)) return;
  const ScreenBox box = ToScreen(command.rect, screenHeight);
  // Bold reads better over a busy 3D scene, and is the look of the game's labels and counters.
  const float size = FittedFontSize(_layer.Fonts(), command.fontSize, command.text, box.Width());
  // The font is chosen for the fitted size, not the one asked for, as the two may come from
  // different rasters.
  ImFont* font = _layer.FontFor(size, true);
  const ImU32 color = ToImColor(command.color);

  // Centre and middle stay in force for an alignment the switch does not list.
  int column = 1;  // 0 left, 1 centre, 2 right
  int row = 1;     // 0 top, 1 middle, 2 bottom
  switch (command.alignment) {
    case ui::TextAlignment::UpperLeft: column = 0; row = 0; break;
    case ui::TextAlignment::UpperCenter: column = 1; row = 0; break;
    case ui::TextAlignment::UpperRight: column = 2; row = 0; break;
    case ui::TextAlignment::MiddleLeft: column = 0; row = 1; break;
    case ui::TextAlignment::MiddleCenter: column = 1; row = 1; break;
    case ui::TextAlignment::MiddleRight: column = 2; row = 1; break;
    case ui::TextAlignment::LowerLeft: column = 0; row = 2; break;
    case ui::TextAlignment::LowerCenter: column = 1; row = 2; break;
    case ui::TextAlignment::LowerRight: column = 2; row = 2; break;
  }

  const char* const begin = command.text.data();
  const char* const end = begin + command.text.size();
  // A line break at the very end counts as one more, empty line, just as the loop below walks it.
  const int lines = 1 + static_cast<int>(std::count(begin, end, '\n'));
  const float blockHeight = size * static_cast<float>(lines);
  float y = box.min.y;
  // Three lines of size 20 make a block of 60, which starts 20 below the top of a box 100 high. In
  // a box only 40 high it starts 10 above the top and overflows evenly on both sides.
  if (row == 1) y = box.min.y + 0.5f * (box.Height() - blockHeight);
  if (row == 2) y = box.max.y - blockHeight;

  const char* lineBegin = begin;
  while (lineBegin <= end) {
    const char* lineEnd = std::find(lineBegin, end, '\n');
    // Each line is measured and aligned by itself. The wrap width of 0 turns wrapping off, so
    // lines break only at '\n'.
    const float width = font->CalcTextSizeA(size, FLT_MAX, 0.f, lineBegin, lineEnd).x;
    float x = box.min.x;
    if (column == 1) x = box.min.x + 0.5f * (box.Width() - width);
    if (column == 2) x = box.max.x - width;
    // An empty line draws nothing but still moves `y` down.
    if (lineEnd > lineBegin) {
      if (command.outlineWidth > 0.f) {
        // The rim: the line stamped in the outline colour around the eight compass points.
        const ImU32 rim = ToImColor(command.outlineColor);
        // About the square root of one half, so the diagonal stamps lie as far from the text as
        // the straight ones.
        constexpr float Diagonal = 0.7071f;
        const ImVec2 directions[] = {{1.f, 0.f}, {-1.f, 0.f}, {0.f, 1.f}, {0.f, -1.f},
                                     {Diagonal, Diagonal}, {-Diagonal, Diagonal}, {Diagonal, -Diagonal}, {-Diagonal, -Diagonal}};
        for (const ImVec2& direction : directions) {
          drawList.AddText(font, size,
                           ImVec2(std::round(x + direction.x * command.outlineWidth),
                                  std::round(y + direction.y * command.outlineWidth)),
                           rim, lineBegin, lineEnd);
        }
      }
      // Drawn after the rim so that it lies on top. Whole pixel positions keep the glyphs sharp.
      drawList.AddText(font, size, ImVec2(std::round(x), std::round(y)), color, lineBegin, lineEnd);
    }
    y += size;
    if (lineEnd == end) break;
    lineBegin = lineEnd + 1;
  }
}

}  // namespace engine
