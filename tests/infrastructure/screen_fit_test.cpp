/*
 * Lays the town's screens out at several screen shapes and checks that what is drawn stays
 * visible. For each shape the fixture starts the game, sets the screen size and insets on the UI
 * system and lets two frames pass. The test then measures the HUD and, one after another, each
 * popup it opens, closing it before the next. Rectangles have y pointing up, so the bottom inset
 * moves the lower edge. An error logged along the way fails the test at tear-down.
 */
#include <any>
#include <string>
#include <vector>

#include <glm/glm.hpp>
#include <gtest/gtest.h>

#include "data/types/district_type.h"
#include "engine/core/assets_path.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/transform.h"
#include "engine/ui/draw_list.h"
#include "engine/ui/graphic.h"
#include "engine/ui/safe_area.h"
#include "engine/ui/ui_system.h"
#include "screens/navigation/screen_navigation_system.h"
#include "screens/settings_popup/settings_popup_view.h"
#include "screens/slot_machine_popup/i_slot_machine.h"
#include "screens/slot_machine_popup/slot_machine_popup_view.h"
#include "screens/upgrades_popup/upgrades_popup_view.h"
#include "town_game_fixture.h"

namespace {

using engine::LogLevel;
using engine::ui::Rect;
using engine::ui::ScreenInsets;

// The shapes players hold: 9:20 to 9:19.5 phones, 9:16, a 3:4 tablet and a landscape window. The phones
// get a notch and a home bar, as their browsers report them.
struct Shape {
  // Becomes part of the test's name, where GoogleTest accepts only letters, digits and
  // underscores.
  const char* name;
  glm::vec2 size;
  ScreenInsets insets;
};

// The list sits inside a function because the suite is registered during static initialisation. It
// is built at the first call, so it cannot be read before it exists.
const std::vector<Shape>& Shapes() {
  static const std::vector<Shape> shapes = {
      {"360x800", {360.f, 800.f}, {0.f, 32.f, 0.f, 20.f}},
      {"390x844", {390.f, 844.f}, {0.f, 47.f, 0.f, 34.f}},
      {"432x960", {432.f, 960.f}, {0.f, 40.f, 0.f, 24.f}},
      {"540x960", {540.f, 960.f}, {}},
      {"768x1024", {768.f, 1024.f}, {0.f, 24.f, 0.f, 20.f}},
      {"1280x720", {1280.f, 720.f}, {}},
  };
  return shapes;
}

// The least a slot machine popup can be opened on: it ignores the tokens it is given and reports a
// fixed position.
class TownMachine final : public Screens::SlotMachinePopup::ISlotMachine {
 public:
  void TakeTokens(int) override {}
  glm::vec3 TokenRootPosition() const override { return {0.f, 1.f, 0.f}; }
};

// Half a pixel of slack on each side absorbs layout rounding. With an outer span of 0 to 360 and a
// margin of 8, an inner span of 7.5 to 352.5 still passes.
bool Inside(const Rect& inner, const Rect& outer, float margin) {
  constexpr float Rounding = 0.5f;
  return inner.min.x >= outer.min.x + margin - Rounding && inner.min.y >= outer.min.y + margin - Rounding &&
         inner.max.x <= outer.max.x - margin + Rounding && inner.max.y <= outer.max.y - margin + Rounding;
}

// Climbs from the object to its root and puts each parent's name in front, giving paths such as
// UI/MainScreen/..., which the safe-area check matches by their beginning.
std::string PathOf(const engine::GameObject& object) {
  std::string path = object.Name();
  for (const engine::Transform* at = object.GetTransform().Parent(); at != nullptr; at = at->Parent()) {
    path = at->GetGameObject().Name() + "/" + path;
  }
  return path;
}

std::string Describe(const Rect& rect) {
  return "(" + std::to_string(rect.min.x) + ", " + std::to_string(rect.min.y) + ")-(" + std::to_string(rect.max.x) +
         ", " + std::to_string(rect.max.y) + ")";
}

// The shipped town's screens laid out at every shape: what a player sees of each element must be on the
// screen, the HUD inside the safe area and the popups' windows clear of the screen's edges.
class ScreenFitTest : public infrastructure_test::TownGameFixture, public ::testing::WithParamInterface<Shape> {
 protected:
  static constexpr float PopupMargin = 8.f;  // pixels, at the smallest phone

  void SetUp() override {
    engine::SetAssetsDirectory("");
    StartGameAfterTheTutorial();
    RunUntilPlayable();
    // The UI system belongs to the running game, so the shape can be set only once the game has
    // started. The two frames below pass before anything is measured.
    engine::ui::UiSystem& ui = GetGame().Services().Ui();
    ui.SetScreenSize(GetParam().size);
    ui.SetSafeAreaInsets(GetParam().insets);
    StepFrames(2);
  }
  void TearDown() override {
    // The log is read before the base fixture is torn down, and each error becomes a failure of
    // its own with its text.
    for (const std::string& line : Logs().Texts(LogLevel::Error)) ADD_FAILURE() << "logged error: " << line;
    TownGameFixture::TearDown();
  }

