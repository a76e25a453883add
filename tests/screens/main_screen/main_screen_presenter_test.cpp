/*
 * Drives a MainScreenPresenter against a hand-built tree of elements and the game's real data
 * proxies, then reads the outcome back from texts, animators, canvas groups and transforms. The
 * fixture constructor assembles the tree, initializes the presenter and steps one frame, so the
 * tests start from a running screen. Input arrives in three ways: taps on buttons, changes to the
 * proxies, and direct calls to the presenter. Timed behaviour is checked by advancing the clock in
 * small steps, and the comments at those steps add up the elapsed time.
 */
#include "screens/main_screen/main_screen_presenter.h"

#include <gmock/gmock.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/animation/animator.h"
#include "screens/settings_popup/settings_popup_view.h"
#include "screens/navigation/screen_presenter.h"
#include "../game_screens_fixture.h"

namespace game_screens_test {
namespace {

using Screens::MainScreen::BadgeView;
using Screens::MainScreen::BoosterUsingPanelView;
using Screens::MainScreen::MainScreenPresenter;
using Screens::MainScreen::MainScreenView;

// The main screen built as the town lays it out (without the looks), its presenter on the real proxies,
// and a settings popup registered with the navigation system for the settings button to open.
class MainScreenPresenterTest : public GameScreensFixture {
 protected:
  // The root stays inactive until SetParts has run, so the view becomes active with its widgets
  // already in place. Keep new parts between the two SetActive calls on the root, and before
  // SetParts.
  MainScreenPresenterTest() {
    GameObject& root = Element("MainScreen", *canvas, {540, 960}, {1080, 1920});
    root.SetActive(false);
    view = &root.AddComponent<MainScreenView>();
    view->Construct(GetApplication());
    GameObject& top = Element("TopPanel", root, {540, 1800}, {1080, 200});
    upperLayer = &Element("UpperLayer", *canvas, {540, 960}, {1080, 1920});
    GameObject& wallets = Element("CurrencyWallets", top, {540, 100}, {1000, 130});
    GameObject& tokens = Element("TokenWallet", wallets);
    parts.tokensAnimator = &tokens.AddComponent<engine::Animator>();
    parts.tokenWalletText = &TextIn("TokenWalletText", tokens);
    parts.changedByTokensText = &TextIn("ChangedByTokensText", tokens);
    parts.dollarWalletText = &TextIn("DollarWalletText", wallets);
    // White is the resting colour: green minus blue is 0, so the pulse test can recognise the
    // green tint by that difference.
    parts.dollarWalletText->SetColor(engine::Color{1.f, 1.f, 1.f, 1.f});
    addDollars = &ButtonIn("DollarsIcon", wallets);
    parts.dollarsIconTransform = addDollars->GetGameObject().GetComponent<engine::ui::RectTransform>();
    GameObject& gained = Element("ChangedByDollars", wallets);
    // The flying label starts hidden; PlayDollarsAddingAnimation is expected to activate it and to
    // hide it again on arrival.
    gained.SetActive(false);
    parts.changedByDollarsCanvasGroup = &gained.AddComponent<engine::ui::CanvasGroup>();
    parts.changedByDollarsText = &TextIn("ChangedByDollarsText", gained);
    parts.currencyWallets = wallets.GetComponent<engine::ui::RectTransform>();
    parts.topPanel = top.GetComponent<engine::ui::RectTransform>();
    parts.currencyWalletsUpperLayerRootTransform = upperLayer->GetComponent<engine::ui::RectTransform>();
    parts.settingsButton = &ButtonIn("SettingsButton", top);
    parts.mapButton = &ButtonIn("MapButton", top);
    parts.fullTextAnimator = &Element("FullText", root).AddComponent<engine::Animator>();
    GameObject& panel = Element("BoosterUsingPanel", root);
    panel.SetActive(false);
    boosterPanel = &panel.AddComponent<BoosterUsingPanelView>();
    useButton = &ButtonIn("UseButton", panel);
    boosterPanel->SetUseButton(useButton);
    parts.boosterUsingPanelView = boosterPanel;
    GameObject& badgeObject = Element("Badge", root);
    badge = &badgeObject.AddComponent<BadgeView>();
    badgeTimer = &TextIn("Timer", badgeObject);
    // The full bar is 150 wide and 26 high. The badge test computes its expected widths from these
    // numbers.
    badgeFill = Element("Fill", badgeObject, {0, 0}, {150, 26}).GetComponent<engine::ui::RectTransform>();
    badge->SetParts(badgeTimer, badgeFill);
    parts.x2TokensBoosterBadge = badge;
    view->SetParts(parts);
    root.SetActive(true);

    GameObject& settings = Element("SettingsPopup", *canvas);
    // Inactive until Construct has handed over the navigation system, so the popup wakes already
    // injected and registers at that moment.
    settings.SetActive(false);
    settings.AddComponent<engine::ui::CanvasGroup>();
    settings.AddComponent<Screens::ScreenPresenter>();
    settings.AddComponent<Screens::SettingsPopup::SettingsPopupView>().Construct(*navigation);
    settings.SetActive(true);

    // The presenter is built after both the view's parts and the popup exist. As a member of this
    // class it is destroyed before the base fixture, which holds the navigation and sounds it was
    // given.
    presenter = std::make_unique<MainScreenPresenter>(*view, Data().GetDollarWalletDataProxy(), Data().GetCharacterDataProxy(),
                                                      Data().GetX2TokensBoosterDataProxy(), *navigation, *sounds);
    presenter->Initialize();
    StepFrames(1);
  }

