/*
 * Plays the popup as a user would, by taps, holds and clicks on a stepped clock, and checks what
 * the presenter does to the price, tokens, reels, sounds, analytics and rewards. A typical test
 * opens the popup, gives the character tokens, may script the next combination, spins and advances
 * by a time taken from ReelsDuration(). What was paid is read from the fake machine, what was won
 * from the wallet or the dollar flights. Separate fixtures cover the win types, a popup without a
 * main screen and the auto spin loop.
 */
#include "screens/slot_machine_popup/slot_machine_popup_presenter.h"

#include <gtest/gtest.h>

#include <limits>
#include <vector>

#include "popup_fixture.h"
#include "utils/colors_helper.h"
#include "support/log_expectations.h"

namespace popup_test {
namespace {

using Screens::SlotMachinePopup::WinType;
using Sounds::AudioKey;

// Unit for the timing tolerances: moments are seen at frame ends, so a measured time can miss the
// computed one by about a frame.
constexpr float Frame = support::RuntimeFixture::FrameSeconds;

class SlotMachinePopupPresenterTest : public PopupFixture {};

// The popup is not opened here: the text follows the price and token values from Initialize() on.
// Having exactly the price is enough, as in the case of price 1 with 1 token, while 11 tokens for
// a price of 12 are not.
TEST_F(SlotMachinePopupPresenterTest, ThePriceShowsInTheActiveColourOnlyWhileTheCharacterCanPayIt) {
  struct Case {
    int price;
    int tokens;
    bool active;
  };
  for (const Case& c : {Case{1, 0, false}, Case{1, 1, true}, Case{12, 11, false}, Case{12, 40, true}}) {
    SCOPED_TRACE(testing::Message() << "price " << c.price << ", tokens " << c.tokens);
    slotData.price.SetValue(c.price);
    character.tokens.SetValue(c.tokens);
    EXPECT_EQ(parts.spinPriceText->GetText(), std::to_string(c.price));
    EXPECT_EQ(parts.spinPriceText->GetColor(),
              c.active ? Helpers::ColorsHelper::ActiveCostColor : Helpers::ColorsHelper::InactiveCostColor);
  }
}

// The change is cut to what the price can take at both ends. From 5, minus ten becomes -4 and
// lands on 1; from the largest int32 less 3, plus ten becomes 3 and does not overflow. At price 1
// a subtraction is still sent, as a change of 0, and still clicks.
TEST_F(SlotMachinePopupPresenterTest, PriceButtonsStepByOneOrTenAndNeverTakeThePriceBelowOne) {
  struct Case {
    int price;
    // A pointer to a member of Parts, so the table names a button without holding a widget;
    // `parts.*c.button` finds the fixture's own one when the case runs.
    SpinPriceChangingButton* SlotMachinePopupView::Parts::*button;
    int expectedChange;
    int expectedPrice;
  };
  using Parts = SlotMachinePopupView::Parts;
  const int top = std::numeric_limits<std::int32_t>::max();
  const std::vector<Case> cases = {
      {1, &Parts::subtract10FromSpinPriceButton, 0, 1}, {12, &Parts::subtract10FromSpinPriceButton, -10, 2},
      {5, &Parts::subtract10FromSpinPriceButton, -4, 1}, {1, &Parts::subtractFromSpinPriceButton, 0, 1},
      {5, &Parts::subtractFromSpinPriceButton, -1, 4},   {5, &Parts::addToSpinPriceButton, 1, 6},
      {5, &Parts::add10ToSpinPriceButton, 10, 15},       {top - 3, &Parts::add10ToSpinPriceButton, 3, top},
  };
  Open();
  int addEvents = 0;
  engine::Disposable counting = presenter->ClickedAddToSpinPriceButton().Subscribe([&] { ++addEvents; });
  int expectedAddEvents = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "price " << c.price << ", change " << c.expectedChange);
    slotData.price.SetValue(c.price);
    // Cleared after the price is set and before the press, so the checks below see the press
    // alone.
    slotData.changes.clear();
    sounds.played.clear();
    Press(*(parts.*c.button));
    Advance(0.25f);  // past the buttons' throttle
    EXPECT_EQ(slotData.changes, std::vector<std::int32_t>{c.expectedChange});
    EXPECT_EQ(slotData.price.Value(), c.expectedPrice);
    EXPECT_EQ(sounds.Keys(), std::vector<AudioKey>{AudioKey::ButtonClick});
    // The add event belongs to presses that raise the price, so the running count grows in the
    // last three cases and stays put in the subtracting ones.
    if (c.expectedChange > 0) ++expectedAddEvents;
    EXPECT_EQ(addEvents, expectedAddEvents);
  }
}

