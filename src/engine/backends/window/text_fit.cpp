#include "engine/backends/window/text_fit.h"

#include <algorithm>
#include <cfloat>

#include <imgui.h>

#include "engine/backends/window/game_fonts.h"

namespace engine {

float WidestLine(const ImFont& font, float size, std::string_view text) {
  float widest = 0.f;
  const char* const end = text.data() + text.size();
  for (const char* lineBegin = text.data();;) {
    const char* lineEnd = std::find(lineBegin, end, '\n');
    widest = std::max(widest, font.CalcTextSizeA(size, FLT_MAX, 0.f, lineBegin, lineEnd).x);
    if (lineEnd == end) break;
    lineBegin = lineEnd + 1;
  }
  return widest;
}

float FittedFontSize(const GameFonts& fonts, float size, std::string_view text, float boxWidth) {
  if (!(boxWidth > 0.f) || text.empty()) return size;
  // Widths scale with the size within one raster size; a smaller size may be drawn from a smaller
  // raster, so the fit is measured again there (twice at most: the sizes only go down).
  float fitted = size;
  for (int attempt = 0; attempt < 3; ++attempt) {
    const float widest = WidestLine(*fonts.FontFor(fitted), fitted, text);
    if (widest <= boxWidth) return fitted;
    // The small margin absorbs the rounding of glyph advances.
    fitted *= boxWidth / widest * 0.99f;
  }
  return fitted;
}

}  // namespace engine
