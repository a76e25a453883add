/*
 * Checks how the popup's buttons move, change sprite and report clicks when they are pressed,
 * held, locked or disabled. Pointer events are sent to the buttons by hand, time is advanced by
 * fixed steps, and the anchored height is compared with the resting height. The buttons are the
 * ones PopupFixture builds, so the popup has to be opened before they are used. Click counters are
 * subscriptions held in local variables and end with their scope.
 */
#include <gtest/gtest.h>

#include <vector>

#include "popup_fixture.h"

namespace popup_test {
namespace {

class PopupButtonsTest : public PopupFixture {
 protected:
  // Reads the height in the parent's layout, the value the press animations move. The tests
  // compare it with the resting height and not with fixed coordinates.
  float Y(engine::Component& component) const {
    return engine::ui::RectTransform::Of(component.GetGameObject()).AnchoredPosition().y;
  }
  const std::string& Sprite() const {
    return parts.spinButton->GetGameObject().GetComponent<engine::ui::Image>()->Sprite();
  }
};

// The live case sinks by 13 and clicks once. The disabled and the locked case both stay at rest
// with no click, so either flag alone is enough to stop the button.
TEST_F(PopupButtonsTest, APriceButtonSinksOnlyWhenItWouldTakeTheClickAndAlwaysComesBackUp) {
  struct Case {
    const char* name;
    bool enabled;
    bool interactable;
  };
  Open();
  SpinPriceChangingButton& button = *parts.addToSpinPriceButton;
  int clicks = 0;
  engine::Disposable counting = button.Clicked().Subscribe([&] { ++clicks; });
  const float rest = button.NormalYPosition();
  for (const Case& c : {Case{"live", true, true}, Case{"disabled", false, true}, Case{"locked", true, false}}) {
    SCOPED_TRACE(c.name);
    clicks = 0;
    button.SetEnabled(c.enabled);
    button.SetInteractable(c.interactable);
    engine::ui::PointerEventData data;
    button.OnPointerDown(data);
    Advance(0.1f);
    EXPECT_FLOAT_EQ(Y(button), c.enabled && c.interactable ? rest - 13.f : rest);
    button.OnPointerUp(data);
    // The click goes to the engine button on the same object, which is where the price button gets
    // its clicks from. Down and up alone would count nothing.
    button.GetGameObject().GetComponent<engine::ui::Button>()->OnPointerClick(data);
    Advance(0.1f);
    EXPECT_FLOAT_EQ(Y(button), rest);
    EXPECT_EQ(clicks, c.enabled && c.interactable ? 1 : 0);
    Advance(0.2f);
  }
}

// Half a second is long enough for the full sink of 29 but too short for an offer of holding, so
// the release counts as an ordinary click.
TEST_F(PopupButtonsTest, ASpinButtonPressShorterThanTheHoldDelaySinksRisesAndClicksOnce) {
  Open();
  HoldActivationButton& button = *parts.spinButton;
  int clicks = 0, offers = 0;
  engine::Disposable counting = button.Clicked().Subscribe([&] { ++clicks; });
  engine::Disposable offering = button.HoldingBecameAvailable().Subscribe([&] { ++offers; });
  const float rest = button.NormalYPosition();
  engine::ui::PointerEventData data;
  button.OnPointerDown(data);
  Advance(0.5f);
  EXPECT_FLOAT_EQ(Y(button), rest - 29.f);
  button.OnPointerUp(data);
  button.OnPointerClick(data);
  Advance(1.f);
  EXPECT_FLOAT_EQ(Y(button), rest);
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(offers, 0) << "a short press never offers holding";
}

TEST_F(PopupButtonsTest, HoldingModeKeepsTheButtonDownSwallowsItsReleaseAndEndsOnTheNextTap) {
  Open();
  struct Case {
    const char* name;
    bool releaseOnButton;  // a finger lifted beside the button makes no click
  };
  HoldActivationButton& button = *parts.spinButton;
  const float rest = button.NormalYPosition();
  for (const Case& c : {Case{"released on the button", true}, Case{"released beside it", false}}) {
    SCOPED_TRACE(c.name);
    int clicks = 0;
    engine::Disposable counting = button.Clicked().Subscribe([&] { ++clicks; });
    // The test accepts the offer itself, from inside the notification, so holding is already
    // active when the finger is lifted.
    engine::Disposable offering = button.HoldingBecameAvailable().Subscribe([&] { button.SetActiveHolding(true); });
    engine::ui::PointerEventData data;
    button.OnPointerDown(data);
    // One second is longer than the hold delay, so the offer arrives while the button is still
    // down.
    Advance(1.f);
    button.OnPointerUp(data);
    if (c.releaseOnButton) button.OnPointerClick(data);
    Advance(0.3f);
    EXPECT_TRUE(button.HoldingActivated());
    EXPECT_EQ(Sprite(), "spin_button_pressed");
    EXPECT_FLOAT_EQ(Y(button), rest - 29.f) << "stays down";

    // Ends the accepting handler before the next tap, so that it cannot switch holding on again
    // while the tap is meant to end it.
    offering.Dispose();
    Tap(button);
    Advance(0.3f);
    EXPECT_FALSE(button.HoldingActivated());
    EXPECT_EQ(Sprite(), "spin_button");
    EXPECT_FLOAT_EQ(Y(button), rest);
    EXPECT_EQ(clicks, 0) << "neither the swallowed release nor the tap that ends holding spins";
  }
}

TEST_F(PopupButtonsTest, ALockedSpinButtonStillAnimatesAndOffersHoldingButDoesNotClick) {
  Open();
  HoldActivationButton& button = *parts.spinButton;
  button.SetInteractable(false);
  int clicks = 0, offers = 0;
  engine::Disposable counting = button.Clicked().Subscribe([&] { ++clicks; });
  engine::Disposable offering = button.HoldingBecameAvailable().Subscribe([&] { ++offers; });
  // Holding for 0.9 s brings the offer that the 0.5 s press in the earlier test must not bring, so
  // the delay lies between the two. Locking stops the click but not the offer.
  Tap(button, 0.9f);
  EXPECT_EQ(clicks, 0);
  EXPECT_EQ(offers, 1);
}

TEST_F(PopupButtonsTest, APullOfTheHandleMovesItDownAndBackAndRaisesOneClickPerThrottle) {
  Open();
  int pulls = 0;
  engine::Disposable counting = view->ClickedHandleButton().Subscribe([&] { ++pulls; });
  const float rest = Y(*parts.handleButton);
  parts.handleButton->InvokeClick();
  // The second click comes with no frame between, well inside the throttle, so it must not add a
  // pull.
  parts.handleButton->InvokeClick();
  Advance(SlotMachinePopupView::HandlePullDuration);
  // The tolerance of one unit allows for frames that do not end exactly when the pull does.
  EXPECT_NEAR(Y(*parts.handleButton), rest - SlotMachinePopupView::HandlePullDistance, 1.f);
  Advance(SlotMachinePopupView::HandleReturnDuration + 0.05f);
  EXPECT_FLOAT_EQ(Y(*parts.handleButton), rest);
  EXPECT_EQ(pulls, 1);
}

TEST_F(PopupButtonsTest, TheCloseButtonFadesToHalfWhileLockedAndBack) {
  Open();
  view->SetActiveCloseAndSpinButtons(false);
  Advance(0.05f);
  // After 0.05 s the fade is still on its way and after 0.15 s it has arrived, so an instant
  // change of alpha would fail here.
  EXPECT_GT(closeImage->Alpha(), 0.5f);
  Advance(0.1f);
  EXPECT_FLOAT_EQ(closeImage->Alpha(), 0.5f);
  EXPECT_FALSE(closeButton->Interactable());
  view->SetActiveCloseAndSpinButtons(true);
  Advance(0.15f);
  EXPECT_FLOAT_EQ(closeImage->Alpha(), 1.f);
  EXPECT_TRUE(closeButton->Interactable() && parts.handleButton->Interactable() && parts.spinButton->Interactable());
}

// A quarter of the height above the centre is halfway to the top edge. The spin button is built
// 160 high, so at scale 1 the point lies 40 above its centre; for the close button, 80 high, it
// lies 20 above.
TEST_F(PopupButtonsTest, SemiTopPositionsLieAQuarterOfTheButtonAboveItsCentre) {
  struct Case {
    const char* name;
    engine::Component* button;
    glm::vec3 semiTop;
  };
  Open();
  for (const Case& c : {Case{"add one", parts.addToSpinPriceButton, presenter->GetAddToSpinPriceButtonSemiTopPosition()},
                        Case{"close", closeButton, presenter->GetCloseButtonSemiTopPosition()},
                        Case{"spin", parts.spinButton, presenter->GetSpinButtonSemiTopPosition()}}) {
    SCOPED_TRACE(c.name);
    engine::ui::RectTransform& rect = engine::ui::RectTransform::Of(c.button->GetGameObject());
    const glm::vec3 centre = rect.GetTransform().Position();
    // The scale of all parents is included because the positions are in world space while the rect
    // is in local units.
    const float height = rect.GetRect().Height() * rect.GetTransform().LossyScale().y;
    EXPECT_FLOAT_EQ(c.semiTop.x, centre.x);
    EXPECT_FLOAT_EQ(c.semiTop.y, centre.y + 0.25f * height);
  }
}

}  // namespace
}  // namespace popup_test