  MainScreenView* view = nullptr;
  // The same widget pointers that went to SetParts, so a test reads exactly what the view writes
  // to.
  MainScreenView::Parts parts;
  GameObject* upperLayer = nullptr;
  engine::ui::Button* addDollars = nullptr;
  BoosterUsingPanelView* boosterPanel = nullptr;
  engine::ui::Button* useButton = nullptr;
  BadgeView* badge = nullptr;
  engine::ui::Text* badgeTimer = nullptr;
  engine::ui::RectTransform* badgeFill = nullptr;
  std::unique_ptr<MainScreenPresenter> presenter;
};

TEST_F(MainScreenPresenterTest, TheCountersShowTheCurrentValuesAtOnceAndFollowThem) {
  // Read from the proxy rather than written as a number, so a change of the starting capacity does
  // not break the test.
  const std::string capacity = std::to_string(Data().GetCharacterDataProxy().TokenCapacity().Value());
  EXPECT_EQ(parts.tokenWalletText->GetText(), "0 / " + capacity) << "a new game's empty backpack";
  // No frame is stepped between the change and the check: the text has to follow the proxy
  // synchronously.
  Data().GetCharacterDataProxy().AddToken();
  EXPECT_EQ(parts.tokenWalletText->GetText(), "1 / " + capacity);
  EXPECT_EQ(parts.dollarWalletText->GetText(), "0");
  // Amounts from a thousand up are abbreviated in the wallet, here 1500 to 1.50K. The reward label
  // further down does not abbreviate.
  Data().GetDollarWalletDataProxy().AddToWallet(BigNumber(1500.0));
  EXPECT_EQ(parts.dollarWalletText->GetText(), "1.50K");

  // Calls the view directly, past the proxies, to pin down the "amount / capacity" format with
  // numbers of its own.
  view->SetTokenAmount(7, 20);
  EXPECT_EQ(parts.tokenWalletText->GetText(), "7 / 20");
}

TEST_F(MainScreenPresenterTest, ThePressedDollarIconAddsAMillionAndTheTextFollowsAtOnce) {
  // Taken before the tap so that the check is on the difference and holds for whatever balance the
  // game starts with.
  const BigNumber before = Data().GetDollarWalletDataProxy().Dollars().Value();
  Tap(*addDollars);
  EXPECT_EQ(Data().GetDollarWalletDataProxy().Dollars().Value(), before + BigNumber(1'000'000.0));
  EXPECT_EQ(parts.dollarWalletText->GetText(), (before + BigNumber(1'000'000.0)).ToStdString());
}

TEST_F(MainScreenPresenterTest, TwoPressesOnTheSettingsButtonWithin200MsOpenTheSettingsOnceWithAClick) {
  Quiet();
  Tap(*parts.settingsButton);
  EXPECT_TRUE(SomethingSounds()) << "the button click";
  EXPECT_EQ(navigation->GetStackCount(), 1);
  // The second press comes 100 ms after the first, inside the 200 ms window; the further half
  // second gives a wrongly accepted press time to show its effect.
  Advance(0.1f);
  Tap(*parts.settingsButton);  // within 200 ms of the first
  Advance(0.5f);
  EXPECT_EQ(navigation->GetStackCount(), 1);
  // The stack count alone would not prove the throttle, because showing the top screen again does
  // not stack it twice. The absence of errors is the second half of the evidence.
  EXPECT_THAT(Logs().Texts(engine::LogLevel::Error), ::testing::IsEmpty()) << "the throttle kept the second press away";
}

TEST_F(MainScreenPresenterTest, TheBadgeShowsOnlyWhileTheBoosterRunsWithItsTimeAndBar) {
  // The fixture never deactivates the badge object, so it is the code under test that hides it
  // while no booster runs.
  EXPECT_FALSE(badge->GetGameObject().ActiveSelf());
  auto& booster = Data().GetX2TokensBoosterDataProxy();
  // An assertion rather than an expectation, because the times and widths below are all worked out
  // from 60 seconds.
  ASSERT_FLOAT_EQ(booster.GetDuration(), 60.f);
  booster.ActivateBooster();
  EXPECT_TRUE(badge->GetGameObject().ActiveSelf());
  EXPECT_EQ(badgeTimer->GetText(), "1:00");
  EXPECT_FLOAT_EQ(badgeFill->Size().x, 150.f);
  EXPECT_FLOAT_EQ(badgeFill->Size().y, 26.f);

  // 59 of 60 seconds remain, so the bar is 150 * 59 / 60 = 147.5 wide.
  Advance(1.f);
  EXPECT_EQ(badgeTimer->GetText(), "0:59");
  EXPECT_NEAR(badgeFill->Size().x, 150.f * 59.f / 60.f, 1e-3f);
  EXPECT_FLOAT_EQ(badgeFill->Size().y, 26.f) << "the bar keeps its height";

  // 61 seconds have now passed in total, one more than the duration, so the badge must be gone.
  Advance(60.f);
  EXPECT_FALSE(badge->GetGameObject().ActiveSelf());
}

TEST_F(MainScreenPresenterTest, TheUseButtonHidesThePanelBeforeItsActionRuns) {
  Quiet();
  // Each run of the action adds the panel's state at that moment. A single false therefore proves
  // two things: the action ran once, and the panel was already hidden by then.
  std::vector<bool> panelShownWhenActionRan;
  presenter->ShowBoosterUsingPanel([&] { panelShownWhenActionRan.push_back(boosterPanel->GetGameObject().ActiveSelf()); });
  ASSERT_TRUE(boosterPanel->GetGameObject().ActiveSelf());
  Tap(*useButton);
  EXPECT_THAT(panelShownWhenActionRan, ::testing::ElementsAre(false));
  EXPECT_TRUE(SomethingSounds());

  // With no action stored, a press only clicks and hides the panel.
  presenter->ShowBoosterUsingPanel(nullptr);
  // Silences the click of the first press, so the sound checked below belongs to the second one.
  Quiet();
  Tap(*useButton);
  EXPECT_FALSE(boosterPanel->GetGameObject().ActiveSelf());
  EXPECT_TRUE(SomethingSounds());
  // Still one entry: showing the panel with no action replaced the earlier action instead of
  // leaving it to run again.
  EXPECT_EQ(panelShownWhenActionRan.size(), 1u);
}

TEST_F(MainScreenPresenterTest, TheCountersAreLiftedAboveThePopupsAndBackWithoutMovingOnTheScreen) {
  // Measured on the screen, because moving to another parent changes what the local position
  // means. The top panel and the upper layer differ in both centre and size.
  const engine::ui::Rect before = parts.currencyWallets->ScreenRect();
  // False lifts the counters to the upper layer, true puts them back under the top panel.
  presenter->ChangeCurrencyWalletsSiblingIndex(false);
  EXPECT_EQ(parts.currencyWallets->GetTransform().Parent(), &upperLayer->GetTransform());
  EXPECT_NEAR(parts.currencyWallets->ScreenRect().Center().y, before.Center().y, 1e-3f);
  EXPECT_NEAR(parts.currencyWallets->ScreenRect().Width(), before.Width(), 1e-3f);
  presenter->ChangeCurrencyWalletsSiblingIndex(true);
  EXPECT_EQ(parts.currencyWallets->GetTransform().Parent(), &parts.topPanel->GetTransform());
  EXPECT_NEAR(parts.currencyWallets->ScreenRect().Center().x, before.Center().x, 1e-3f);
}

TEST_F(MainScreenPresenterTest, TheCuesFireTheirTriggersWithTheirTexts) {
  // The amount is passed as a positive 5 and the minus sign is added for the label.
  presenter->PlayTokensSubtractingAnimation(5);
  EXPECT_EQ(parts.changedByTokensText->GetText(), "-5");
  presenter->PlayTokensRedHighlightingAnimation();
  // Two calls in a row must give two triggers; repeats of this cue are not merged or throttled.
  presenter->PlayFullAnimation();
  presenter->PlayFullAnimation();
  EXPECT_EQ(parts.tokensAnimator->TriggerCount(MainScreenView::SubtractTokens), 1);
  EXPECT_EQ(parts.tokensAnimator->TriggerCount(MainScreenView::HighlightInRed), 1);
  EXPECT_EQ(parts.fullTextAnimator->TriggerCount(MainScreenView::Show), 2);
}

// One reward and the exact label expected for it.
struct RewardLabelCase {
  double dollars;
  const char* label;
};

// Inherits the whole fixture, so each reward is tried on a freshly built screen and presenter.
class MainScreenRewardLabel : public MainScreenPresenterTest, public ::testing::WithParamInterface<RewardLabelCase> {};

TEST_P(MainScreenRewardLabel, TheRewardIsRoundedHalfToEvenInTheFlyingLabel) {
  // The text is checked without advancing time, so it must be set when the flight starts. A null
  // arrival callback is accepted here.
  presenter->PlayDollarsAddingAnimation(BigNumber(GetParam().dollars), {300, 900, 0}, nullptr);
  EXPECT_EQ(parts.changedByDollarsText->GetText(), GetParam().label);
}

// 2.5 and 3.5 both lie halfway and go to the even neighbour, 2 and 4. Numbers up to 9999999 are
// written out in full, and 1e16 switches to exponent form.
INSTANTIATE_TEST_SUITE_P(Rewards, MainScreenRewardLabel,
                         ::testing::Values(RewardLabelCase{2.5, "+2"}, RewardLabelCase{3.5, "+4"}, RewardLabelCase{250.0, "+250"},
                                           RewardLabelCase{9'999'999.0, "+9999999"}, RewardLabelCase{1e16, "+1E+16"}));

// The steps add up to 0.25 s, 0.63 s, 0.78 s and 0.98 s after the start. Each falls inside a
// different phase, so changing one duration in the animation may move several checks into the
// wrong phase.
TEST_F(MainScreenPresenterTest, TheFlyingLabelGrowsWaitsFliesToTheIconAndTheIconPulses) {
  engine::ui::CanvasGroup& label = *parts.changedByDollarsCanvasGroup;
  engine::Transform& labelTransform = label.GetTransform();
  engine::Transform& icon = parts.dollarsIconTransform->GetTransform();
  const glm::vec3 iconPosition = icon.Position();
  int arrived = 0;
  presenter->PlayDollarsAddingAnimation(BigNumber(120.0), {300, 900, 0}, [&] { ++arrived; });
  EXPECT_TRUE(label.GetGameObject().ActiveSelf());
  EXPECT_EQ(labelTransform.Position(), glm::vec3(300, 900, 0));
  // Active but fully transparent: the label fades in from zero at the start position instead of
  // popping up.
  EXPECT_EQ(label.Alpha(), 0.f);

  Advance(0.25f);  // grown in, waiting
  EXPECT_FLOAT_EQ(labelTransform.LocalScale().x, 1.f);
  EXPECT_FLOAT_EQ(label.Alpha(), 1.f);
  EXPECT_EQ(labelTransform.Position(), glm::vec3(300, 900, 0));
  Advance(0.38f);  // flying
  // At 0.63 s the label is shrinking on its way, and the arrival callback must still be waiting.
  EXPECT_LT(labelTransform.LocalScale().x, 1.f);
  EXPECT_EQ(arrived, 0);

  Advance(0.15f);  // arrived at 0.73 s; the icon grows and the text turns green until 0.8 s
  EXPECT_EQ(arrived, 1);
  EXPECT_FALSE(label.GetGameObject().ActiveSelf());
  // The label is inactive by now, but its transform keeps the last position, which shows where the
  // flight ended.
  EXPECT_NEAR(labelTransform.Position().x, iconPosition.x, 1e-3f);
  EXPECT_GT(icon.LocalScale().x, 1.f);
  // At rest the text is white and the difference is 0, so more than 0.3 means a clear green tint.
  EXPECT_GT(parts.dollarWalletText->GetColor().g - parts.dollarWalletText->GetColor().b, 0.3f);

  // 0.98 s after the start the pulse is over; scale and colour must be back at exactly their
  // resting values, not merely close to them.
  Advance(0.2f);
  EXPECT_FLOAT_EQ(icon.LocalScale().x, 1.f);
  EXPECT_EQ(parts.dollarWalletText->GetColor(), view->DefaultDollarWalletTextColor());
  EXPECT_EQ(arrived, 1);
}

TEST_F(MainScreenPresenterTest, WinningsStillFlyingArePaidOnceWhenTheGameLosesFocus) {
  // A quit, or a phone ending the game in the background, comes after the loss of focus: neither may
  // take the winnings in the air with it.
  int arrived = 0;
  // The flights add 1 and 10, so the sum tells them apart: 11 means each was paid once, while 1 or
  // 10 would mean that one was lost.
  presenter->PlayDollarsAddingAnimation(BigNumber(1200.0), {300, 900, 0}, [&] { ++arrived; });
  presenter->PlayDollarsAddingAnimation(BigNumber(100.0), {300, 900, 0}, [&] { arrived += 10; });
  Advance(0.1f);
  // At 0.1 s both labels are far from their arrival at 0.73 s. The payment has to happen inside
  // this call, as no time is advanced before the check.
  GetRuntime().GetApplication().SetFocus(false);
  EXPECT_EQ(arrived, 11);
  GetRuntime().GetApplication().SetFocus(true);
  // Longer than a whole flight, so arrivals still pending from before would have come by now.
  Advance(1.f);
  EXPECT_EQ(arrived, 11) << "the flights' own arrivals pay nothing again";

  // A flight that starts after that lands as ever.
  presenter->PlayDollarsAddingAnimation(BigNumber(600.0), {300, 900, 0}, [&] { arrived += 100; });
  // The new flight adds 100 to the 11 from before; 211 would mean it was paid twice.
  Advance(1.f);
  EXPECT_EQ(arrived, 111);
}

}  // namespace
}  // namespace game_screens_test
