/*
 * Writes scene files into a temporary assets directory and loads them through the runtime's scene
 * manager, to check how JSON becomes UI components. A good scene must give the written layout and
 * values without a warning; a bad value must stop the load with an error naming the file and the
 * field. Load has to succeed before Get is used, because Get searches the active scene. Each load
 * replaces the same scene file, so one test can try many scenes in turn.
 */
#include <filesystem>
#include <fstream>
#include <string>

#include <glm/glm.hpp>
#include <gtest/gtest.h>

#include "engine/core/assets_path.h"
#include "engine/core/component_registry.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/scene_manager.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "infrastructure/component_registration.h"
#include "support/runtime_fixture.h"
#include "support/temp_dir.h"
#include "support/log_expectations.h"

namespace {

using engine::GameObject;

// A town's canvas as a scene file places it: the movement panel over the whole screen, a button in the
// top right corner, a text and a filled image inside a faded group. No UI system: the canvas lays out on
// the reference resolution, 1080 x 1920, at scale 1.
constexpr const char* CanvasScene = R"({"objects": [
  {"name": "UI", "components": [{"type": "RectTransform"}, {"type": "Canvas", "sortingOrder": 5}], "children": [
    {"name": "Panel", "components": [
       {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
       {"type": "Image", "color": [1, 1, 1, 0]}]},
    {"name": "Settings", "components": [
       {"type": "RectTransform", "anchorMin": [1, 1], "anchorMax": [1, 1], "pivot": [1, 1], "sizeDelta": [200, 100],
        "anchoredPosition": [-20, -30]},
       {"type": "Image", "color": "#336699"}, {"type": "Button", "interactable": false}]},
    {"name": "Badge", "components": [
       {"type": "RectTransform", "sizeDelta": [300, 80]}, {"type": "CanvasGroup", "alpha": 0.5, "blocksRaycasts": false}],
     "children": [
       {"name": "Timer", "components": [{"type": "RectTransform"},
          {"type": "Text", "text": "0:30", "fontSize": 56, "alignment": "MiddleLeft", "raycastTarget": false}]},
       {"name": "Progress", "components": [{"type": "RectTransform"},
          {"type": "Image", "imageType": "Filled", "fillMethod": "Horizontal", "fillAmount": 0.25}]}]}]}
]})";

class UiSceneFileTest : public support::RuntimeFixture {
 protected:
  UiSceneFileTest() {
    // The registry is global and this constructor runs once per test, so registering the same
    // component types repeatedly has to work.
    Infrastructure::RegisterGameComponents(engine::ComponentRegistry::Global());
    engine::SetAssetsDirectory(_assets.Path());
    std::filesystem::create_directories(_assets.File("scenes"));
  }
  // The assets directory is a global setting. It is reset here because the destructor body runs
  // before _assets is destroyed, so the setting does not go on naming this test's directory.
  ~UiSceneFileTest() override { engine::SetAssetsDirectory(""); }

  // Returns true once the load's callback has come, within at most 20 frames. False means that it
  // has not come, which is how a refused scene shows.
  bool Load(const std::string& text) {
    // The stream is a temporary, so the file is flushed and closed at the end of this statement,
    // before the load starts.
    std::ofstream(_assets.File("scenes/Town1GameScene.json")) << text;
    bool loaded = false;
    GetRuntime().GetScenes().LoadSceneAsync("Town1GameScene", [&loaded] { loaded = true; });
    for (int i = 0; i < 20 && !loaded; ++i) StepFrames(1);
    return loaded;
  }
  // The path starts below the first root object, so the root's own name is left out:
  // "Badge/Timer", not "UI/Badge/Timer". A missing object or component throws instead of giving
  // null, which lets the tests chain calls on the result.
  template <class T>
  T& Get(const std::string& path) {
    engine::Transform* found = GetRuntime().GetScenes().ActiveScene().GetRoot(0).GetTransform().Find(path);
    if (found == nullptr) throw std::logic_error("no " + path);
    T* component = found->GetGameObject().GetComponent<T>();
    if (component == nullptr) throw std::logic_error(path + " lacks the component");
    return *component;
  }

 private:
  support::TempDir _assets;
};

