/*
 * Boots a town and checks its screens: what the main screen shows at rest, the cues it plays, and
 * how the two popups open and leave walking possible. Objects are looked up by their path below
 * the scene's UI root, and a missing object or component throws, which fails the running test at
 * that point. Actions go in as presses and drags at screen points or as direct calls on the
 * presenter and the navigation, with frames stepped in between wherever an effect takes time to
 * show. SetUp has already run the game to a playable town when a test body begins.
 */
#include <functional>
#include <string>

#include <glm/glm.hpp>
#include <gtest/gtest.h>

#include "data/types/district_type.h"
#include "engine/core/assets_path.h"
#include "engine/core/log.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "infrastructure/composition/town_scope.h"
#include "screens/main_screen/main_screen_view.h"
#include "screens/navigation/screen_presenter.h"
#include "screens/settings_popup/settings_popup_view.h"
#include "screens/upgrades_popup/upgrades_popup_view.h"
#include "town_game_fixture.h"

namespace {

using engine::LogLevel;
using Screens::MainScreen::IMainScreenPresenter;
using Screens::SettingsPopup::SettingsPopupView;
using Screens::UpgradesPopup::UpgradesPopupView;

// The shipped town with its screens, booted on the manual clock and played through the engine's input.
class TownScreensTest : public infrastructure_test::TownGameFixture {
 protected:
  void SetUp() override {
    engine::SetAssetsDirectory("");
    StartGame();
    RunUntilPlayable();
  }
  void TearDown() override {
    // ADD_FAILURE does not return, so each error line is reported and the fixture's own teardown
    // still runs after the log has been read.
    for (const std::string& line : Logs().Texts(LogLevel::Error)) ADD_FAILURE() << "logged error: " << line;
    TownGameFixture::TearDown();
  }

  Infrastructure::Composition::TownScope& Town() {
    // The cast to a reference throws std::bad_cast when the current scope is of another type, so a
    // town has to be running when this is called.
    return dynamic_cast<Infrastructure::Composition::TownScope&>(*GetGame().Scope().GetTownScopeHost().CurrentScope());
  }
  IMainScreenPresenter& MainScreen() { return Town().GetMainScreenPresenter(); }
  Screens::ScreenNavigationSystem& Navigation() { return GetGame().Scope().GetScreenNavigationSystem(); }

  engine::GameObject& Ui(const std::string& path) {
    // A root named UI that lacks the path does not end the search. Inactive objects are found too,
    // which the checks on hidden popups need.
    for (engine::GameObject* root : GetRuntime().GetScenes().ActiveScene().RootGameObjects()) {
      if (root->Name() != "UI") continue;
      if (engine::Transform* found = root->GetTransform().Find(path)) return found->GetGameObject();
    }
    throw std::logic_error("no UI/" + path + " in the scene");
  }
  template <class T>
  T& UiPart(const std::string& path) {
    T* part = Ui(path).GetComponent<T>();
    if (part == nullptr) throw std::logic_error("UI/" + path + " lacks the component");
    return *part;
  }
  engine::ui::Rect ScreenRect(const std::string& path) { return UiPart<engine::ui::RectTransform>(path).ScreenRect(); }

