/*
 * Checks the tutorial's pointer arrows: how one is placed, how its picture bobs, and how arrows
 * are reused after being disposed. The view hands out arrows copied from an inactive template; the
 * arrow's own transform carries its place while a child picture does the bobbing, so position and
 * animation can be checked separately.
 */
#include "screens/tutorial/tutorial_view.h"

#include <gtest/gtest.h>

#include "engine/core/transform.h"
#include "screens/tutorial/tutorial_ui_arrow.h"
#include "../game_screens_fixture.h"

namespace game_screens_test {
namespace {

using Screens::Tutorial::TutorialUIArrow;
using Screens::Tutorial::TutorialView;

// The tutorial's view as the town lays it out: an inactive arrow template whose picture rests 10 units
// above the arrow's place.
class TutorialViewTest : public GameScreensFixture {
 protected:
  TutorialViewTest() {
    GameObject& root = Element("TutorialView", *canvas, {540, 960}, {1080, 1920});
    root.SetActive(false);
    GameObject& arrow = Element("TutorialUIArrowTemplate", root, {0, 0}, {0, 0});
    arrow.SetActive(false);
    GameObject& image = Element("ArrowImage", arrow, {0, 10}, {150, 150});
    auto& arrowTemplate = arrow.AddComponent<TutorialUIArrow>();
    arrowTemplate.arrowTransform = &image.GetTransform();
    view = &root.AddComponent<TutorialView>();
    view->tutorialUIArrowTemplate = &arrowTemplate;
    // The root stays inactive until the template is assigned, because the view already has one
    // arrow before a test asks for any and needs the template to make it.
    root.SetActive(true);
  }
  static float PictureY(const TutorialUIArrow& arrow) { return arrow.arrowTransform->LocalPosition().y; }

  TutorialView* view = nullptr;
};

TEST_F(TutorialViewTest, AnArrowStandsWhereItIsPutAndBobsFiftyUpAndBackEveryFourTenths) {
  EXPECT_EQ(view->ArrowCount(), 1) << "one made up front";
  TutorialUIArrow& arrow = view->CreateNewArrow({300.f, 700.f, 0.f});
  EXPECT_TRUE(arrow.GetGameObject().ActiveSelf());
  EXPECT_FLOAT_EQ(arrow.GetTransform().Position().x, 300.f);
  EXPECT_FLOAT_EQ(arrow.GetTransform().Position().y, 700.f);
  const float rest = PictureY(arrow);
  Advance(0.4f);
  EXPECT_NEAR(PictureY(arrow), rest + 50.f, 0.5f);
  Advance(0.4f);
  EXPECT_NEAR(PictureY(arrow), rest, 0.5f);

  // Moved mid-bob: the bob starts again from the picture's rest.
  Advance(0.2f);
  // At this point the picture is about halfway up. Its height is local to the arrow, so a move
  // must put it back at rest explicitly, at once and not on the next frame.
  arrow.SetPosition({100.f, 200.f, 0.f});
  EXPECT_FLOAT_EQ(PictureY(arrow), rest);
  EXPECT_FLOAT_EQ(arrow.GetTransform().Position().y, 200.f);

  Advance(0.1f);
  arrow.Dispose();
  EXPECT_FALSE(arrow.GetGameObject().ActiveSelf());
  EXPECT_FLOAT_EQ(PictureY(arrow), rest) << "given back at rest";
  // Time passes after the disposal to show that the bob has really stopped and not just been
  // reset.
  Advance(0.3f);
  EXPECT_FLOAT_EQ(PictureY(arrow), rest) << "and still";
}

TEST_F(TutorialViewTest, AFreeArrowIsUsedAgainAndANewOneIsMadeOnlyWhenAllAreShown) {
  TutorialUIArrow& first = view->CreateNewArrow({100.f, 100.f, 0.f});
  TutorialUIArrow& second = view->CreateNewArrow({200.f, 100.f, 0.f});
  EXPECT_NE(&first, &second);
  // Two arrows are shown but the count is 2, not 3, so the first request used the one made up
  // front.
  EXPECT_EQ(view->ArrowCount(), 2);
  first.Dispose();
  EXPECT_EQ(&view->CreateNewArrow({300.f, 100.f, 0.f}), &first);
  EXPECT_EQ(view->ArrowCount(), 2);
  EXPECT_EQ(first.GetTransform().Parent(), &view->GetTransform()) << "the copies live under the view";
}

}  // namespace
}  // namespace game_screens_test