// Clicks come at 0, 0, 0.15 and 0.25 s. The first takes the price from 1 to 2, the next two are
// dropped, and the last takes it to 3. That last one comes only 0.1 s after a dropped click, so a
// dropped click does not start the 200 ms again.
TEST_F(SlotMachinePopupPresenterTest, PriceButtonsAndTheHandleTakeOneClickPerTwoHundredMilliseconds) {
  Open();
  character.tokens.SetValue(100);
  parts.addToSpinPriceButton->GetGameObject().GetComponent<engine::ui::Button>()->InvokeClick();
  parts.addToSpinPriceButton->GetGameObject().GetComponent<engine::ui::Button>()->InvokeClick();
  Advance(0.15f);
  parts.addToSpinPriceButton->GetGameObject().GetComponent<engine::ui::Button>()->InvokeClick();
  EXPECT_EQ(slotData.price.Value(), 2) << "clicks within 200 ms are dropped";
  Advance(0.1f);
  parts.addToSpinPriceButton->GetGameObject().GetComponent<engine::ui::Button>()->InvokeClick();
  EXPECT_EQ(slotData.price.Value(), 3);

  parts.handleButton->InvokeClick();
  parts.handleButton->InvokeClick();
  EXPECT_EQ(machine.taken, std::vector<int>{3}) << "one pull, one spin";
  EXPECT_EQ(sounds.Keys().front(), AudioKey::ButtonClick);
  // Second from the end, because one more sound follows the handle's own once the spin starts.
  EXPECT_EQ(sounds.played[sounds.played.size() - 2].key, AudioKey::Switcher);
}

// No tokens are given, so the fake's starting amount has to be below the price. The refusal comes
// before anything is paid, drawn or logged to analytics; what remains is sound, haptics, the hint
// and the red highlight.
TEST_F(SlotMachinePopupPresenterTest, ASpinWithoutEnoughTokensOnlyGivesTheFeedback) {
  Open();
  auto* animator = parts.notEnoughTokensAnimator;
  Spin();
  EXPECT_EQ(sounds.Keys(), (std::vector<AudioKey>{AudioKey::ButtonClick, AudioKey::NoTokens}));
  EXPECT_EQ(hapticPatterns, std::vector<engine::HapticPattern>{engine::HapticPattern::Warning});
  EXPECT_EQ(animator->TriggerCount("Show"), 1);
  EXPECT_EQ(mainScreen.redHighlights, 1);
  // The hint is nearly opaque 0.3 s after the release and back at exactly 0 by 1.8 s.
  Advance(0.3f);
  EXPECT_GT(parts.notEnoughTokensGroup->Alpha(), 0.9f) << "the hint shows";
  Advance(1.5f);
  EXPECT_EQ(parts.notEnoughTokensGroup->Alpha(), 0.f) << "and goes again";
  EXPECT_TRUE(machine.taken.empty());
  EXPECT_EQ(slotData.draws, 0);
  EXPECT_FALSE(presenter->IsSpinning().Value());
  EXPECT_EQ(SpinEvents(), 0);
}

// One win type and what it should set off. endDelay is the time in seconds from the reward to the
// end of the spin, and blinking tells for each reel whether the symbol it stopped on blinks.
struct WinCase {
  Combination combination;
  WinType winType;
  AudioKey sound;
  bool haptic;
  float endDelay;
  std::array<bool, 3> blinking;
};

// PopupFixture already derives from testing::Test, so only the parameter interface is added;
// TestWithParam would bring in a second Test base.
class SpinByWinType : public PopupFixture, public testing::WithParamInterface<WinCase> {};

