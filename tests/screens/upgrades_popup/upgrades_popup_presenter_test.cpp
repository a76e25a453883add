/*
 * Drives the upgrades popup with taps and checks both what its panels show and what a purchase
 * changes in the data. The fixture builds the popup by hand, gives its view and the data proxies
 * to the presenter, and opens it through navigation with a district as the argument. The tests set
 * the balance through the wallet, tap a panel's button, then read the outcome from the panel and
 * from the proxy. Panels follow the state only between opening and closing, so a test opens the
 * popup before it expects them to change.
 */
#include "screens/upgrades_popup/upgrades_popup_presenter.h"

#include <gmock/gmock.h>

#include <array>
#include <memory>
#include <string>

#include "data/types/district_type.h"
#include "screens/navigation/screen_presenter.h"
#include "utils/colors_helper.h"
#include "../game_screens_fixture.h"
#include "support/log_expectations.h"

namespace game_screens_test {
namespace {

using Data::Types::DistrictType;
using Screens::UpgradesPopup::UpgradePanelView;
using Screens::UpgradesPopup::UpgradesPopupPresenter;
using Screens::UpgradesPopup::UpgradesPopupView;

// The popup built as the town lays it out (without the looks), its presenter on the real proxies.
class UpgradesPopupPresenterTest : public GameScreensFixture {
 protected:
  // The popup stays inactive while its components, close button and four panels are attached, so
  // whatever the view does on activation finds its parts in place. Navigation is handed to the
  // view before the presenter is initialized on it, and one frame runs before the test body
  // starts.
  UpgradesPopupPresenterTest() {
    GameObject& popup = Element("UpgradesPopup", *canvas, {540, 960}, {1080, 1920});
    popup.SetActive(false);
    popup.AddComponent<engine::ui::CanvasGroup>();
    popup.AddComponent<Screens::ScreenPresenter>();
    view = &popup.AddComponent<UpgradesPopupView>();
    closeButton = &ButtonIn("CloseButton", popup);
    view->SetCloseButton(closeButton);
    for (std::size_t i = 0; i < panels.size(); ++i) panels[i] = &MakePanel(popup, i);
    view->SetPanels(panels[0], panels[1], panels[2], panels[3]);
    popup.SetActive(true);
    view->Construct(*navigation);
    presenter = std::make_unique<UpgradesPopupPresenter>(*view, Data().GetDollarWalletDataProxy(), Data().GetCharacterDataProxy(),
                                                         Data().GetDistrictsDataProxy(), *sounds);
    presenter->Initialize();
    StepFrames(1);
  }

  // The presenter was given the view, the proxies and the sounds, so it is disposed and released
  // before the base fixture takes its own things down.
  void TearDown() override {
    presenter->Dispose();
    presenter.reset();
    GameScreensFixture::TearDown();
  }

  // Follows the same order as the popup: inactive, parts set, then active. The completed mark
  // starts hidden, which the last-level test relies on when it checks that the mark appears only
  // after the final purchase.
  UpgradePanelView& MakePanel(GameObject& popup, std::size_t index) {
    GameObject& object = Element(("Panel" + std::to_string(index)).c_str(), popup);
    object.SetActive(false);
    UpgradePanelView& panel = object.AddComponent<UpgradePanelView>();
    GameObject& completed = Element("Completed", object);
    completed.SetActive(false);
    panel.SetParts(&ButtonIn("UpgradeButton", object), &TextIn("Cost", object), &TextIn("Level", object), &completed);
    object.SetActive(true);
    return panel;
  }

  // The district travels as the argument of Show, so each opening can be for another one. Time
  // then runs on by 0.3 s before the test looks at the popup or taps in it.
  void Open(DistrictType district) {
    navigation->Show<UpgradesPopupView>(district);
    Advance(0.3f);
  }
  void CloseByButton() {
    Tap(*closeButton);
    Advance(0.3f);
  }

  // These indices must match the order of the arguments to SetPanels in the constructor: 0 is the
  // move speed, 2 the capacity, 3 the income.
  UpgradePanelView& MoveSpeed() { return *panels[0]; }
  UpgradePanelView& Capacity() { return *panels[2]; }
  UpgradePanelView& Income() { return *panels[3]; }
  const BigNumber& Dollars() { return Data().GetDollarWalletDataProxy().Dollars().Value(); }
  // The wallet is changed by adding, so the target is reached by adding the difference. With 500
  // in the wallet and a target of 200, it adds -300.
  void SetDollars(const BigNumber& dollars) { Data().GetDollarWalletDataProxy().AddToWallet(dollars - Dollars()); }
  BigNumber CapacityCost() { return Data().GetCharacterDataProxy().TokenCapacityViewInfo().UpgradeCost().Value(); }
  int CapacityLevel() { return Data().GetCharacterDataProxy().TokenCapacityViewInfo().Level().Value(); }

