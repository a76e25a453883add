/*
 * Builds small element trees and checks the flat list of draw commands the UI system makes from
 * them. The order of the list is the drawing order, and each command carries its final colour,
 * pixel rectangle and clip, with canvas scale and group alpha already applied. Other tests cover
 * tweens on UI components, the repair of malformed text, and reuse of the list's storage between
 * builds.
 */
#include <string>

#include "engine/tween/tweens.h"
#include "engine/ui/ui_tweens.h"
#include "engine/ui/utf8.h"
#include "ui_fixture.h"

namespace ui_test {
namespace {

class DrawListTest : public UiFixture {
 protected:
  // Turns the commands into the names of the objects that own them, so a test can compare the
  // drawing order as a list of words.
  std::vector<std::string> Order(const DrawList& list) {
    std::vector<std::string> names;
    for (const DrawCommand& command : list.commands) names.push_back(command.graphic->GetGameObject().Name());
    return names;
  }
};

TEST_F(DrawListTest, ParentsDrawBeforeChildrenAndSiblingsInOrder) {
  GameObject& canvas = MakeCanvas();
  GameObject& back = MakeImage("Back", canvas, {540, 960}, {1080, 1920});
  GameObject& popup = MakeImage("Popup", canvas, {540, 960}, {800, 600});
  MakeImage("Icon", popup, {100, 100}, {50, 50});
  MakeImage("Front", canvas, {100, 100}, {10, 10});
  EXPECT_THAT(Order(ui.BuildDrawList()), testing::ElementsAre("Back", "Popup", "Icon", "Front"));

  // Moving the popup behind its siblings takes its icon along, since a subtree is drawn as one
  // run.
  popup.GetTransform().SetAsLastSibling();
  EXPECT_THAT(Order(ui.BuildDrawList()), testing::ElementsAre("Back", "Front", "Popup", "Icon"));
  // Deactivating an object removes it from the list, while disabling just the image component
  // removes that one command and leaves the children.
  back.SetActive(false);
  popup.GetComponent<Image>()->SetEnabled(false);  // its child still draws
  EXPECT_THAT(Order(ui.BuildDrawList()), testing::ElementsAre("Front", "Icon"));
}

TEST_F(DrawListTest, CanvasGroupAlphaMultipliesDownTheTree) {
  GameObject& canvas = MakeCanvas();
  GameObject& screen = MakeImage("Screen", canvas, {540, 960}, {1080, 1920});
  screen.AddComponent<CanvasGroup>().SetAlpha(0.5f);
  GameObject& panel = MakeImage("Panel", screen, {540, 960}, {100, 100});
  // This alpha belongs to the image alone and is not passed on to the children, unlike the alpha
  // of a group.
  panel.GetComponent<Image>()->SetColor({1, 0, 0, 0.8f});
  GameObject& inner = MakeElement("Inner", panel, {0, 0}, {1, 1}, {0, 0});
  inner.AddComponent<CanvasGroup>().SetAlpha(0.5f);
  inner.AddComponent<Text>("7 / 20");
  GameObject& own = MakeElement("Own", inner, {0, 0}, {1, 1}, {0, 0});
  own.AddComponent<CanvasGroup>().SetIgnoreParentGroups(true);
  own.AddComponent<Image>();

  const DrawList& list = ui.BuildDrawList();
  ASSERT_EQ(list.commands.size(), 4u);
  // The screen shows its group's 0.5, and the panel 0.8 * 0.5 = 0.4. The inner text has two groups
  // above it, 0.5 * 0.5 = 0.25, without the panel's 0.8. The last one ignores its parent groups
  // and stays at 1.
  EXPECT_FLOAT_EQ(list.commands[0].color.a, 0.5f);
  EXPECT_FLOAT_EQ(list.commands[1].color.a, 0.4f);
  EXPECT_FLOAT_EQ(list.commands[1].color.r, 1.f);
  EXPECT_FLOAT_EQ(list.commands[2].color.a, 0.25f);
  EXPECT_FLOAT_EQ(list.commands[3].color.a, 1.f);

  // A hidden screen (alpha 0) draws nothing of its subtree but the groups that ignore it.
  screen.GetComponent<CanvasGroup>()->SetAlpha(0.f);
  EXPECT_THAT(Order(ui.BuildDrawList()), testing::ElementsAre("Own"));
}

TEST_F(DrawListTest, CommandsCarryScreenPixelsSpritesFillsAndText) {
  // Half the size the other numbers are given in, so lengths and font sizes reach the commands
  // halved.
  ui.SetScreenSize({540, 960});
  GameObject& canvas = MakeCanvas();
  GameObject& icon = MakeImage("Icon", canvas, {100, 200}, {80, 40});
  Image& image = *icon.GetComponent<Image>();
  image.SetSprite("dollar");
  image.SetType(ImageType::Filled);
  image.SetFillAmount(0.25f);
  GameObject& label = MakeElement("Label", canvas, {0.5f, 0.5f}, {0.5f, 0.5f}, {400, 60});
  Text& text = label.AddComponent<Text>("3.5Kᵗʰ");
  text.SetFontSize(48);
  text.SetAlignment(TextAlignment::MiddleLeft);
  // Gets no sprite in this test, which is why its command is a plain rectangle and not an image.
  MakeImage("Plain", canvas, {10, 10}, {20, 20});

  const DrawList& list = ui.BuildDrawList();
  EXPECT_EQ(list.screenSize, glm::vec2(540, 960));
  ASSERT_EQ(list.commands.size(), 3u);
  const DrawCommand& picture = list.commands[0];
  EXPECT_EQ(picture.kind, DrawKind::Image);
  EXPECT_EQ(picture.sprite, "dollar");
  // Centred on (100, 200) with size 80 x 40, the icon spans 60 to 140 and 180 to 220, and half of
  // that on screen.
  ExpectRect(picture.rect, Rect{{30, 90}, {70, 110}});
  // A fill of 0.25 keeps a quarter of the width of 40 pixels, measured from the left: 30 to 40.
  ExpectRect(picture.FilledRect(), Rect{{30, 90}, {40, 110}});
  // Flipping mirrors the rectangle in the screen height and swaps the edges so that the minimum
  // stays the smaller one: 960 - 110 = 850 and 960 - 90 = 870.
  ExpectRect(picture.rect.FlippedY(960), Rect{{30, 850}, {70, 870}});
  const DrawCommand& words = list.commands[1];
  EXPECT_EQ(words.kind, DrawKind::Text);
  EXPECT_EQ(words.text, "3.5Kᵗʰ");
  EXPECT_FLOAT_EQ(words.fontSize, 24.f);
  EXPECT_EQ(words.alignment, TextAlignment::MiddleLeft);
  EXPECT_EQ(list.commands[2].kind, DrawKind::Rectangle);
}

TEST_F(DrawListTest, MasksClipTheirChildrenAndCanvasesSortByOrder) {
  GameObject& overlay = MakeCanvas("Overlay");
  // Created first but with the higher order, so it must be drawn after the main canvas.
  overlay.GetComponent<Canvas>()->SetSortingOrder(10);
  MakeImage("Cover", overlay, {540, 960}, {1080, 1920});
  GameObject& canvas = MakeCanvas("Main");
  GameObject& window = MakeElement("Window", canvas, {0, 0}, {0, 0}, {100, 100}, {150, 150});
  // The window has a mask but no graphic, so it adds no command of its own and just limits its
  // children.
  window.AddComponent<RectMask>();
  MakeImage("Strip", window, {50, 200}, {100, 400});

  const DrawList& list = ui.BuildDrawList();
  EXPECT_THAT(Order(list), testing::ElementsAre("Strip", "Cover"));
  EXPECT_TRUE(list.commands[0].clipped);
  // The window is 100 wide around (150, 150), so it clips to 100..200 on both axes, although the
  // strip is 400 high.
  ExpectRect(list.commands[0].clipRect, Rect{{100, 100}, {200, 200}});
  EXPECT_FALSE(list.commands[1].clipped);
}

TEST_F(DrawListTest, UiTweensFadeAndStopByTarget) {
  // The UI fixture is used without the tween fixture here, so the test makes its own manager for
  // the runtime.
  engine::TweenManager tweens(GetRuntime());
  GameObject& canvas = MakeCanvas();
  CanvasGroup& group = canvas.AddComponent<CanvasGroup>();
  GameObject& close = MakeImage("Close", canvas, {100, 100}, {50, 50});
  Image& image = *close.GetComponent<Image>();
  group.SetAlpha(0.f);
  UiTweens::Fade(group, 1.f, 0.25f);
  UiTweens::Fade(image, 0.5f, 0.1f).SetEase(engine::Ease::Linear);
  GetRuntime().Step(0.05f);
  // Half of 0.1 s has passed on the way from 1 to 0.5.
  EXPECT_NEAR(image.Alpha(), 0.75f, 1e-4f);
  // Killing by the image's address finds one tween. The fade of the group has another target and
  // runs on to its end.
  EXPECT_EQ(engine::Tweens::Kill(&image), 1);
  GetRuntime().Step(0.3f);
  EXPECT_NEAR(image.Alpha(), 0.75f, 1e-4f);
  EXPECT_FLOAT_EQ(group.Alpha(), 1.f);

  RectTransform& rect = *close.GetComponent<RectTransform>();
  UiTweens::AnchorPosY(rect, rect.AnchoredPosition().y - 13.f, 0.05f);
  GetRuntime().Step(0.1f);
  // The anchor starts at 100, so y ends at 100 - 13 = 87 and x is left alone.
  EXPECT_NEAR(rect.AnchoredPosition().y, 87.f, 1e-4f);
  EXPECT_NEAR(rect.AnchoredPosition().x, 100.f, 1e-4f);
}

TEST_F(DrawListTest, TextIsAlwaysValidUtf8) {
  Text text;
  // The first byte opens a two-byte character that the next byte does not continue, so it is
  // replaced and the "(" survives. The last three bytes encode a surrogate, which UTF-8 forbids,
  // and each of them gets a replacement of its own.
  text.SetText("ok \xC3\x28 \xE1\xB5\x97\xCA\xB0 \xED\xA0\x80");
  EXPECT_TRUE(IsValidUtf8(text.GetText()));
  EXPECT_EQ(text.GetText(), "ok \xEF\xBF\xBD( ᵗʰ \xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD");
  // Counts characters and not bytes: one byte, three bytes and two bytes make 3.
  EXPECT_EQ(CountCodePoints("Kᵗʰ"), 3u);
}

TEST_F(DrawListTest, RebuildingAnUnchangedScreenKeepsItsStorage) {
  GameObject& canvas = MakeCanvas();
  for (int i = 0; i < 50; ++i) MakeImage("Item", canvas, {10.f * i, 100}, {10, 10});
  const DrawList& first = ui.BuildDrawList();
  // The same address and capacity after ten more builds mean that the list was refilled in place
  // without a new allocation.
  const DrawCommand* storage = first.commands.data();
  const std::size_t capacity = first.commands.capacity();
  for (int i = 0; i < 10; ++i) ui.BuildDrawList();
  EXPECT_EQ(ui.LastDrawList().commands.data(), storage);
  EXPECT_EQ(ui.LastDrawList().commands.capacity(), capacity);
}

}  // namespace
}  // namespace ui_test