// Three alike is a jackpot, two alike a big win and three different a good win. In Banana,
// Coconut, Banana the reels 0 and 2 match, so they blink and reel 1 does not. The test suffix is
// the win type's name, and googletest needs suffixes to be unique, so a second case of the same
// type would need another naming.
INSTANTIATE_TEST_SUITE_P(
    WinTypes, SpinByWinType,
    testing::Values(WinCase{{SlotType::Coconut, SlotType::Coconut, SlotType::Coconut}, WinType::Jackpot,
                            AudioKey::JackpotPrize, true, 0.9f, {true, true, true}},
                    WinCase{{SlotType::Banana, SlotType::Coconut, SlotType::Banana}, WinType::BigWin,
                            AudioKey::BigWinPrize, true, 0.6f, {true, false, true}},
                    WinCase{{SlotType::Banana, SlotType::Coconut, SlotType::Cherry}, WinType::Good,
                            AudioKey::GoodPrize, false, 0.6f, {false, false, false}}),
    [](const auto& paramInfo) { return std::string(Screens::SlotMachinePopup::ToString(paramInfo.param.winType)); });

// Follows one spin in three stretches: the payment and locked controls right after the release,
// the celebration when the last reel settles, and the end of the spin after the win's delay. The
// order of the Advance and StepUntil calls is part of the test, since each measurement starts
// where the one before stopped.
TEST_P(SpinByWinType, TakesThePriceTurnsTheReelsThenCelebratesAndEndsAfterTheWinsDelay) {
  const WinCase& win = GetParam();
  Open();
  slotData.price.SetValue(3);
  character.tokens.SetValue(10);
  slotData.script.push_back(win.combination);
  std::vector<bool> rewardsAfterSpin;
  engine::Disposable watching = presenter->AddedRewardAfterSpin().Subscribe([&](bool added) { rewardsAfterSpin.push_back(added); });
  // Emptied so that the indexes below count from this press: 0 is the button click, 1 the wheel.
  sounds.played.clear();

  Spin();
  EXPECT_TRUE(presenter->IsSpinning().Value());
  EXPECT_EQ(machine.taken, std::vector<int>{3});
  EXPECT_EQ(character.tokens.Value(), 7);
  ASSERT_GE(sounds.played.size(), 2u);
  EXPECT_EQ(sounds.played[1].key, AudioKey::WheelSpin);
  EXPECT_FLOAT_EQ(sounds.played[1].volume, 0.4f);
  EXPECT_TRUE(ControlsDead());
  // At 0.2 s reel 1, which starts 0.15 s after reel 0, is turning, and reel 2, due at 0.3 s, is
  // not.
  Advance(0.2f);
  EXPECT_NEAR(closeImage->Alpha(), 0.5f, 1e-4f) << "the locked close button fades";
  EXPECT_TRUE(reels[0].reel->IsSpinning() && reels[1].reel->IsSpinning());
  EXPECT_FALSE(reels[2].reel->IsSpinning()) << "the last reel starts 0.3 s after the first";

  // Measured from the press: the last reel starts 0.3 s after the first and settles after its six turns.
  const float settled = ReelsDuration();
  // The first flight of dollars marks the reward. StepUntil counts from now, so the 0.2 s advanced
  // since the spin button's release are added back before the comparison with the full duration.
  const float rewardAt = StepUntil([&] { return !mainScreen.flights.empty(); }) + 0.2f;
  EXPECT_NEAR(rewardAt, settled, 1.5f * Frame);
  ASSERT_EQ(mainScreen.flights.size(), 1u);
  EXPECT_EQ(mainScreen.flights[0].dollars, slotData.CalculateReward().reward);
  EXPECT_EQ(mainScreen.flights[0].start, view->FloatingDollarsStartPosition());
  EXPECT_EQ(sounds.Keys().back(), win.sound);
  EXPECT_EQ(hapticPatterns, win.haptic ? std::vector<engine::HapticPattern>{engine::HapticPattern::Success}
                                       : std::vector<engine::HapticPattern>{});
  EXPECT_EQ(parts.jackpotVfx->PlayCount(), win.winType == WinType::Jackpot ? 1 : 0);
  EXPECT_EQ(parts.bigWinVfx->PlayCount(), win.winType == WinType::BigWin ? 1 : 0);
  // A big win or a jackpot names itself on a banner and counts its prize up; a good win shows none.
  const Screens::SlotMachinePopup::WinBannerView& banner = *parts.winBanner;
  EXPECT_EQ(banner.IsShowing(), win.winType != WinType::Good);
  for (int reel = 0; reel < 3; ++reel) {
    // The symbol's enum value serves as its row index, both for the row that should blink and for
    // the strip's resting height: a Coconut, 2, rests at 200.
    const auto symbol = static_cast<std::size_t>(win.combination[static_cast<std::size_t>(reel)]);
    EXPECT_EQ(reels[static_cast<std::size_t>(reel)].rows[symbol]->IsBlinking(), win.blinking[static_cast<std::size_t>(reel)])
        << "reel " << reel;
    EXPECT_FLOAT_EQ(reels[static_cast<std::size_t>(reel)].reel->StripY(), RowHeight * static_cast<float>(symbol));
  }
  const auto events = AnalyticsEvents();
  ASSERT_FALSE(events.empty());
  EXPECT_EQ(events.back()["name"], "spin");
  // The params are a list of pairs with both sides as strings, so the price of 3 appears as "3".
  EXPECT_EQ(events.back()["params"],
            nlohmann::json::parse(R"([["token_spend","3"],["reward",")" +
                                  std::string(slotData.CalculateReward().reward.ToString()) + R"("]])"));
  EXPECT_TRUE(wallet.added.empty()) << "the dollars are credited as they land";

  EXPECT_TRUE(rewardsAfterSpin.empty());
  // Counted from the frame of the reward, so it compares directly with endDelay.
  const float endedAfter = StepUntil([&] { return !presenter->IsSpinning().Value(); });
  EXPECT_NEAR(endedAfter, win.endDelay, 1.5f * Frame);
  EXPECT_FALSE(presenter->IsSpinning().Value());
  EXPECT_TRUE(ControlsLive());
  EXPECT_EQ(rewardsAfterSpin, std::vector<bool>{true});
  Advance(0.2f);
  EXPECT_FLOAT_EQ(closeImage->Alpha(), 1.f);
  if (win.winType != WinType::Good) {
    const double prize = slotData.CalculateReward().reward.ToDouble();
    // For a jackpot about 0.9 + 0.2 = 1.1 s have passed since the reward. Both checks need the
    // count to be running still, so they depend on CountUpDuration being longer than that.
    EXPECT_LT(banner.ShownAmount(), prize) << "still counting when the spin has ended: the spin does not wait";
    EXPECT_GT(banner.ShownAmount(), 0.0);
    Advance(Screens::SlotMachinePopup::WinBannerView::CountUpDuration);
    EXPECT_DOUBLE_EQ(banner.ShownAmount(), prize);
    EXPECT_EQ(banner.GetTransform().Find("Title")->GetGameObject().GetComponent<engine::ui::Text>()->GetText(),
              win.winType == WinType::Jackpot ? "JACKPOT!" : "BIG WIN!");
    // The hold and the fade start after the count, so the three durations add up to the life of
    // the banner.
    Advance(Screens::SlotMachinePopup::WinBannerView::HoldDuration + Screens::SlotMachinePopup::WinBannerView::FadeDuration);
    EXPECT_FALSE(banner.IsShowing());
    EXPECT_EQ(banner.GetGameObject().GetComponent<engine::ui::CanvasGroup>()->Alpha(), 0.f);
  }
}

