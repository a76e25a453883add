/*
 * Drives a BuildingDataProxy against a wallet proxy and one shared game state, and checks what
 * each purchase or token call leaves in the model, the wallet and the trace of notifications.
 * Start fills the state and the model and pushes them into both proxies. The building's change
 * signal then runs the fixture's relay, which logs "changed" and pushes the state again, so the
 * reactive values are fresh before the call returns. The events list is compared whole, which
 * makes the order and the number of notifications part of what is checked.
 */
#include "data/proxies/buildings/building_data_proxy.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/balances/building_balance.h"
#include "data/models/game_state_model.h"
#include "data/proxies/wallet/dollar_wallet_data_proxy.h"
#include "engine/reactive/reactive_property.h"
#include "utils/invalid_operation.h"

namespace {

using Data::DataProxy::Buildings::BuildingDataProxy;

// One building priced 100 that produces 0.4 tokens a second and stores 5, with the push of the data
// controller played by hand: every change pushes the state into the wallet and the building at once.
class BuildingDataProxyTest : public ::testing::Test {
 protected:
  // Subscribes before any state is pushed. The entry "changed" is recorded ahead of its push, so
  // whatever that push raises would stand after it in the trace.
  BuildingDataProxyTest() {
    relay = building.GameStateChanged().Subscribe([this] {
      events.push_back("changed");
      Push();
    });
    // A false value gets its own text, so a notification carrying the wrong value cannot pass for
    // a purchase.
    purchased = building.BuildingPurchased().Subscribe(
        [this](bool value) { events.push_back(value ? "purchased" : "purchased false"); });
    // Reads the amount from the proxy at the moment of the notification: "generated 3" proves that
    // the push had already reached TokensAmount.
    generated = building.TokenGenerated().Subscribe(
        [this](bool) { events.push_back("generated " + std::to_string(building.TokensAmount().Value())); });
  }

  // By the time the building is updated, the wallet it was built with already holds the same
  // state.
  void Push() {
    wallet.UpdateData(state);
    building.UpdateData(state);
  }
  // Leaves isPurchased alone, so a test that needs a bought building sets it beforehand. Start
  // adds no events of its own: the part payment test clears the list before calling it and still
  // expects just the entries of the payment.
  void Start(double walletDollars, double paid = 0, int tokens = 0) {
    state.SetDollars(BigNumber(walletDollars));
    model.dollars = BigNumber(paid);
    model.tokens = tokens;
    Push();
  }
  double WalletDollars() const { return state.Dollars().ToDouble(); }

