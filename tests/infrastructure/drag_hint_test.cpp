/*
 * Starts a game before and after its tutorial and checks whether the drag hint is on screen, both
 * by the view's own answer and by the alpha of its canvas group.
 */
#include <string>

#include <gtest/gtest.h>

#include "engine/core/assets_path.h"
#include "engine/core/log.h"
#include "engine/ui/canvas_group.h"
#include "screens/tutorial/drag_hint_view.h"
#include "town_game_fixture.h"

namespace {

using Screens::Tutorial::DragHintView;

class DragHintTest : public infrastructure_test::TownGameFixture {
 protected:
  void SetUp() override { engine::SetAssetsDirectory(""); }
  // The log is read before the base class takes the game down. ADD_FAILURE doesn't leave the
  // function, so every error line is reported and the base teardown still runs.
  void TearDown() override {
    for (const std::string& line : Logs().Texts(engine::LogLevel::Error)) ADD_FAILURE() << "logged error: " << line;
    TownGameFixture::TearDown();
  }
  float HintAlpha() { return FindInScene<DragHintView>().GetGameObject().GetComponent<engine::ui::CanvasGroup>()->Alpha(); }
};

// A new game's first screen says how to play; the first drag is the answer, and the hint goes.
TEST_F(DragHintTest, ANewGameShowsTheHandUntilTheFirstDrag) {
  StartGame();
  RunUntilPlayable();
  Advance(1.f);
  EXPECT_TRUE(FindInScene<DragHintView>().IsShown());
  EXPECT_FLOAT_EQ(HintAlpha(), 1.f);

  PressAndDrag({0.f, 200.f});
  // A tenth of a second more than the fade takes, so that the alpha can be expected at exactly 0
  // and not somewhere on the way.
  Advance(DragHintView::FadeDuration + 0.1f);
  Release(ScreenCenter());
  EXPECT_FALSE(FindInScene<DragHintView>().IsShown());
  EXPECT_FLOAT_EQ(HintAlpha(), 0.f);
}

TEST_F(DragHintTest, AGameAfterTheTutorialShowsNoHint) {
  StartGameAfterTheTutorial();
  RunUntilPlayable();
  // The same wait that brings the hint to full alpha in a new game, so a hint that wrongly
  // appeared would be visible by now.
  Advance(1.f);
  EXPECT_FALSE(FindInScene<DragHintView>().IsShown());
  EXPECT_FLOAT_EQ(HintAlpha(), 0.f);
}

}  // namespace
