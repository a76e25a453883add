#pragma once

#include <array>
#include <string>
#include <vector>

struct ImFont;
struct ImFontAtlas;

namespace engine {

// The fonts the 2D layer writes with, added to an ImGui atlas at a few sizes: DejaVu Sans Bold for the
// number texts' signs and every Latin or Cyrillic character of the player's texts, and, for a language written in Chinese characters, kana or
// hangul, the build's cut of Noto Sans CJK Bold for that language ("<language>.otf"), merged in with only
// the characters its texts use, so the atlas grows by those and not by the whole script.
//
// Fonts are looked for in the assets' "fonts" folder (an install, the browser's data), then in the build's
// (TT_FONTS_DIR); DejaVu also whole from the system, when the build could not cut it.
class GameFonts {
 public:
  // Text is drawn from the smallest rasterised size at least as large as asked for, scaled down.
  static constexpr std::array<float, 3> RasterSizes = {22.f, 44.f, 88.f};
  static constexpr const char* SystemLatinFontPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
  using Sizes = std::array<ImFont*, RasterSizes.size()>;

  // Adds the fonts for `language`, whose texts are `texts` (UTF-8), to `atlas`. The object must outlive
  // the atlas's build (ImGui keeps pointers to the glyph ranges until then). Logs what is missing.
  GameFonts(ImFontAtlas& atlas, const std::string& language, const std::string& texts);

  // False when no DejaVu was found and ImGui's own font stands in.
  bool HasGameFont() const { return _hasGameFont; }
  // True when the language needs a CJK font and it was found.
  bool HasLanguageFont() const { return _hasLanguageFont; }
  const Sizes& Fonts() const { return _fonts; }
  ImFont* FontFor(float pixelSize) const;

  // What every size rasterises from DejaVu in any language, zero-terminated pairs of first and last code
  // point; the player's texts add their own characters to it.
  static const unsigned short* BaseLatinRanges();
  // Whether a text needs more than DejaVu has (Chinese characters, kana, hangul, full-width forms).
  static bool NeedsCjkFont(const std::string& texts);
  static std::vector<std::string> FontDirectories();
  // The first of FontDirectories() holding `name`, "" when none does.
  static std::string FindFont(const std::string& name);

 private:
  bool _hasGameFont = false;
  bool _hasLanguageFont = false;
  Sizes _fonts{};
  std::vector<unsigned short> _latinRanges;
  std::vector<unsigned short> _cjkRanges;
};

}  // namespace engine