  Data::Models::GameStateModel state;
  Data::Models::BuildingModel model;
  Balances::BuildingBalance balance{"Test_house", BigNumber(100.0), 0.4f, 5};
  Data::DataProxy::DollarWallet::DollarWalletDataProxy wallet;
  engine::ReactiveProperty<float> incomeMultiplier{1.5f};
  // Must stay below the four members it is constructed from.
  BuildingDataProxy building{model, balance, wallet, incomeMultiplier.AsObservable()};
  std::vector<std::string> events;
  // Declared last and so destroyed first, while the building and the events list that the
  // callbacks use still exist.
  engine::Disposable relay, purchased, generated;
};

// The first two amounts are the position before the call, payment is what is asked for, and the
// rest is the expected outcome. The events may not be empty, because the test reads the last one.
struct PartPaymentCase {
  const char* name;
  double paid;
  double wallet;
  double payment;
  double paidAfter;
  double walletAfter;
  std::vector<std::string> events;
};

TEST_F(BuildingDataProxyTest, APartPaymentTakesNoMoreThanTheRestOfThePriceNorThanTheWallet) {
  // The amount taken is the least of the payment, the rest of the price and the wallet. With 90
  // paid, 500 in the wallet and 50 asked, the rest is 10, so 100 is paid and 490 stays. Completing
  // the price adds a second "changed" and then "purchased".
  const std::vector<PartPaymentCase> cases = {
      {"wallet runs dry", 0, 30, 50, 30, 0, {"changed"}},
      {"plain part", 0, 1000, 40, 40, 960, {"changed"}},
      {"completes the price", 90, 500, 50, 100, 490, {"changed", "changed", "purchased"}},
      {"exactly the rest", 60, 40, 40, 100, 0, {"changed", "changed", "purchased"}},
      {"cents stay in the wallet", 0, 10.25, 10, 10, 0.25, {"changed"}},
      // A record paid beyond its price (an old save) pays nothing back into the wallet.
      {"already paid beyond the price", 120, 50, 10, 120, 50, {"changed", "changed", "purchased"}},
      // The sum of many packages falls a hair short of the price; the package that pays the rest, or the
      // wallet that holds it, completes the price exactly.
      {"the last package pays the exact rest", 87.99999999999, 12, 29, 100, 0, {"changed", "changed", "purchased"}},
      {"a rest below a cent counts as paid", 99.99999999999, 5, 29, 100, 5, {"changed", "changed", "purchased"}},
      {"a wallet a cent short of the rest", 88, 11.99, 29, 99.99, 0, {"changed"}},
      {"the missing cent", 99.99, 0.01, 29, 100, 0, {"changed", "changed", "purchased"}},
  };
  for (const PartPaymentCase& c : cases) {
    SCOPED_TRACE(c.name);
    // Assigned over in place, since the proxy works on this very object; it also clears the
    // purchase flag the previous case may have set.
    model = Data::Models::BuildingModel{};
    events.clear();
    Start(c.wallet, c.paid);

    building.BuyBuildingPart(c.payment);

    EXPECT_DOUBLE_EQ(model.dollars.ToDouble(), c.paidAfter);
    EXPECT_DOUBLE_EQ(building.PurchaseDollars().Value().ToDouble(), c.paidAfter);
    EXPECT_DOUBLE_EQ(WalletDollars(), c.walletAfter);
    EXPECT_DOUBLE_EQ(wallet.Dollars().Value().ToDouble(), c.walletAfter);
    EXPECT_EQ(events, c.events);
    // A completed purchase is recognised by its last event, so the flag and the notification must
    // agree.
    EXPECT_EQ(building.IsPurchased(), c.events.back() == "purchased");
  }
}

// Only 10 of the 50 is taken, yet the call notifies twice: first for the money, with the building
// not bought yet, then for the purchase itself.
TEST_F(BuildingDataProxyTest, IsPurchasedIsAlreadyTrueWhenTheCompletingPaymentNotifies) {
  Start(500, 90);
  std::vector<bool> seen;
  engine::Disposable watch = building.GameStateChanged().Subscribe([&] { seen.push_back(building.IsPurchased()); });
  building.BuyBuildingPart(50);
  EXPECT_EQ(seen, (std::vector<bool>{false, true}));
}

// A refusal has to come before the first write: after the throw, the wallet, the paid sum, the
// flag and the tokens equal their starting values and no event was sent.
TEST_F(BuildingDataProxyTest, RefusedCallsChangeNothing) {
  struct Case {
    const char* name;
    double wallet;
    double paid;
    bool isPurchased;
    int tokens;
    void (*call)(BuildingDataProxy&);
  };
  const std::vector<Case> cases = {
      {"part payment on a bought building", 500, 0, true, 0, [](BuildingDataProxy& b) { b.BuyBuildingPart(50); }},
      {"part payment with an empty wallet", 0, 10, false, 0, [](BuildingDataProxy& b) { b.BuyBuildingPart(50); }},
      {"part payment with a negative wallet", -5, 10, false, 0, [](BuildingDataProxy& b) { b.BuyBuildingPart(50); }},
      {"whole payment on a bought building", 500, 0, true, 0, [](BuildingDataProxy& b) { b.BuyBuilding(); }},
      {"whole payment one cent short", 99.99, 0, false, 0, [](BuildingDataProxy& b) { b.BuyBuilding(); }},
      {"token at capacity", 0, 0, true, 5, [](BuildingDataProxy& b) { b.GenerateToken(); }},
      {"token taken from none", 0, 0, true, 0, [](BuildingDataProxy& b) { b.RemoveToken(); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    model = Data::Models::BuildingModel{};
    model.isPurchased = c.isPurchased;
    Start(c.wallet, c.paid, c.tokens);
    events.clear();

    EXPECT_THROW(c.call(building), Utils::InvalidOperation);

    EXPECT_DOUBLE_EQ(WalletDollars(), c.wallet);
    EXPECT_DOUBLE_EQ(model.dollars.ToDouble(), c.paid);
    EXPECT_EQ(model.isPurchased, c.isPurchased);
    EXPECT_EQ(model.tokens, c.tokens);
    EXPECT_TRUE(events.empty());
  }
}

// The whole payment costs the full 100 whatever was paid before: the wallet goes from 100 to 0 and
// the 40 stays on record. It sends one "changed", where a completing part payment sends two.
TEST_F(BuildingDataProxyTest, AWholePaymentTakesThePriceAndKeepsWhatWasPaidInParts) {
  Start(100, 40);
  building.BuyBuilding();
  EXPECT_DOUBLE_EQ(WalletDollars(), 0);
  EXPECT_TRUE(model.isPurchased);
  EXPECT_DOUBLE_EQ(model.dollars.ToDouble(), 40);
  EXPECT_EQ(events, (std::vector<std::string>{"changed", "purchased"}));
}

TEST_F(BuildingDataProxyTest, FillingUpGeneratesTheMissingTokensOneByOne) {
  model.isPurchased = true;
  Start(0, 0, 2);
  building.GenerateMaxTokensNumber();
  // Each token is its own change, and its subscribers already see the new amount.
  EXPECT_EQ(events,
            (std::vector<std::string>{"changed", "generated 3", "changed", "generated 4", "changed", "generated 5"}));
  EXPECT_EQ(model.tokens, 5);

  // At capacity this call is a quiet no-op, while GenerateToken throws in the same position.
  events.clear();
  building.GenerateMaxTokensNumber();
  EXPECT_TRUE(events.empty());
}

// The building is not bought here, and removing a token works all the same.
TEST_F(BuildingDataProxyTest, RemovingATokenOnlyNotifiesTheChange) {
  Start(0, 0, 3);
  building.RemoveToken();
  EXPECT_EQ(model.tokens, 2);
  EXPECT_EQ(building.TokensAmount().Value(), 2);
  EXPECT_EQ(events, (std::vector<std::string>{"changed"}));
}

TEST_F(BuildingDataProxyTest, ProductivityFollowsEveryMultiplierValue) {
  EXPECT_FLOAT_EQ(building.TokensProductivity().Value(), 0.4f * 1.5f);
  incomeMultiplier.SetValue(2.f);
  EXPECT_FLOAT_EQ(building.TokensProductivity().Value(), 0.8f);

  engine::ReactiveProperty<float> notPushedYet{0.f};
  BuildingDataProxy fresh{model, balance, wallet, notPushedYet.AsObservable()};
  EXPECT_EQ(fresh.TokensProductivity().Value(), 0.f);
  EXPECT_EQ(fresh.GetUnlockCost().ToDouble(), 100);
  EXPECT_EQ(fresh.GetTokensCapacity(), 5);

  // Once disposed, the proxy no longer follows the multiplier: 3 would have given 1.2, but the
  // value stays 0.
  fresh.Dispose();
  notPushedYet.SetValue(3.f);
  EXPECT_EQ(fresh.TokensProductivity().Value(), 0.f);
}

// The model would allow a purchase by itself, being unbought and unpaid; what is missing is a
// first UpdateData.
TEST_F(BuildingDataProxyTest, ChangesNeedAPushedState) {
  engine::ReactiveProperty<float> multiplier{1.f};
  BuildingDataProxy fresh{model, balance, wallet, multiplier.AsObservable()};
  EXPECT_THROW(fresh.BuyBuildingPart(10), Utils::InvalidOperation);
  EXPECT_THROW(fresh.BuyBuilding(), Utils::InvalidOperation);
}

// The model is bought and holds 2 of 5 tokens, so the token calls would succeed on an attached
// proxy. Detaching makes them throw and hides the purchase, though the model keeps it.
TEST_F(BuildingDataProxyTest, ADetachedProxyReadsAsNotBoughtAndRefusesEveryChange) {
  model.isPurchased = true;
  Start(500, 0, 2);
  building.Detach();
  events.clear();

  EXPECT_FALSE(building.IsPurchased());
  EXPECT_THROW(building.GenerateToken(), Utils::InvalidOperation);
  EXPECT_THROW(building.GenerateMaxTokensNumber(), Utils::InvalidOperation);
  EXPECT_THROW(building.RemoveToken(), Utils::InvalidOperation);
  EXPECT_THROW(building.BuyBuildingPart(10), Utils::InvalidOperation);
  EXPECT_THROW(building.BuyBuilding(), Utils::InvalidOperation);
  // An update that arrives after detaching must neither throw nor notify.
  building.UpdateData(state);

  EXPECT_EQ(model.tokens, 2);
  // The reactive amount keeps the last value pushed before the detach.
  EXPECT_EQ(building.TokensAmount().Value(), 2);
  EXPECT_DOUBLE_EQ(WalletDollars(), 500);
  EXPECT_TRUE(events.empty());
}

}  // namespace
