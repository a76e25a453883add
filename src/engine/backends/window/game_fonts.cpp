#include "engine/backends/window/game_fonts.h"

#include <filesystem>

#include <imgui.h>

#include "engine/core/assets_path.h"
#include "engine/core/log.h"

namespace engine {

namespace {

// What any language's screens may write whatever its texts say; the rest of the Latin face's glyphs are
// the characters of the player's texts. Every glyph costs atlas space at each size (a Latin face for every
// language, Cyrillic and the phonetic letters included, took a 2048 x 2048 atlas).
constexpr ImWchar BaseRanges[] = {
    0x0020, 0x00FF,  // Basic Latin and Latin-1: digits, signs, the building and district names
    0x02B0, 0x02B0,  // the raised letters of a negative amount's suffix, "ᵗʰ"
    0x1D57, 0x1D57,
    0x2013, 0x2014,  // dashes
    0x2018, 0x201E,  // quotes
    0x2022, 0x2022,  // bullet
    0x2026, 0x2026,  // ellipsis
    0x202F, 0x202F,  // narrow no-break space
    0x2039, 0x203A,  // single guillemets
    0x20AC, 0x20AC,  // euro sign
    0x2190, 0x2199,  // arrows: "100% → 105%" beside an upgrade
    0,
};

bool IsCjk(char32_t c) {
  return (c >= 0x2E80 && c <= 0x9FFF) || (c >= 0xAC00 && c <= 0xD7AF) || (c >= 0xF900 && c <= 0xFAFF) ||
         (c >= 0xFF00 && c <= 0xFFEF) || (c >= 0x1100 && c <= 0x11FF);
}

// The code points of `texts` (UTF-8) and of `base` (zero-terminated pairs, or none), as pairs again.
std::vector<ImWchar> RangesOf(const std::string& texts, const ImWchar* base) {
  ImFontGlyphRangesBuilder builder;
  if (base != nullptr) builder.AddRanges(base);
  builder.AddText(texts.data(), texts.data() + texts.size());
  ImVector<ImWchar> built;
  builder.BuildRanges(&built);
  return std::vector<ImWchar>(built.begin(), built.end());
}

ImFontConfig BigSizeConfig() {
  ImFontConfig config;
  // Big sizes need no sub-pixel oversampling; it would only triple the atlas.
  config.OversampleH = 1;
  config.OversampleV = 1;
  config.PixelSnapH = true;
  return config;
}

}  // namespace

const unsigned short* GameFonts::BaseLatinRanges() { return BaseRanges; }

std::vector<std::string> GameFonts::FontDirectories() {
  std::vector<std::string> directories;
  if (!AssetsDirectory().empty()) directories.push_back(AssetPath("fonts"));
#ifdef TT_FONTS_DIR
  directories.emplace_back(TT_FONTS_DIR);
#endif
  return directories;
}

std::string GameFonts::FindFont(const std::string& name) {
  std::error_code error;
  for (const std::string& directory : FontDirectories()) {
    const std::string path = directory + "/" + name;
    if (std::filesystem::is_regular_file(path, error)) return path;
  }
  return {};
}

bool GameFonts::NeedsCjkFont(const std::string& texts) {
  // Every such character is three bytes long in UTF-8 (the texts are well-formed: the tables are read as JSON).
  for (std::size_t at = 0; at + 2 < texts.size(); ++at) {
    const auto lead = static_cast<unsigned char>(texts[at]);
    if ((lead & 0xF0) != 0xE0) continue;
    const char32_t c = (static_cast<char32_t>(lead & 0x0F) << 12) |
                       (static_cast<char32_t>(static_cast<unsigned char>(texts[at + 1]) & 0x3F) << 6) |
                       static_cast<char32_t>(static_cast<unsigned char>(texts[at + 2]) & 0x3F);
    if (IsCjk(c)) return true;
    at += 2;
  }
  return false;
}

GameFonts::GameFonts(ImFontAtlas& atlas, const std::string& language, const std::string& texts) {
  std::string latin = FindFont("DejaVuSans-Bold.ttf");
  std::error_code error;
  if (latin.empty() && std::filesystem::is_regular_file(SystemLatinFontPath, error)) latin = SystemLatinFontPath;
  const std::string cjk = NeedsCjkFont(texts) ? FindFont(language + ".otf") : std::string();
  if (NeedsCjkFont(texts) && cjk.empty()) {
    Log::Warning("No font for the \"" + language +
                 "\" texts (the build cuts it from Debian's fonts-noto-cjk with fonttools); they show as boxes");
  }
  _latinRanges = RangesOf(texts, BaseRanges);
  // The atlas as tall as its glyphs: rounding up to a power of two could double it.
  atlas.Flags |= ImFontAtlasFlags_NoPowerOfTwoHeight;
  if (!cjk.empty()) {
    // Only the characters the texts use: the cut font has little more, but the atlas pays per glyph.
    _cjkRanges = RangesOf(texts, nullptr);
  }

  const ImFontConfig config = BigSizeConfig();
  ImFontConfig merged = config;
  merged.MergeMode = true;
  _hasGameFont = !latin.empty();
  for (std::size_t i = 0; _hasGameFont && i < RasterSizes.size(); ++i) {
    _fonts[i] = atlas.AddFontFromFileTTF(latin.c_str(), RasterSizes[i], &config, _latinRanges.data());
    if (_fonts[i] == nullptr) {
      _hasGameFont = false;
      break;
    }
    if (!cjk.empty()) {
      _hasLanguageFont = atlas.AddFontFromFileTTF(cjk.c_str(), RasterSizes[i], &merged, _cjkRanges.data()) != nullptr;
    }
  }
  if (!_hasGameFont) {
    Log::Warning(std::string("Font ") + SystemLatinFontPath +
                 " is missing (Debian package fonts-dejavu-core); texts use a stand-in font");
    atlas.Clear();
    _fonts.fill(atlas.AddFontDefault());
    _hasLanguageFont = false;
  }
}

ImFont* GameFonts::FontFor(float pixelSize) const {
  for (std::size_t i = 0; i < RasterSizes.size(); ++i) {
    if (pixelSize <= RasterSizes[i]) return _fonts[i];
  }
  return _fonts.back();
}

}  // namespace engine
