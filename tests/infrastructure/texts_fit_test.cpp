// Every text of every screen, in every language the game ships, inside its box on a small phone.
#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <imgui.h>
#include <imgui_internal.h>  // ImTextCharFromUtf8

#include "engine/backends/window/game_fonts.h"
#include "engine/backends/window/text_fit.h"
#include "engine/core/assets_path.h"
#include "engine/core/game_object.h"
#include "engine/services/localisation.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/graphic.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_system.h"
#include "infrastructure/town_game_fixture.h"
#include "screens/localized_text.h"

namespace {

using engine::GameFonts;
using engine::GameObject;

// Below this share of its size a shrunk text reads too small beside its neighbours: a translation that
// needs more is too long for its box.
constexpr float SmallestShrink = 0.7f;

class TextsFitTest : public infrastructure_test::TownGameFixture {
 protected:
  void SetUp() override {
    engine::SetAssetsDirectory("");
    StartGameAfterTheTutorial();
    RunUntilPlayable();
    // Every screen at once: each text keeps its own box, so overlapping screens do not matter.
    ShowAll(*GameObject::Find("UI"));
    GetGame().Services().Ui().SetScreenSize({360.f, 800.f});
  }

  static void ShowAll(GameObject& object) {
    object.SetActive(true);
    if (auto* group = object.GetComponent<engine::ui::CanvasGroup>()) group->SetAlpha(1.f);
    if (auto* graphic = object.GetComponent<engine::ui::Text>()) {
      engine::Color color = graphic->GetColor();
      color.a = 1.f;
      graphic->SetColor(color);
    }
    for (int i = 0; i < object.GetTransform().ChildCount(); ++i) ShowAll(object.GetTransform().GetChild(i).GetGameObject());
  }

  // The texts the code writes into the screens, at their longest: the settings' state, a level and what
  // an upgrade's next level gives.
  static void WriteTexts(const engine::Localisation& localisation, const char* settingKey) {
    for (Screens::LocalizedText* label : GameObject::FindObjectsOfType<Screens::LocalizedText>(true)) {
      if (auto* text = label->GetGameObject().GetComponent<engine::ui::Text>()) {
        text->SetText(localisation.GetTranslation(label->Key()));
      }
    }
    for (engine::ui::Text* text : GameObject::FindObjectsOfType<engine::ui::Text>(true)) {
      const std::string& name = text->GetGameObject().Name();
      if (name == "StatusText" || name == "ButtonText") text->SetText(localisation.GetTranslation(settingKey));
      if (name == "LevelText") text->SetText(localisation.GetTranslation("^Lvl") + " 10");
      if (name == "EffectText") text->SetText("+100% \xE2\x86\x92 +110%");
    }
  }

  // Checks every text of the draw list against its box, in the language's fonts.
  void CheckTexts(const engine::Localisation& localisation, const char* what) {
    ImFontAtlas atlas;
    const GameFonts fonts(atlas, localisation.Language(), localisation.AllTexts());
    ASSERT_TRUE(atlas.Build());
    int checked = 0;
    for (const engine::ui::DrawCommand& command : GetGame().Services().Ui().BuildDrawList().commands) {
      if (command.kind != engine::ui::DrawKind::Text || command.text.empty()) continue;
      ++checked;
      const std::string text(command.text);
      const float size = command.fontSize;
      const float fitted = engine::FittedFontSize(fonts, size, text, command.rect.Width());
      const float width = engine::WidestLine(*fonts.FontFor(fitted), fitted, text);
      const int lines = 1 + static_cast<int>(std::count(text.begin(), text.end(), '\n'));
      const std::string where = localisation.Language() + " (" + what + "): \"" + text + "\"";
      EXPECT_LE(width, command.rect.Width() + 0.5f) << where << " is cut";
      EXPECT_LE(fitted * static_cast<float>(lines), command.rect.Height() * 1.05f + 0.5f) << where << " is too tall";
      EXPECT_GE(fitted, size * SmallestShrink)
          << where << " must shrink to " << fitted << " px of " << size << " px to fit " << command.rect.Width() << " px";
      // Every character from a glyph of the fonts, none from ImGui's stand-in box.
      const ImFont& font = *fonts.FontFor(fitted);
      for (const char* at = text.c_str(); *at != '\0';) {
        unsigned int codePoint = 0;
        at += ImTextCharFromUtf8(&codePoint, at, nullptr);
        if (codePoint == '\n') continue;
        EXPECT_NE(font.FindGlyphNoFallback(static_cast<ImWchar>(codePoint)), nullptr)
            << where << " has U+" << std::hex << codePoint << " that its fonts cannot draw";
      }
    }
    EXPECT_GT(checked, 20) << "the screens' texts were not all drawn";
  }
};

TEST_F(TextsFitTest, EveryScreensTextsFitTheirBoxesInEveryLanguageOnASmallPhone) {
  if (GameFonts::FindFont("DejaVuSans-Bold.ttf").empty()) GTEST_SKIP() << "the build could not cut the fonts (fonttools)";
  const std::string directory = engine::AssetPath("localisation");
  for (const auto& entry : std::filesystem::directory_iterator(directory)) {
    if (entry.path().extension() != ".json") continue;
    const engine::Localisation localisation(directory, entry.path().stem().string());
    for (const char* settingKey : {"^On", "^Off"}) {
      WriteTexts(localisation, settingKey);
      CheckTexts(localisation, settingKey);
    }
  }
}

}  // namespace