// The handle is part of the machine: a spin started from the spin button pulls it too, and a spin the
// tokens cannot pay leaves it alone.
TEST_F(SlotMachinePopupPresenterTest, ASpinFromTheSpinButtonPullsTheHandleToo) {
  Open();
  auto handleY = [this] {
    return engine::ui::RectTransform::Of(parts.handleButton->GetGameObject()).AnchoredPosition().y;
  };
  const float rest = handleY();
  // With no tokens the spin is refused, and the handle has to be at rest even after the time a
  // pull would take.
  character.tokens.SetValue(0);
  Spin();
  Advance(Screens::SlotMachinePopup::SlotMachinePopupView::HandlePullDuration);
  EXPECT_FLOAT_EQ(handleY(), rest) << "no spin, no pull";

  character.tokens.SetValue(5);
  Spin();
  Advance(Screens::SlotMachinePopup::SlotMachinePopupView::HandlePullDuration);
  // A frame need not fall exactly on the lowest point, hence the tolerance of one unit. The return
  // gets 0.05 s extra for the same reason and can then be compared exactly.
  EXPECT_NEAR(handleY(), rest - Screens::SlotMachinePopup::SlotMachinePopupView::HandlePullDistance, 1.f);
  Advance(Screens::SlotMachinePopup::SlotMachinePopupView::HandleReturnDuration + 0.05f);
  EXPECT_FLOAT_EQ(handleY(), rest);
}

