/*
 * Checks the dollar wallet's balance in two places, the game state and the observable, and counts
 * the saves and notifications each operation causes. The fixture pushes a new game through the
 * controller and then listens to the balance, so a test starts with nothing heard and nothing
 * saved.
 */
#include "data/proxies/wallet/dollar_wallet_data_proxy.h"

#include <gtest/gtest.h>

#include <vector>

#include "data/data_controller.h"
#include "data/proxies/wallet/proxy_test_kit.h"
#include "engine/reactive/subject.h"
#include "utils/invalid_operation.h"

namespace {

using Data::DataProxy::DollarWallet::DollarWalletDataProxy;

class DollarWalletDataProxyTest : public ::testing::Test {
 protected:
  void SetUp() override {
    controller.SetGameState(EconTest::NewGame());
    subscription = wallet.Dollars().Subscribe([this](const BigNumber& value) { heard.push_back(value); });
    // Subscribing can deliver the current balance at once; it is dropped so that heard holds just
    // what a test causes.
    heard.clear();
    saveSystem.saves = 0;
  }

  Data::Models::GameStateModel& State() { return *controller.CurrentGameState(); }

  DollarWalletDataProxy wallet;
  EconTest::CountingSaveSystem saveSystem;
  engine::Subject<bool> focus;
  Data::DataController controller{{&wallet}, saveSystem, focus.AsObservable()};
  std::vector<BigNumber> heard;
  // Declared after heard, so the subscription ends first and its callback cannot write to a
  // destroyed vector.
  engine::Disposable subscription;
};

TEST_F(DollarWalletDataProxyTest, AddingRoundsToCentsAndSavesEvenWhenNothingVisibleChanges) {
  wallet.AddToWallet(BigNumber(1.0));
  ASSERT_EQ(saveSystem.saves, 1);
  // 1.00 + 0.001 = 1.001, which rounds back to 1.00; the coefficient is compared exactly, so a
  // leftover fraction would fail.
  wallet.AddToWallet(BigNumber(0.001));
  EXPECT_EQ(saveSystem.saves, 2);
  EXPECT_EQ(State().Dollars().coefficient, 1.0);
  EXPECT_EQ(wallet.Dollars().Value().coefficient, 1.0);
  // Every push is heard, also the one that left the amount as it was.
  ASSERT_EQ(heard.size(), 2u);
  EXPECT_EQ(heard[1].coefficient, 1.0);
}

TEST_F(DollarWalletDataProxyTest, ANegativeAmountLowersTheBalanceWithoutACheck) {
  wallet.AddToWallet(BigNumber(10.0));
  // 10 - 25.5 = -15.5: the balance is not held at zero.
  wallet.AddToWallet(BigNumber(-25.5));
  EXPECT_DOUBLE_EQ(wallet.Dollars().Value().ToDouble(), -15.5);
}

TEST_F(DollarWalletDataProxyTest, ResettingAnEmptyWalletStillSaves) {
  wallet.ResetWallet();
  EXPECT_EQ(saveSystem.saves, 1);
  EXPECT_EQ(heard.size(), 1u);
  wallet.AddToWallet(BigNumber(1500.0));
  wallet.ResetWallet();
  EXPECT_TRUE(State().Dollars().isZero());
  EXPECT_TRUE(wallet.Dollars().Value().isZero());
}

TEST_F(DollarWalletDataProxyTest, ClearDataZeroesTheShownBalanceButNotTheState) {
  wallet.AddToWallet(BigNumber(42.0));
  heard.clear();
  // Clearing touches what the proxy shows, not the record, so the 42 dollars stay in the state.
  wallet.ClearData();
  EXPECT_TRUE(wallet.Dollars().Value().isZero());
  EXPECT_EQ(State().Dollars().coefficient, 42.0);
  ASSERT_EQ(heard.size(), 1u);
  wallet.ClearData();
  EXPECT_EQ(heard.size(), 1u) << "zero again is no change";
}

TEST(DollarWalletWithoutStateTest, OperationsAreRefusedBeforeTheFirstPush) {
  DollarWalletDataProxy wallet;
  EXPECT_THROW(wallet.AddToWallet(BigNumber(1.0)), Utils::InvalidOperation);
  EXPECT_THROW(wallet.ResetWallet(), Utils::InvalidOperation);
  EXPECT_TRUE(wallet.Dollars().Value().isZero());
}

TEST(DollarPackagesPerSecondTest, OnePackagePerPhysicsStep) {
  // Neither 0.02 nor 1/60 is exact as a float, yet the count must come out whole: 1 / 0.02 = 50
  // and 1 / (1/60) = 60.
  EXPECT_EQ(DollarWalletDataProxy::ComputeDollarPackagesPerSecond(0.02f), 50);
  EXPECT_EQ(DollarWalletDataProxy::ComputeDollarPackagesPerSecond(1.f / 60.f), 60);
  EXPECT_EQ(DollarWalletDataProxy::DollarPackagesPerSecond, 50);
}

}  // namespace