  Rect Screen() const { return Rect{glm::vec2(0.f), GetParam().size}; }
  Rect SafeRect() const {
    const ScreenInsets& insets = GetParam().insets;
    // A 400x800 screen with a bottom inset of 20 and a top inset of 30 gives (0, 20)-(400, 770).
    return Rect{{insets.left, insets.bottom}, GetParam().size - glm::vec2(insets.right, insets.top)};
  }

  // Every drawn element (what a mask lets through of it) inside the screen; the HUD inside the safe area.
  void ExpectEverythingDrawnOnScreen(const char* moment) {
    const engine::ui::DrawList& drawn = GetGame().Services().Ui().BuildDrawList();
    ASSERT_FALSE(drawn.commands.empty());
    for (const engine::ui::DrawCommand& command : drawn.commands) {
      // A masked element may reach far past the screen, as a scrolled list does, so what counts is
      // the part left after cutting it to its mask.
      const Rect seen = command.clipped ? command.rect.Intersect(command.clipRect) : command.rect;
      // Nothing of this element shows, and the intersection of two rectangles that do not meet has
      // no meaningful position to check.
      if (seen.Size().x <= 0.f || seen.Size().y <= 0.f) continue;
      const std::string path = PathOf(command.graphic->GetGameObject());
      EXPECT_TRUE(Inside(seen, Screen(), 0.f)) << moment << ": " << path << " at " << Describe(seen);
      // `rfind` with position 0 can match only at the start, so this asks whether the path begins
      // with the prefix. Other elements may extend under the notch, as a full-screen backdrop
      // would.
      if (path.rfind("UI/MainScreen/", 0) == 0) {
        EXPECT_TRUE(Inside(seen, SafeRect(), 0.f)) << moment << ": " << path << " leaves the safe area, at "
                                                   << Describe(seen);
      }
    }
  }

  void ExpectWindowClearOfTheEdges(const std::string& windowPath) {
    for (engine::GameObject* root : GetRuntime().GetScenes().ActiveScene().RootGameObjects()) {
      if (root->Name() != "UI") continue;
      // The path is relative to the UI root, so it starts at "Popups/" and leaves out "UI/".
      engine::Transform* window = root->GetTransform().Find(windowPath);
      ASSERT_NE(window, nullptr) << windowPath;
      // Takes the window's whole rectangle, with no mask applied, and holds it to the safe area
      // less the margin: with no left inset its left edge may be at 7.5 pixels or more.
      const Rect rect = engine::ui::RectTransform::Of(window->GetGameObject()).ScreenRect();
      EXPECT_TRUE(Inside(rect, SafeRect(), PopupMargin)) << windowPath << " at " << Describe(rect);
    }
  }

  Screens::ScreenNavigationSystem& Navigation() { return GetGame().Scope().GetScreenNavigationSystem(); }
  void CloseAll() {
    Navigation().ForceCloseAllScreens();
    // Game time passes after the close, so the next popup is not measured on the very frame the
    // last one was dismissed.
    Advance(0.6f);
  }
};

TEST_P(ScreenFitTest, TheHudAndEveryPopupStayOnTheScreen) {
  ExpectEverythingDrawnOnScreen("the town");

  Navigation().Show<Screens::UpgradesPopup::UpgradesPopupView>(Data::Types::DistrictType::District1);
  Advance(0.6f);
  ExpectEverythingDrawnOnScreen("the upgrades popup");
  ExpectWindowClearOfTheEdges("Popups/UpgradesPopup/Window");
  CloseAll();

  Navigation().Show<Screens::SettingsPopup::SettingsPopupView>();
  Advance(0.6f);
  ExpectEverythingDrawnOnScreen("the settings popup");
  ExpectWindowClearOfTheEdges("Popups/SettingsPopup/Window");
  CloseAll();

  // Must outlive the popup, which gets a bare pointer to it; CloseAll below runs before it goes
  // out of scope.
  TownMachine machine;
  // `std::any` gives a value back only under the exact type it was stored as. Without the cast it
  // would hold a TownMachine*, and a request for an ISlotMachine* would fail.
  Navigation().Show<Screens::SlotMachinePopup::SlotMachinePopupView>(
      std::any(static_cast<Screens::SlotMachinePopup::ISlotMachine*>(&machine)));
  Advance(0.6f);
  ExpectEverythingDrawnOnScreen("the slot machine popup");
  ExpectWindowClearOfTheEdges("Popups/SlotMachinePopup/Window");
  CloseAll();
}

INSTANTIATE_TEST_SUITE_P(Shapes, ScreenFitTest, ::testing::ValuesIn(Shapes()),
                         [](const auto& shape) { return std::string("At") + shape.param.name; });

}  // namespace
