#include <filesystem>

#include <gtest/gtest.h>
#include <imgui.h>

#include "engine/backends/window/game_fonts.h"

namespace {

// The ranges are pairs of first and last code point, both inclusive, ended by a single zero; hence
// the step of two and the test of ranges[0] alone.
bool Covered(const unsigned short* ranges, unsigned codePoint) {
  for (; ranges[0] != 0; ranges += 2) {
    if (codePoint >= ranges[0] && codePoint <= ranges[1]) return true;
  }
  return false;
}

// Whatever a language's texts hold, its screens write digits, Latin-1 names and the raised letters of a
// negative amount.
TEST(ImGuiGlyphs, TheBaseRangesCoverLatin1AndTheRaisedLettersOfTheNumbers) {
  const unsigned short* ranges = engine::GameFonts::BaseLatinRanges();
  for (unsigned codePoint : {0x20u, 0x41u, 0x7Eu, 0xE9u, 0xFFu, 0x2B0u, 0x1D57u, 0x2014u, 0x2026u, 0x20ACu}) {
    EXPECT_TRUE(Covered(ranges, codePoint)) << std::hex << codePoint;
  }
}

// The number suffixes write raised letters such as "ᵗʰ"; DejaVu Sans must actually have them once the
// atlas is built with these ranges.
TEST(ImGuiGlyphs, DejaVuSansHasTheRaisedLettersTheGameWrites) {
  if (!std::filesystem::exists(engine::GameFonts::SystemLatinFontPath)) GTEST_SKIP() << "fonts-dejavu-core is not installed";
  ImFontAtlas atlas;
  ImFontConfig config;
  config.OversampleH = 1;
  config.OversampleV = 1;
  ImFont* font = atlas.AddFontFromFileTTF(engine::GameFonts::SystemLatinFontPath, 22.f, &config,
                                          engine::GameFonts::BaseLatinRanges());
  ASSERT_NE(font, nullptr);
  ASSERT_TRUE(atlas.Build());
  for (ImWchar codePoint : {ImWchar{0x1D57}, ImWchar{0x02B0}, ImWchar{'K'}, ImWchar{0xE9}}) {
    EXPECT_NE(font->FindGlyphNoFallback(codePoint), nullptr) << std::hex << codePoint;
  }
}

}  // namespace
