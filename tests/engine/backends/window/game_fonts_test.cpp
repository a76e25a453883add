#include "engine/backends/window/game_fonts.h"

#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <imgui.h>

#include "engine/core/assets_path.h"
#include "engine/services/localisation.h"
#include "support/log_capture.h"

namespace {

using engine::GameFonts;

std::vector<char32_t> CodePoints(const std::string& text) {
  std::vector<char32_t> points;
  for (std::size_t at = 0; at < text.size();) {
    const auto lead = static_cast<unsigned char>(text[at]);
    const int length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
    char32_t c = length == 1 ? lead : lead & (0x7F >> length);
    for (int i = 1; i < length && at + static_cast<std::size_t>(i) < text.size(); ++i) {
      c = (c << 6) | (static_cast<unsigned char>(text[at + static_cast<std::size_t>(i)]) & 0x3F);
    }
    points.push_back(c);
    at += static_cast<std::size_t>(length);
  }
  return points;
}

// Every character of every table is drawn from a real glyph of the fonts the game loads in that
// language: none falls back to ImGui's box.
TEST(GameFonts, EveryLanguageCanWriteEveryCharacterOfItsTexts) {
  if (GameFonts::FindFont("DejaVuSans-Bold.ttf").empty()) GTEST_SKIP() << "the build could not cut the fonts (fonttools)";
  support::LogCapture logs;
  const std::string directory = engine::AssetPath("localisation");
  for (const auto& entry : std::filesystem::directory_iterator(directory)) {
    if (entry.path().extension() != ".json") continue;
    const engine::Localisation localisation(directory, entry.path().stem().string());
    const std::string texts = localisation.AllTexts();
    ImFontAtlas atlas;
    const GameFonts fonts(atlas, localisation.Language(), texts);
    ASSERT_TRUE(fonts.HasGameFont());
    EXPECT_EQ(fonts.HasLanguageFont(), GameFonts::NeedsCjkFont(texts)) << localisation.Language();
    ASSERT_TRUE(atlas.Build());
    for (ImFont* font : fonts.Fonts()) {
      for (const char32_t c : CodePoints(texts)) {
        if (c == U'\n') continue;  // a line break, which the text layout takes, not a glyph
        EXPECT_NE(font->FindGlyphNoFallback(static_cast<ImWchar>(c)), nullptr)
            << localisation.Language() << " U+" << std::hex << static_cast<unsigned>(c);
      }
    }
  }
  EXPECT_EQ(logs.Count(engine::LogLevel::Warning) + logs.Count(engine::LogLevel::Error), 0);
}

// The atlas holds what the language writes, not the whole script: Japanese adds its own few hundred
// glyphs at most to the Latin set.
TEST(GameFonts, TheCjkFontAddsOnlyTheCharactersOfTheTexts) {
  if (GameFonts::FindFont("ja.otf").empty()) GTEST_SKIP() << "the build could not cut the Japanese font";
  const std::string directory = engine::AssetPath("localisation");
  ImFontAtlas english;
  const GameFonts latin(english, "en", engine::Localisation(directory, "en").AllTexts());
  ImFontAtlas japanese;
  const std::string texts = engine::Localisation(directory, "ja").AllTexts();
  const GameFonts cjk(japanese, "ja", texts);
  ASSERT_TRUE(english.Build() && japanese.Build());
  const int added = cjk.Fonts()[0]->Glyphs.Size - latin.Fonts()[0]->Glyphs.Size;
  EXPECT_GT(added, 0);
  EXPECT_LE(static_cast<std::size_t>(added), CodePoints(texts).size());
}

TEST(GameFonts, OnlyChineseCharactersKanaAndHangulNeedTheCjkFont) {
  EXPECT_FALSE(GameFonts::NeedsCjkFont("Rucksack voll! Не хватает жетонов! Sac plein\u202f! 1.50K"));
  EXPECT_TRUE(GameFonts::NeedsCjkFont("MAX 秒"));
  EXPECT_TRUE(GameFonts::NeedsCjkFont("オン"));
  EXPECT_TRUE(GameFonts::NeedsCjkFont("켜짐"));
  EXPECT_TRUE(GameFonts::NeedsCjkFont("\xef\xbc\x81"));  // the full-width exclamation mark
}

}  // namespace
