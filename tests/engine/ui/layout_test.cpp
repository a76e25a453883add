/*
 * Checks how a tree of RectTransforms turns into screen rectangles, with expected numbers worked
 * out by hand for a 1080 x 1920 reference. The tests build trees with MakeCanvas and MakeElement,
 * change a window, anchor, pivot, size or parent, then read back ScreenRect, AnchoredPosition or
 * the world position. y grows upward, and the anchored position runs from the anchors to the
 * pivot, which starts at the element's centre. At the fixture's own window size one layout unit is
 * one pixel.
 */
#include <cmath>

#include "ui_fixture.h"

namespace ui_test {
namespace {

class LayoutTest : public UiFixture {};

TEST_F(LayoutTest, TheCanvasScalesTheReferenceLayoutToTheWindow) {
  struct Case {
    glm::vec2 window;
    CanvasScaleMode mode;
    float expectedScale;
  };
  // The scales come from the two ratios of window to reference. MatchWidthOrHeight expects their
  // geometric mean: 1080 x 2400 gives sqrt(1 * 1.25), about 1.118, and the landscape window gives
  // 1 because its ratios cancel. Expand takes the smaller ratio, 0.5625, and Shrink the larger,
  // about 1.778.
  const Case cases[] = {
      {{1080, 1920}, CanvasScaleMode::MatchWidthOrHeight, 1.f},
      {{540, 960}, CanvasScaleMode::MatchWidthOrHeight, 0.5f},
      {{1080, 2400}, CanvasScaleMode::MatchWidthOrHeight, std::sqrt(1.25f)},  // a taller phone
      {{1920, 1080}, CanvasScaleMode::MatchWidthOrHeight, std::sqrt(1920.f / 1080 * 1080.f / 1920)},
      {{1920, 1080}, CanvasScaleMode::Expand, 1080.f / 1920},
      {{1920, 1080}, CanvasScaleMode::Shrink, 1920.f / 1080},
  };
  GameObject& canvasObject = MakeCanvas();
  Canvas& canvas = *canvasObject.GetComponent<Canvas>();
  // A 100 x 100 badge in the upper-right corner, and a bar across the bottom.
  GameObject& badge = MakeElement("Badge", canvasObject, {1, 1}, {1, 1}, {100, 100}, {-50, -50});
  GameObject& bar = MakeElement("Bar", canvasObject, {0, 0}, {1, 0}, {0, 200}, {0, 100});
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.window.x << "x" << c.window.y);
    canvas.SetScaleMode(c.mode);
    ui.SetScreenSize(c.window);
    const float s = c.expectedScale;
    EXPECT_NEAR(canvas.ScaleFactor(), s, 1e-4f);
    // The canvas rectangle is in layout units and centred on zero: 540 x 960 at scale 0.5 still
    // spans -540..540 by -960..960.
    ExpectRect(canvasObject.GetComponent<RectTransform>()->GetRect(),
               Rect{-c.window / s * 0.5f, c.window / s * 0.5f}, 1e-2f);
    // The badge's centre sits 50 units in from the corner and half its size is 50, so its outer
    // edges touch the window's edges at any scale.
    ExpectRect(badge.GetComponent<RectTransform>()->ScreenRect(), Rect{c.window - 100.f * s, c.window}, 1e-2f);
    ExpectRect(bar.GetComponent<RectTransform>()->ScreenRect(), Rect{{0, 0}, {c.window.x, 200.f * s}}, 1e-2f);
    // Under a canvas, world positions are screen pixels.
    const glm::vec3 badgeCentre = badge.GetTransform().Position();
    EXPECT_NEAR(badgeCentre.x, c.window.x - 50.f * s, 1e-2f);
    EXPECT_NEAR(badgeCentre.y, c.window.y - 50.f * s, 1e-2f);
    // The anchored position stays what the layout said whatever the window.
    EXPECT_NEAR(badge.GetComponent<RectTransform>()->AnchoredPosition().x, -50.f, 1e-3f);
  }
}