// The reward goes through three steps: it flies when the reels stop, is credited when the dollars
// land, and is poured by the next close. Closing during the spin comes before the first step, so
// that close has nothing to pour.
TEST_F(SlotMachinePopupPresenterTest, TheRewardIsCreditedOnceWhenTheDollarsLandEvenAfterTheCloseThatPoursTheWithheld) {
  Open();
  slotData.price.SetValue(2);
  character.tokens.SetValue(10);
  slotData.script.push_back({SlotType::Banana, SlotType::Cherry, SlotType::Coconut});
  Spin();
  Advance(0.5f);
  Close();  // mid-spin
  ASSERT_EQ(transfer.transfers.size(), 1u);
  EXPECT_EQ(transfer.transfers[0].first, machine.tokenRoot);
  EXPECT_EQ(transfer.transfers[0].second, BigNumber()) << "nothing of this spin is withheld yet";
  EXPECT_EQ(mainScreen.walletsAsFirst, (std::vector<bool>{false, true}));

  // Half a second of the spin and the 0.2 s of Close() are already over, so this wait reaches past
  // the reels and the 0.6 s delay of a good win.
  Advance(ReelsDuration() + 0.7f);
  EXPECT_FALSE(presenter->IsSpinning().Value()) << "a closed popup's spin still ends";
  mainScreen.LandDollars();
  // Landing a second time has to add nothing; the lists below still hold one entry of 200.
  mainScreen.LandDollars();
  EXPECT_EQ(wallet.added, std::vector<BigNumber>{BigNumber(200.0)});
  EXPECT_EQ(miniHelper.added, std::vector<BigNumber>{BigNumber(200.0)});

  Open();
  Close();
  ASSERT_EQ(transfer.transfers.size(), 2u);
  EXPECT_EQ(transfer.transfers[1].second, BigNumber(200.0)) << "the next close pours it";
  // The pour at the close is not a second credit: the wallet still has its single entry.
  EXPECT_EQ(wallet.added.size(), 1u);
  EXPECT_EQ(SpinEvents(), 1);
}

class PopupWithoutMainScreenTest : public PopupFixture {
 protected:
  PopupWithoutMainScreenTest() : PopupFixture(false) {}
};

// With no main screen there is no flight whose landing could credit the reward, so it is credited
// when the last reel settles; one extra frame covers the rounding. Nothing is scripted, so the
// 1200 rests on what the fake draws by default.
TEST_F(PopupWithoutMainScreenTest, CreditsTheRewardAsTheReelsStop) {
  Open();
  character.tokens.SetValue(1);
  Spin();
  Advance(ReelsDuration() + Frame);
  EXPECT_EQ(wallet.added, std::vector<BigNumber>{BigNumber(1200.0)});
  EXPECT_EQ(miniHelper.added, std::vector<BigNumber>{BigNumber(1200.0)});
}

// Opening with a null machine sends an empty std::any. The spin is turned down before tokens are
// taken or a combination is drawn, and closing pours nothing, because there is no machine to pour
// from.
TEST_F(SlotMachinePopupPresenterTest, AShowWithoutItsMachineRefusesSpinsAndLosesNothing) {
  support::ExpectLog(engine::LogLevel::Warning, "with no slot machine to pay");
  Open(nullptr);
  character.tokens.SetValue(5);
  Spin();
  EXPECT_FALSE(presenter->IsSpinning().Value());
  EXPECT_EQ(character.tokens.Value(), 5);
  EXPECT_EQ(slotData.draws, 0);
  EXPECT_TRUE(Logs().HasContaining(engine::LogLevel::Warning, "no slot machine to pay"));
  Close();
  EXPECT_TRUE(transfer.transfers.empty());
}

