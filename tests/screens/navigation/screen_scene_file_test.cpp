/*
 * Writes a small JSON scene into a temporary assets directory, loads it through the scene file
 * loader and checks that a popup and a loading cover read from it behave as live screens. The
 * fixture's constructor prepares the file and registers the component types the text names. Load()
 * then runs the loader to its end, and the test finds the views and injects them itself before it
 * shows, closes or fades anything.
 */
#include <filesystem>
#include <fstream>

#include "engine/core/assets_path.h"
#include "engine/core/component_registry.h"
#include "engine/core/scene_file_loader.h"
#include "engine/core/scene_manager.h"
#include "engine/core/scene_reader.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "screens/loading_screen/loading_screen_view.h"
#include "screens/screen_components.h"
#include "screens_fixture.h"
#include "support/temp_dir.h"

namespace screens_test {
namespace {

using ::testing::ElementsAre;

// A popup and the loading cover as a scene file places them, loaded with the framework's field readers.
constexpr const char* SceneText = R"({"objects": [
  {"name": "Canvas", "children": [
    {"name": "FirstPopup", "components": [
       {"type": "CanvasGroup"},
       {"type": "ScreenPresenter", "ShouldPutInNavStack": true, "IsTransparent": true,
        "popupTransform": {"ref": "Canvas/FirstPopup/Body"}},
       {"type": "FirstPopupView", "closeButton": {"ref": "Canvas/FirstPopup/Body/Close"}}],
     "children": [
       {"name": "Body", "children": [{"name": "Close", "components": [{"type": "Button"}]}]}]},
    {"name": "LoadingScreen",
     "components": [{"type": "LoadingScreenView", "loadingText": {"ref": "Canvas/LoadingScreen/Text"}}],
     "children": [{"name": "Text", "components": [{"type": "Text"}]}]}]}
]})";

class ScreenSceneFileTest : public ScreensFixture {
 protected:
  // The folder has to exist before the write, because an ofstream does not create directories. The
  // stream is a temporary, so it is flushed and closed at the end of its statement, before Load()
  // reads the file.
  ScreenSceneFileTest() {
    engine::SetAssetsDirectory(_assets.Path());
    std::filesystem::create_directories(_assets.File("scenes"));
    std::ofstream(_assets.File("scenes/Town1GameScene.json")) << SceneText;
    Screens::RegisterScreenComponents(_registry);
    _registry.Register<engine::ui::CanvasGroup>("CanvasGroup");
    _registry.Register<engine::ui::Button>("Button");
    _registry.Register<engine::ui::Text>("Text");
    // The name given here has to match the "type" value in SceneText exactly. FirstPopupView
    // belongs to the tests, so its fields are read through a lambda given here.
    _registry.Register<FirstPopupView>(
        "FirstPopupView", [](const engine::SceneReader& reader, FirstPopupView& view) { view.ReadFields(reader); });
  }
  // The assets directory is set through a free function and outlives the fixture, so it is reset
  // while the temporary directory still exists.
  ~ScreenSceneFileTest() override { engine::SetAssetsDirectory(""); }

  // Loading goes on over several frames, so the loop steps the runtime until the operation is
  // done. The limit of 100 frames keeps a stuck load from hanging the test; running out of frames
  // and a failed load both give false.
  bool Load() {
    engine::SceneFileLoader loader(GetRuntime().GetScenes(), GetScheduler(), GetApplication(), _registry);
    auto operation = loader.Load("Town1GameScene", {});
    for (int frame = 0; frame < 100 && !operation->IsDone(); ++frame) Frame();
    return operation->IsDone() && !operation->Failed();
  }

 private:
  support::TempDir _assets;
  engine::ComponentRegistry _registry;
};

TEST_F(ScreenSceneFileTest, APopupFromASceneFileRegistersWhenInjectedAndClosesByItsButton) {
  ASSERT_TRUE(Load()) << ::testing::PrintToString(Errors());
  // What the town's composition root does: find the view, inactive ones included, and inject it.
  FirstPopupView* view = GameObject::FindObjectOfType<FirstPopupView>(true);
  ASSERT_NE(view, nullptr);
  view->Construct(*navigation);
  Frame();
  ScreenPresenter* presenter = navigation->GetAvailableScreen<FirstPopupView>();
  ASSERT_NE(presenter, nullptr);
  EXPECT_TRUE(presenter->IsTransparent());
  EXPECT_FALSE(presenter->GetGameObject().ActiveSelf());  // deactivated after its start
  ASSERT_NE(presenter->OnShowTransitionAnimation(), nullptr);
  ASSERT_NE(view->CloseButton(), nullptr);

  navigation->Show<FirstPopupView>();
  Wait(0.3f);
  // Drops the events of the show, so the later check sees the close alone.
  TakeJournal();
  view->CloseButton()->InvokeClick();
  Wait(0.2f);
  EXPECT_THAT(TakeJournal(), ElementsAre("Closed:FirstPopupView", "AllClosed"));

  auto* cover = GameObject::FindObjectOfType<Screens::LoadingScreen::LoadingScreenView>(true);
  ASSERT_NE(cover, nullptr);
  ASSERT_NE(cover->LoadingText(), nullptr);
  cover->Construct(GetScheduler(), GetRuntime().GetTime());
  cover->SetLoadingStatus(true);
  Frame();
  EXPECT_LT(cover->LoadingText()->Alpha(), 1.f);
}

}  // namespace
}  // namespace screens_test