TEST_F(UiSceneFileTest, ACanvasFromASceneFileLaysItsElementsOutAsWritten) {
  ASSERT_TRUE(Load(CanvasScene));
  EXPECT_EQ(Logs().Count(engine::LogLevel::Warning), 0) << "every field is known";

  const engine::ui::Rect panel = Get<engine::ui::RectTransform>("Panel").ScreenRect();
  // Anchors from 0 to 1 with a zero sizeDelta add nothing to the parent's size, so the panel fills
  // the 1080 x 1920 canvas.
  EXPECT_EQ(panel.min, glm::vec2(0.f, 0.f));
  EXPECT_EQ(panel.max, glm::vec2(1080.f, 1920.f));
  EXPECT_EQ(Get<engine::ui::Image>("Panel").Alpha(), 0.f);
  EXPECT_TRUE(Get<engine::ui::Image>("Panel").RaycastTarget()) << "a transparent panel still catches presses";

  const engine::ui::Rect settings = Get<engine::ui::RectTransform>("Settings").ScreenRect();
  // The anchor is the canvas corner (1080, 1920), and the offset (-20, -30) puts the pivot at
  // (1060, 1890). Pivot (1, 1) is the rectangle's own upper right corner, so taking off the size
  // 200 x 100 gives the minimum (860, 1790).
  EXPECT_EQ(settings.min, glm::vec2(860.f, 1790.f));
  EXPECT_EQ(settings.max, glm::vec2(1060.f, 1890.f));
  EXPECT_FALSE(Get<engine::ui::Button>("Settings").Interactable());
  // The last two hex digits are blue: 0x99 is 153, and 153 / 255 is 0.6.
  EXPECT_NEAR(Get<engine::ui::Image>("Settings").GetColor().b, 0x99 / 255.f, 1e-6f);

  EXPECT_EQ(Get<engine::ui::CanvasGroup>("Badge").Alpha(), 0.5f);
  EXPECT_FALSE(Get<engine::ui::CanvasGroup>("Badge").BlocksRaycasts());
  const auto& timer = Get<engine::ui::Text>("Badge/Timer");
  EXPECT_EQ(timer.GetText(), "0:30");
  EXPECT_EQ(timer.FontSize(), 56.f);
  EXPECT_EQ(timer.Alignment(), engine::ui::TextAlignment::MiddleLeft);
  EXPECT_FALSE(timer.RaycastTarget());
  const auto& progress = Get<engine::ui::Image>("Badge/Progress");
  EXPECT_EQ(progress.Type(), engine::ui::ImageType::Filled);
  EXPECT_EQ(progress.FillAmount(), 0.25f);
  // The canvas sits on the root itself, which Get cannot reach because it searches below the root.
  EXPECT_EQ(GetRuntime().GetScenes().ActiveScene().GetRoot(0).GetComponent<engine::ui::Canvas>()->SortingOrder(), 5);
}

// Each case breaks one field of the single object "UI". The cases take in numbers out of range,
// unknown words, a pivot with one number instead of two, and required fields left out.
TEST_F(UiSceneFileTest, AnImpossibleValueStopsTheLoadNamingTheField) {
  support::ExpectLog(engine::LogLevel::Error, "Scene Town1GameScene not loaded: ");
  // The component list goes into the scene as JSON; the place is the text the error must contain,
  // written as object, component and field, with an index for an entry of a list.
  struct Case {
    const char* components;
    const char* place;
  };
  for (const Case& c : {Case{R"([{"type": "RectTransform"}, {"type": "Image", "fillAmount": 2}])", "(UI Image.fillAmount)"},
                        Case{R"([{"type": "RectTransform"}, {"type": "Canvas", "scaleMode": "Stretch"}])",
                             "(UI Canvas.scaleMode)"},
                        Case{R"([{"type": "RectTransform", "pivot": [0.5]}])", "(UI RectTransform.pivot)"},
                        Case{R"([{"type": "UiCueAnimator", "cues": [{"kind": "ScalePunch"}]}])",
                             "(UI UiCueAnimator.cues[0].trigger)"},
                        Case{R"([{"type": "UiCueAnimator", "cues": [{"kind": "Wobble", "trigger": "Show"}]}])",
                             "(UI UiCueAnimator.cues[0].kind)"},
                        Case{R"([{"type": "UiCueAnimator", "cues": [{"kind": "FadeInOut", "trigger": "Show", "hold": -1}]}])",
                             "(UI UiCueAnimator.cues[0].hold)"},
                        Case{R"([{"type": "RectTransform"}, {"type": "Text"}, {"type": "LocalizedText"}])",
                             "(UI LocalizedText.key)"}}) {
    SCOPED_TRACE(c.components);
    // Each case loads the same file name, so an error left from the case before could satisfy the
    // checks below.
    Logs().Clear();
    // The opening text, the case's list and the closing brackets together make one whole scene
    // with a single root object.
    EXPECT_FALSE(Load(std::string(R"({"objects": [{"name": "UI", "components": )") + c.components + "}]}"));
    EXPECT_TRUE(Logs().HasContaining(engine::LogLevel::Error, "Town1GameScene.json"));
    EXPECT_TRUE(Logs().HasContaining(engine::LogLevel::Error, c.place));
  }
}

}  // namespace