TEST_F(SlotMachinePopupPresenterTest, ReopeningShowsTheLastCombinationOfTheRun) {
  Open();
  for (int reel = 0; reel < 3; ++reel) EXPECT_FLOAT_EQ(reels[static_cast<std::size_t>(reel)].reel->StripY(), 0.f);
  character.tokens.SetValue(1);
  slotData.script.push_back({SlotType::GoldenMonkey, SlotType::Banana, SlotType::Coconut});
  Spin();
  // The extra second outlasts the longest delay, 0.9 s for a jackpot, so the spin is over before
  // the close.
  Advance(ReelsDuration() + 1.f);
  Close();
  // Turns the reels to Cherry behind the presenter's back, so the heights below can come only from
  // the reopening: GoldenMonkey is row 3, Banana row 1 and Coconut row 2.
  for (TestReel& reel : reels) reel.reel->SetSlotType(SlotType::Cherry);
  Open();
  EXPECT_FLOAT_EQ(reels[0].reel->StripY(), 3 * RowHeight);
  EXPECT_FLOAT_EQ(reels[1].reel->StripY(), 1 * RowHeight);
  EXPECT_FLOAT_EQ(reels[2].reel->StripY(), 2 * RowHeight);
}

class AutoSpinTest : public PopupFixture {
 protected:
  // Down for `seconds` on the spin button, then up, with the click the release makes.
  void Hold(float seconds) { Tap(*parts.spinButton, seconds); }
  // Uses the jackpot's delay, the longest of the three in the win cases, so the result is long
  // enough for a spin of any of these types.
  float SpinSeconds() { return ReelsDuration() + Presenter::JackpotRewardAddingDelay; }
};

// Half a second stays below the 0.8 s at which holding begins. The later wait would reveal a loop
// that had started anyway.
TEST_F(AutoSpinTest, AShortPressSpinsOnceOnRelease) {
  Open();
  character.tokens.SetValue(5);
  Hold(0.5f);
  EXPECT_EQ(machine.taken, std::vector<int>{1});
  EXPECT_FALSE(parts.spinButton->HoldingActivated());
  Advance(SpinSeconds() + 1.f);
  EXPECT_EQ(machine.taken.size(), 1u);
}

// The hold pays its first token at 0.8 s, and the release at 1 s must not pay another. Three
// tokens at price 1 make three spins; then the loop ends by itself, and the button leaves holding
// mode and gets its normal sprite back.
TEST_F(AutoSpinTest, HoldingSpinsOnUntilTheTokensRunShortThenLeavesHoldingMode) {
  Open();
  character.tokens.SetValue(3);
  Hold(1.f);
  EXPECT_TRUE(parts.spinButton->HoldingActivated());
  EXPECT_EQ(machine.taken, std::vector<int>{1}) << "the loop starts at 0.8 s and the release adds no spin";
  EXPECT_TRUE(presenter->IsAutoSpinActivated());
  Advance(3 * SpinSeconds());
  EXPECT_EQ(machine.taken, (std::vector<int>{1, 1, 1}));
  EXPECT_EQ(character.tokens.Value(), 0);
  EXPECT_FALSE(presenter->IsSpinning().Value());
  EXPECT_FALSE(presenter->IsAutoSpinActivated());
  EXPECT_FALSE(parts.spinButton->HoldingActivated());
  EXPECT_EQ(parts.spinButton->GetGameObject().GetComponent<engine::ui::Image>()->Sprite(), "spin_button");
}

// The tap ends about 0.8 s into the spin that began during the hold. It switches holding off
// without cutting the spin short or adding one, and the wait afterwards leaves room for further
// spins that must not come, though tokens remain.
TEST_F(AutoSpinTest, ATapInHoldingModeLetsTheCurrentSpinFinishAndStopsTheLoop) {
  Open();
  character.tokens.SetValue(10);
  Hold(1.f);
  Advance(0.5f);
  Tap(*parts.spinButton);
  EXPECT_FALSE(parts.spinButton->HoldingActivated());
  EXPECT_TRUE(presenter->IsSpinning().Value());
  Advance(3 * SpinSeconds());
  EXPECT_EQ(machine.taken, std::vector<int>{1});
  EXPECT_FALSE(presenter->IsAutoSpinActivated());
}

