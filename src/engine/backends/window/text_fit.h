#pragma once

#include <string_view>

struct ImFont;

namespace engine {

class GameFonts;

// The size a text is drawn at in its box: the size asked for, or smaller where its widest line would
// run past the box's width (a longer language in a box the layout fixes), so nothing is cut or spills
// over its neighbours.
// Measured in the raster size the text would be drawn from (GameFonts::FontFor), whose advances differ a
// little from the others'.
float FittedFontSize(const GameFonts& fonts, float size, std::string_view text, float boxWidth);

// The width of the text's widest line ('\n' separates lines) at `size`.
float WidestLine(const ImFont& font, float size, std::string_view text);

}  // namespace engine