  void Tap(glm::vec2 at) {
    Press(at);
    Release(at);
    StepFrames(1);
  }
  // A finger that lands below the popup's window and drags sideways: the character walks.
  void WalkBesideTheWindow(const std::string& windowPath) {
    const engine::ui::Rect window = ScreenRect(windowPath);
    // Halfway between y = 0 and the window's lower edge: with that edge at y = 400 the finger
    // lands at 200. A window reaching down to 0 would leave no room for it.
    const glm::vec2 start{window.Center().x, window.min.y * 0.5f};
    const glm::vec3 before = CharacterPosition();
    Press(start);
    DragTo(start + glm::vec2(250.f, 0.f));
    // The finger stays at the end of the drag for a second, so that the walk is long enough to
    // pass the distance asked for below.
    Advance(1.f);
    Release(start + glm::vec2(250.f, 0.f));
    EXPECT_GT(glm::length(CharacterPosition() - before), 1.f) << "a press beside the window steers the character";
  }
};

constexpr const char* Wallets = "MainScreen/TopPanel/CurrencyWallets";

TEST_F(TownScreensTest, TheMainScreenShowsTheGameAndThePopupsWaitRegisteredAndHidden) {
  const auto& character = GetGame().Scope().Data().GetCharacterDataProxy();
  // A new game carries no tokens, so with a capacity of 10 the text has to be "0 / 10". The
  // capacity is read from the data, so a change of balance does not break the test.
  EXPECT_EQ(UiPart<engine::ui::Text>(std::string(Wallets) + "/TokenWallet/TokenWalletText").GetText(),
            "0 / " + std::to_string(character.TokenCapacity().Value()));
  EXPECT_EQ(UiPart<engine::ui::Text>(std::string(Wallets) + "/DollarWallet/DollarWalletText").GetText(),
            GetGame().Scope().Data().GetDollarWalletDataProxy().Dollars().Value().ToStdString());
  EXPECT_FALSE(Ui("MainScreen/X2TokensBoosterBadge").ActiveSelf()) << "no booster runs";
  EXPECT_FALSE(Ui("MainScreen/BoosterUsingPanel").ActiveSelf());
  for (const char* popup : {"Popups/UpgradesPopup", "Popups/SettingsPopup"}) {
    EXPECT_FALSE(Ui(popup).ActiveSelf()) << popup << " hides once started";
  }
  EXPECT_NE(Navigation().GetAvailableScreen<UpgradesPopupView>(), nullptr);
  EXPECT_NE(Navigation().GetAvailableScreen<SettingsPopupView>(), nullptr);
}

// Each cue the town asks for, and what a player sees of it half-way and after.
struct CueCase {
  // Becomes the end of the test's name, so it has to be unique and made of letters, digits and
  // underscores.
  const char* name;
  std::function<void(IMainScreenPresenter&)> play;
  const char* path;
  std::function<float(engine::GameObject&)> read;
  // The value before the cue starts and again after it has ended; the test checks both.
  float rest;
};

float Scale(engine::GameObject& object) { return object.GetTransform().LocalScale().x; }
float GroupAlpha(engine::GameObject& object) { return object.GetComponent<engine::ui::CanvasGroup>()->Alpha(); }
// A red flash pulls blue down from 1 while red stays high, so blue is the channel that gives it
// away.
float Blue(engine::GameObject& object) { return object.GetComponent<engine::ui::Text>()->GetColor().b; }

class TownScreenCues : public TownScreensTest, public ::testing::WithParamInterface<CueCase> {};

TEST_P(TownScreenCues, TheCueIsSeenAndEndsAtRest) {
  const CueCase& c = GetParam();
  engine::GameObject& target = Ui(c.path);
  EXPECT_FLOAT_EQ(c.read(target), c.rest);
  c.play(MainScreen());
  StepFrames(8);
  // The change may go either way: from a rest of 1, the value has to be above 1.05 or below 0.95
  // after the eight frames.
  EXPECT_GT(std::abs(c.read(target) - c.rest), 0.05f) << "the cue shows";
  Advance(2.f);
  // Floats are compared as nearly equal, so a cue that stops just short of its rest value fails.
  EXPECT_FLOAT_EQ(c.read(target), c.rest) << "and ends";
}

// The first two cases play the same cue and watch different objects, the counter's scale and the
// label's alpha. The lambda at the end puts the case's name in the test's name in place of an
// index.
INSTANTIATE_TEST_SUITE_P(
    Cues, TownScreenCues,
    ::testing::Values(
        CueCase{"SpentTokensPunchTheCounter", [](IMainScreenPresenter& s) { s.PlayTokensSubtractingAnimation(3); },
                "MainScreen/TopPanel/CurrencyWallets/TokenWallet", Scale, 1.f},
        CueCase{"SpentTokensShowTheirLabel", [](IMainScreenPresenter& s) { s.PlayTokensSubtractingAnimation(3); },
                "MainScreen/TopPanel/CurrencyWallets/TokenWallet/ChangedByTokensText", GroupAlpha, 0.f},
        CueCase{"MissingTokensFlashRed", [](IMainScreenPresenter& s) { s.PlayTokensRedHighlightingAnimation(); },
                "MainScreen/TopPanel/CurrencyWallets/TokenWallet/TokenWalletText", Blue, 1.f},
        CueCase{"AFullBagShowsItsText", [](IMainScreenPresenter& s) { s.PlayFullAnimation(); }, "MainScreen/FullText", GroupAlpha,
                0.f}),
    [](const auto& paramInfo) { return std::string(paramInfo.param.name); });

TEST_F(TownScreensTest, TheSettingsButtonOpensTheSettingsAndAFingerBesideItStillWalks) {
  Tap(ScreenRect("MainScreen/TopPanel/SettingsButton").Center());
  Advance(0.5f);
  // The popup has to be on top of the navigation stack as well as active in the scene; closing it
  // below must leave the stack empty.
  EXPECT_EQ(Navigation().GetNavigationPeek(), Navigation().GetAvailableScreen<SettingsPopupView>());
  EXPECT_TRUE(Ui("Popups/SettingsPopup").ActiveSelf());
  EXPECT_EQ(UiPart<engine::ui::Text>("Popups/SettingsPopup/Window/SoundsPanel/StatusText").GetText(), "On");
  EXPECT_EQ(UiPart<engine::ui::Text>("Popups/SettingsPopup/Window/Header/Title").GetText(), "Settings");
  WalkBesideTheWindow("Popups/SettingsPopup/Window");

  Tap(ScreenRect("Popups/SettingsPopup/Window/CloseButton").Center());
  Advance(0.5f);
  EXPECT_EQ(Navigation().GetStackCount(), 0);
}

TEST_F(TownScreensTest, TheUpgradesPopupOpensForADistrictAndLeavesWalkingPossible) {
  Navigation().Show<UpgradesPopupView>(Data::Types::DistrictType::District1);
  Advance(0.5f);
  ASSERT_TRUE(Ui("Popups/UpgradesPopup").ActiveSelf());
  for (const char* row : {"MoveSpeedPanel", "CollectSpeedPanel", "CapacityPanel", "DistrictIncomePanel"}) {
    const std::string path = std::string("Popups/UpgradesPopup/Window/") + row;
    // rfind from position 0 can match only at the start: "Lvl 1" gives 0, "Next Lvl 1" gives npos.
    EXPECT_EQ(UiPart<engine::ui::Text>(path + "/LevelText").GetText().rfind("Lvl ", 0), 0u) << row;
    EXPECT_FALSE(UiPart<engine::ui::Text>(path + "/UpgradeButton/CostText").GetText().empty()) << row;
    EXPECT_NE(UiPart<engine::ui::Text>(path + "/EffectText").GetText().find("\xE2\x86\x92"), std::string::npos)
        << row << " shows what its next level gives";
  }
  WalkBesideTheWindow("Popups/UpgradesPopup/Window");
  EXPECT_TRUE(Ui("Popups/UpgradesPopup").ActiveSelf()) << "walking closes it only through its area";
}

TEST_F(TownScreensTest, TheCountersAreLiftedAboveThePopupsAndPutBack) {
  // Held by reference because the lift changes its parent, after which this path no longer leads
  // to it.
  auto& wallets = UiPart<engine::ui::RectTransform>(Wallets);
  engine::Transform& upper = Ui("CurrencyWalletsUpperLayerRoot").GetTransform();
  // Both objects are children of UI, so their sibling indices can be compared.
  EXPECT_GT(upper.SiblingIndex(), Ui("Popups").GetTransform().SiblingIndex()) << "drawn above the popups";
  const glm::vec2 before = wallets.ScreenRect().Center();
  MainScreen().ChangeCurrencyWalletsSiblingIndex(false);
  EXPECT_EQ(wallets.GetTransform().Parent(), &upper);
  StepFrames(1);
  // The new parent must not shift the counters: their centre may differ in height by half a unit
  // at most.
  EXPECT_NEAR(wallets.ScreenRect().Center().y, before.y, 0.5f) << "lifted, not moved";
  MainScreen().ChangeCurrencyWalletsSiblingIndex(true);
  // No frame is stepped before this check, so the parent has to be back in place when the call
  // returns.
  EXPECT_EQ(wallets.GetTransform().Parent(), &Ui("MainScreen/TopPanel").GetTransform());
}

}  // namespace