TEST_F(AutoSpinTest, HoldingDuringASpinStartsTheLoopAtItsEndAndOnlyOnce) {
  Open();
  character.tokens.SetValue(10);
  Spin();
  // Holding switched on, off and on again while the first spin still turns.
  Hold(1.f);
  // The two holds and this tap take 1 + 0.1 + 1 = 2.1 s, and the test counts on the first spin
  // lasting longer than that.
  Tap(*parts.spinButton);
  Hold(1.f);
  EXPECT_EQ(machine.taken, std::vector<int>{1});
  Advance(SpinSeconds());
  EXPECT_EQ(machine.taken, (std::vector<int>{1, 1})) << "one loop, so one spin at a time";
  // Leaves holding mode during the second spin, which finishes without a third.
  Tap(*parts.spinButton);
  Advance(3 * SpinSeconds());
  EXPECT_EQ(machine.taken.size(), 2u);
}

// Both holds last beyond 0.8 s. The first lacks tokens, and its release pays nothing. The second
// has tokens but meets the tutorial, so the press counts as a plain click and pays once on
// release.
TEST_F(AutoSpinTest, HoldingNeverStartsTheLoopWithoutTheTokensOrInTheTutorial) {
  Open();
  Hold(1.f);
  EXPECT_FALSE(parts.spinButton->HoldingActivated()) << "no tokens";
  character.tokens.SetValue(10);
  presenter->SetIsTutorial(true);
  Advance(0.3f);
  Hold(1.f);
  EXPECT_FALSE(parts.spinButton->HoldingActivated());
  EXPECT_EQ(machine.taken, std::vector<int>{1}) << "the release still spins once";
}

TEST_F(SlotMachinePopupPresenterTest, TutorialModeDisablesThePriceButtonsAndHidesTheCloseButton) {
  Open();
  presenter->SetIsTutorial(true);
  EXPECT_FALSE(closeButton->GetGameObject().ActiveSelf());
  for (SpinPriceChangingButton* button : {parts.subtractFromSpinPriceButton, parts.subtract10FromSpinPriceButton,
                                          parts.addToSpinPriceButton, parts.add10ToSpinPriceButton}) {
    Press(*button);
    // Waits out the throttle after each press, so a dropped click cannot be the reason why no
    // change arrives.
    Advance(0.25f);
  }
  EXPECT_TRUE(slotData.changes.empty());

  // Brings back a single button while the tutorial is still on; leaving the tutorial below gives
  // back the others and the close button.
  presenter->SetEnabledAddToSpinPriceButton(true);
  Press(*parts.addToSpinPriceButton);
  Advance(0.25f);
  Press(*parts.add10ToSpinPriceButton);
  EXPECT_EQ(slotData.changes, std::vector<std::int32_t>{1}) << "only the add-one button is back";

  presenter->SetIsTutorial(false);
  EXPECT_TRUE(closeButton->GetGameObject().ActiveSelf());
  Advance(0.25f);
  Press(*parts.add10ToSpinPriceButton);
  EXPECT_EQ(slotData.changes, (std::vector<std::int32_t>{1, 10}));
}

// The event is counted right after the click, with no time advanced, while the popup needs its
// closing time before the stack is empty. Closing by the button pours the withheld reward once, as
// Close() does.
TEST_F(SlotMachinePopupPresenterTest, TheCloseButtonClicksAndTellsTheTutorialBeforeThePopupCloses) {
  Open();
  int closes = 0;
  engine::Disposable watching = presenter->ClickedCloseButton().Subscribe([&] { ++closes; });
  closeButton->InvokeClick();
  EXPECT_EQ(closes, 1);
  EXPECT_EQ(sounds.Keys(), std::vector<AudioKey>{AudioKey::ButtonClick});
  Advance(0.3f);
  EXPECT_EQ(navigation->GetStackCount(), 0);
  EXPECT_EQ(transfer.transfers.size(), 1u);
}

}  // namespace
}  // namespace popup_test