TEST_F(LayoutTest, PivotSizeDeltaAndNestingCombine) {
  GameObject& canvas = MakeCanvas();
  GameObject& panel = MakeElement("Panel", canvas, {0.5f, 0.5f}, {0.5f, 0.5f}, {600, 400});
  RectTransform& child = RectTransform::Of(MakeElement("Child", panel, {0, 1}, {1, 1}, {-40, 100}));
  // With the pivot on the top edge, the -20 below places that edge; with a centred pivot it would
  // place the middle.
  child.SetPivot({0.5f, 1.f});
  child.SetAnchoredPosition({0, -20});
  // The panel spans 240..840 x 760..1160; the child stretches across it, 20 in from each side, hanging
  // 20 below its top edge.
  ExpectRect(child.ScreenRect(), Rect{{260, 1040}, {820, 1140}});
  EXPECT_EQ(child.Size(), glm::vec2(560, 100));
  // The anchors still span the panel's 600, so a width of 300 has to come from a size delta of
  // -300.
  child.SetSizeWithCurrentAnchors(Axis::Horizontal, 300);
  EXPECT_NEAR(child.Size().x, 300.f, 1e-4f);

  // Scale on the way down scales everything below, around each pivot.
  panel.GetTransform().SetLocalScale({0.5f, 0.5f, 1});
  // Half of 600 x 400 round the panel's centre at (540, 960).
  ExpectRect(panel.GetComponent<RectTransform>()->ScreenRect(), Rect{{390, 860}, {690, 1060}});
  ui.Layout();
  // The child is 300 x 100 by now and shrinks to 150 x 50; its gap below the panel's top shrinks
  // from 20 to 10, so its top is at 1060 - 10 = 1050.
  ExpectRect(child.ScreenRect(), Rect{{465, 1000}, {615, 1050}});
}

TEST_F(LayoutTest, TransformMovesShowInTheAnchoredPositionAndSurviveResizes) {
  GameObject& canvas = MakeCanvas();
  GameObject& label = MakeElement("Label", canvas, {0, 1}, {0, 1}, {100, 50}, {200, -300});
  RectTransform& rect = *label.GetComponent<RectTransform>();
  // Move it in screen pixels, as a flying label does.
  label.GetTransform().SetPosition({500, 1000, 0});
  // The anchor is the canvas's top-left corner, (0, 1920) on screen, so a y of 1000 reads as -920.
  EXPECT_NEAR(rect.AnchoredPosition().x, 500.f, 1e-3f);
  EXPECT_NEAR(rect.AnchoredPosition().y, 1000.f - 1920.f, 1e-3f);
  ui.SetScreenSize({540, 1200});  // taller than the reference: the top-left anchor moved
  const float s = canvas.GetComponent<Canvas>()->ScaleFactor();
  EXPECT_NEAR(rect.AnchoredPosition().y, 1000.f - 1920.f, 1e-3f);
  // The corner is now at y = 1200 pixels, and the -920 units and the half size of 50 x 25 are
  // scaled before being added to it.
  ExpectRect(rect.ScreenRect(),
             Rect{{(500 - 50) * s, 1200 + (-920 - 25) * s}, {(500 + 50) * s, 1200 + (-920 + 25) * s}}, 1e-2f);
}