  static bool Enabled(const UpgradePanelView& panel) { return panel.UpgradeButton()->Interactable(); }

  UpgradesPopupView* view = nullptr;
  engine::ui::Button* closeButton = nullptr;
  std::array<UpgradePanelView*, 4> panels{};
  std::unique_ptr<UpgradesPopupPresenter> presenter;
};

TEST_F(UpgradesPopupPresenterTest, AButtonIsEnabledExactlyWhileTheBalanceCoversItsCost) {
  // Exactly one dollar short, so that the single dollar added later lands on the cost itself and
  // tests the boundary. For a cost of 100 the balance goes from 99 to 100.
  SetDollars(CapacityCost() - BigNumber(1.0));
  Open(DistrictType::District1);
  EXPECT_FALSE(Enabled(Capacity()));
  EXPECT_FLOAT_EQ(Capacity().UpgradeButtonImage()->Alpha(), 0.5f);
  EXPECT_EQ(Capacity().UpgradeCostText()->GetColor(), Helpers::ColorsHelper::InactiveCostColor);
  EXPECT_EQ(Capacity().UpgradeCostText()->GetText(), CapacityCost().ToStdString());
  const int level = CapacityLevel();
  Tap(*Capacity().UpgradeButton());
  EXPECT_EQ(CapacityLevel(), level) << "a disabled button buys nothing";

  // The missing dollar arrives while the popup is open: equal is enough.
  Data().GetDollarWalletDataProxy().AddToWallet(BigNumber(1.0));
  EXPECT_TRUE(Enabled(Capacity()));
  EXPECT_FLOAT_EQ(Capacity().UpgradeButtonImage()->Alpha(), 1.f);
  EXPECT_EQ(Capacity().UpgradeCostText()->GetColor(), Helpers::ColorsHelper::ActiveCostColor);

  Quiet();
  // Kept in a copy because CapacityCost reads the proxy anew on each call and gives the next
  // level's cost once the tap has bought this one.
  const BigNumber cost = CapacityCost();
  Tap(*Capacity().UpgradeButton());
  EXPECT_TRUE(SomethingSounds()) << "the upgrade sound";
  EXPECT_EQ(CapacityLevel(), level + 1);
  // The balance was equal to the cost, so the purchase leaves nothing. That is also why the button
  // is disabled again at the end: the next cost cannot be paid from zero.
  EXPECT_EQ(Dollars(), BigNumber(0.0));
  EXPECT_EQ(Capacity().LevelText()->GetText(), "Lvl " + std::to_string(level + 1));
  EXPECT_EQ(Capacity().UpgradeCostText()->GetText(), CapacityCost().ToStdString()) << "the next level's cost at once";
  EXPECT_NE(CapacityCost(), cost);
  EXPECT_FALSE(Enabled(Capacity()));
}

TEST_F(UpgradesPopupPresenterTest, TheLastLevelReplacesTheButtonByTheCompletedMark) {
  auto& character = Data().GetCharacterDataProxy();
  const int maxLevel = character.TokenCapacityViewInfo().MaxLevel();
  // Buys through the proxy, without the popup, and stops one level below the maximum so that the
  // tap makes the last purchase. With a maximum of 10 and a start at level 1 it buys eight times
  // and ends at 9. The loop ends only if each purchase succeeds, hence the refill in every round.
  while (CapacityLevel() < maxLevel - 1) {
    SetDollars(CapacityCost() + BigNumber(1.0));  // the wallet keeps cents; a price may have more
    character.UpgradeTokenCapacity();
  }
  SetDollars(CapacityCost() + BigNumber(1.0));
  Open(DistrictType::District1);
  EXPECT_EQ(Capacity().LevelText()->GetText(), "Lvl " + std::to_string(maxLevel - 1));
  EXPECT_FALSE(Capacity().CompletedPanel()->ActiveSelf());
  EXPECT_TRUE(Capacity().UpgradeButton()->GetGameObject().ActiveSelf());

  Tap(*Capacity().UpgradeButton());
  EXPECT_EQ(CapacityLevel(), maxLevel);
  EXPECT_EQ(Capacity().LevelText()->GetText(), "Max");
  EXPECT_TRUE(Capacity().CompletedPanel()->ActiveSelf());
  EXPECT_FALSE(Capacity().UpgradeButton()->GetGameObject().ActiveSelf());
}

TEST_F(UpgradesPopupPresenterTest, EachShowingIsForTheDistrictWhoseAreaOpenedIt) {
  auto& districts = Data().GetDistrictsDataProxy();
  // District2 has to be open before its income can be upgraded. The wallet gets the exact unlock
  // cost, and the purchase is made from District1.
  SetDollars(districts.GetNextRegionUnlockCost(DistrictType::District1));
  districts.BuyNextDistrict(DistrictType::District1);
  auto incomeLevel = [&](DistrictType district) {
    return districts.GetDistrictDataProxy(district).DistrictIncomeViewInfo().Level().Value();
  };
  // Both levels are noted before any tap, so the checks below can show that a purchase moves one
  // district and leaves the other alone.
  const int first = incomeLevel(DistrictType::District1);
  const int second = incomeLevel(DistrictType::District2);

  SetDollars(BigNumber(1e12));
  Open(DistrictType::District2);
  Tap(*Income().UpgradeButton());
  EXPECT_EQ(incomeLevel(DistrictType::District2), second + 1);
  CloseByButton();
  EXPECT_EQ(navigation->GetStackCount(), 0);

  Open(DistrictType::District1);
  Advance(0.3f);  // past the button's throttle
  // The same button bought for District2 in the showing before. This tap must reach District1
  // only, which would fail if the handler of the earlier showing were still attached or the old
  // district were kept.
  Tap(*Income().UpgradeButton());
  EXPECT_EQ(incomeLevel(DistrictType::District1), first + 1);
  EXPECT_EQ(incomeLevel(DistrictType::District2), second + 1);
  EXPECT_EQ(Income().LevelText()->GetText(), "Lvl " + std::to_string(first + 1));
}

TEST_F(UpgradesPopupPresenterTest, AHiddenPopupNeitherFollowsTheStateNorBuys) {
  SetDollars(BigNumber(0.0));
  Open(DistrictType::District1);
  // Text from the time the popup was open, kept to compare with the panel after the cost has
  // changed behind it.
  const std::string shownCost = MoveSpeed().UpgradeCostText()->GetText();
  CloseByButton();

  // Both changes would show on a panel that still listened: the balance would enable the button
  // and the new level would alter the cost text.
  SetDollars(BigNumber(1e12));
  Data().GetCharacterDataProxy().UpgradeMovementSpeed();
  EXPECT_FALSE(Enabled(MoveSpeed())) << "the balance no longer reaches the panel";
  EXPECT_EQ(MoveSpeed().UpgradeCostText()->GetText(), shownCost);
  const int level = Data().GetCharacterDataProxy().MovementSpeedViewInfo().Level().Value();
  // Invokes the click directly, because a tap on a disabled button buys nothing anyway and would
  // not show whether a handler is still attached.
  MoveSpeed().UpgradeButton()->InvokeClick();
  EXPECT_EQ(Data().GetCharacterDataProxy().MovementSpeedViewInfo().Level().Value(), level) << "no handler runs";
}

TEST_F(UpgradesPopupPresenterTest, AShowingWithoutAnOpenDistrictIsLoggedAndOffersNoIncome) {
  // An error line that no test has announced fails the test at its end. The announcement has to be
  // made inside the test, since the list is cleared when a test starts.
  support::ExpectLog(engine::LogLevel::Error, "is not open; its income cannot be upgraded here");
  // Plenty of money, so a disabled income button can only come from the closed district and not
  // from the price.
  SetDollars(BigNumber(1e12));
  Open(DistrictType::District3);
  EXPECT_THAT(Logs().Texts(engine::LogLevel::Error),
              ::testing::ElementsAre("Upgrades popup: District3 is not open; its income cannot be upgraded here"));
  EXPECT_FALSE(Enabled(Income()));
  EXPECT_TRUE(Enabled(MoveSpeed())) << "the character's upgrades are still on offer";
  Income().UpgradeButton()->InvokeClick();
  EXPECT_EQ(Logs().Count(engine::LogLevel::Warning), 0);
}

}  // namespace
}  // namespace game_screens_test