TEST_F(LayoutTest, AnchorChangesKeepTheAnchoredPositionAndReparentingKeepsTheScreenPlace) {
  GameObject& canvas = MakeCanvas();
  GameObject& top = MakeElement("Top", canvas, {0, 1}, {1, 1}, {0, 200}, {0, -100});
  GameObject& upper = MakeElement("Upper", canvas, {0, 0}, {1, 1}, {0, 0});
  GameObject& wallet = MakeElement("Wallet", top, {0, 0.5f}, {0, 0.5f}, {300, 100}, {200, 0});
  RectTransform& rect = *wallet.GetComponent<RectTransform>();
  const Rect before = rect.ScreenRect();
  // Upper fills the canvas, so the wallet's left-middle anchor drops from y = 1820 to y = 960. The
  // anchored position has to absorb the difference for the rectangle to stay, and give it back on
  // the return to Top.
  wallet.GetTransform().SetParent(&upper.GetTransform());
  ExpectRect(rect.ScreenRect(), before);
  wallet.GetTransform().SetParent(&top.GetTransform());
  ExpectRect(rect.ScreenRect(), before);
  EXPECT_NEAR(rect.AnchoredPosition().x, 200.f, 1e-3f);

  // Here the opposite holds: the 200 is kept and the place gives way, so the centre lands 200 past
  // the right edge.
  rect.SetAnchors({1, 0.5f}, {1, 0.5f});
  EXPECT_NEAR(rect.AnchoredPosition().x, 200.f, 1e-3f);
  EXPECT_NEAR(rect.ScreenRect().Center().x, 1080.f + 200.f, 1e-3f);
}

TEST_F(LayoutTest, ChildrenFollowTheirParentsNewRectangleAtOnce) {
  GameObject& canvas = MakeCanvas();
  GameObject& panel = MakeElement("Panel", canvas, {0.5f, 0.5f}, {0.5f, 0.5f}, {600, 400});
  GameObject& fill = MakeElement("Fill", panel, {0, 0}, {0, 1}, {300, 0}, {150, 0});
  GameObject& close = MakeElement("Close", fill, {1, 1}, {1, 1}, {40, 40}, {-20, -20});
  RectTransform& panelRect = *panel.GetComponent<RectTransform>();
  panelRect.SetSizeDelta({800, 600});
  // Read straight from the Transforms: no layout pass in between.
  EXPECT_NEAR(fill.GetTransform().Position().x, 540 - 400 + 150, 1e-3f);
  EXPECT_NEAR(close.GetTransform().Position().y, 960 + 300 - 20, 1e-3f);
  // Fill keeps its centre at x = 290 and is now 100 wide, so its right edge is at 340 and Close
  // sits at 320.
  fill.GetComponent<RectTransform>()->SetSizeWithCurrentAnchors(Axis::Horizontal, 100);
  EXPECT_NEAR(close.GetTransform().Position().x, 540 - 400 + 150 + 50 - 20, 1e-3f);
  // The pivot point stays at (540, 960) and the panel now grows up and right from it, which puts
  // its top at 1560.
  panelRect.SetPivot({0, 0});
  EXPECT_NEAR(close.GetTransform().Position().y, 960 + 600 - 20, 1e-3f);
}

TEST_F(LayoutTest, ACopyKeepsItsAnchoredPositionUnderANewParent) {
  GameObject& canvas = MakeCanvas();
  GameObject& small = MakeElement("Small", canvas, {0.5f, 0.5f}, {0.5f, 0.5f}, {200, 200});
  GameObject& large = MakeElement("Large", canvas, {0, 0}, {1, 1}, {0, 0});
  GameObject& prototype = MakeElement("Row", small, {0, 1}, {0, 1}, {50, 50}, {25, -25});
  prototype.AddComponent<Image>();
  GameObject& copy = GameObject::Instantiate(prototype, &large.GetTransform());
  RectTransform& rect = *copy.GetComponent<RectTransform>();
  EXPECT_NEAR(rect.AnchoredPosition().x, 25.f, 1e-3f);
  EXPECT_NEAR(rect.AnchoredPosition().y, -25.f, 1e-3f);
  ui.Layout();
  // The same offset of (25, -25), now measured from the canvas's top-left corner instead of
  // Small's.
  ExpectRect(rect.ScreenRect(), Rect{{0, 1870}, {50, 1920}});
  // The copy's layout caches are its own: it draws its own image.
  const DrawList& list = ui.BuildDrawList();
  // One command for the prototype and one for the copy; Small precedes Large under the canvas, so
  // the copy's comes second.
  ASSERT_EQ(list.commands.size(), 2u);
  EXPECT_EQ(list.commands[1].graphic, copy.GetComponent<Image>());
}

}  // namespace
}  // namespace ui_test
