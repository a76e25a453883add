/*
 * Tests the slot machine's spin price, its random combinations and the rewards worked out from
 * both. The price lives in the game state, so changing it needs a pushed state and results in a
 * save and a change notice. Combinations live only in the proxy and are neither saved nor
 * announced. A reward is read from the current combination and price, so a test draws or sets
 * these first and asks afterwards.
 */
#include "data/proxies/slot_machine/slot_machine_data_proxy.h"

#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "data/data_controller.h"
#include "data/proxies/wallet/proxy_test_kit.h"
#include "engine/reactive/subject.h"
#include "utils/invalid_operation.h"

namespace {

using Data::DataProxy::SlotMachine::SlotMachineDataProxy;
using Data::Types::SlotType;
using Combination = std::array<SlotType, 3>;
constexpr SlotType C = SlotType::Cherry;
constexpr SlotType B = SlotType::Banana;
constexpr SlotType K = SlotType::Coconut;
constexpr SlotType G = SlotType::GoldenMonkey;

// Copies the three symbols into an array, which can be compared with == and does not change with
// the next draw.
Combination Current(const SlotMachineDataProxy& slot) {
  const auto live = slot.GetSlotCombination();
  return {live[0], live[1], live[2]};
}

// The controller is given the slot proxy's address, so the proxy is declared before it and
// outlives it. The state is set before the subscription is made, so the first push does not show
// up in changeCount.
class SlotMachineDataProxyTest : public ::testing::Test {
 protected:
  void SetUp() override {
    controller.SetGameState(EconTest::NewGame());
    changes = slot.GameStateChanged().Subscribe([this] { ++changeCount; });
  }

  Data::Models::GameStateModel& State() { return *controller.CurrentGameState(); }

  // Draws until the wanted combination comes up: the reels are uniform, so it takes a few dozen draws.
  void DrawUntil(const Combination& wanted) {
    for (int i = 0; i < 10000; ++i) {
      slot.GenerateNewSlotCombination();
      if (Current(slot) == wanted) return;
    }
    // FAIL returns from this helper only. The calling test carries on with the wrong combination,
    // so its later checks may fail as well.
    FAIL() << "combination never drawn";
  }

  Balances::GameBalances balances;
  engine::Random random{7};
  SlotMachineDataProxy slot{balances, random};
  EconTest::CountingSaveSystem saveSystem;
  engine::Subject<bool> focus;
  Data::DataController controller{{&slot}, saveSystem, focus.AsObservable()};
  engine::Disposable changes;
  int changeCount = 0;
};

TEST_F(SlotMachineDataProxyTest, PriceOperationsFollowTheSavedPrice) {
  EXPECT_EQ(slot.SpinPrice().Value(), 1);
  slot.AddToSpinPrice(4);
  EXPECT_EQ(slot.SpinPrice().Value(), 5);
  slot.AddToSpinPrice(10);
  EXPECT_EQ(slot.SpinPrice().Value(), 15);
  // Taking 10 from 15 leaves 5, in the observable and in the saved model alike.
  slot.SubtractFromSpin(10);
  EXPECT_EQ(slot.SpinPrice().Value(), 5);
  EXPECT_EQ(State().slotMachineModel.spinPrice, 5);
  changeCount = 0;
  slot.ResetSpinPrice();
  EXPECT_EQ(slot.SpinPrice().Value(), 1);
  EXPECT_EQ(changeCount, 1);
}

TEST_F(SlotMachineDataProxyTest, ASubtractionToZeroIsRefusedAndZeroIsLegal) {
  saveSystem.saves = 0;
  // The price is 1 here, so subtracting 1 would give 0 and subtracting 5 would give -4. Both are
  // refused before any notice or save.
  EXPECT_THROW(slot.SubtractFromSpin(1), Utils::InvalidOperation);
  EXPECT_THROW(slot.SubtractFromSpin(5), Utils::InvalidOperation);
  EXPECT_EQ(slot.SpinPrice().Value(), 1);
  EXPECT_EQ(changeCount, 0);
  EXPECT_EQ(saveSystem.saves, 0);

  // Subtracting zero leaves the price at 1 but still runs as a normal change, with one notice and
  // one save.
  slot.SubtractFromSpin(0);
  EXPECT_EQ(slot.SpinPrice().Value(), 1);
  EXPECT_EQ(changeCount, 1);
  EXPECT_EQ(saveSystem.saves, 1);
}

TEST_F(SlotMachineDataProxyTest, ARunStartsWithThreeCherries) {
  // No draw has been made yet, so this is the combination the proxy starts with. At price 1 its
  // reward is 1200.
  EXPECT_EQ(Current(slot), (Combination{C, C, C}));
  const auto reward = slot.CalculateReward();
  EXPECT_EQ(reward.matchCount, 3);
  EXPECT_EQ(reward.slotType, C);
  EXPECT_DOUBLE_EQ(reward.reward.ToDouble(), 1200);
}

TEST_F(SlotMachineDataProxyTest, RewardsFollowTheMostRepeatedSymbol) {
  struct Case {
    Combination combination;
    int matchCount;
    SlotType slotType;
    double rewardPerToken;
  };
  const std::vector<Case> cases = {
      {{B, K, C}, 1, C, 100},   {{G, B, K}, 1, C, 100},   {{C, C, B}, 2, C, 400},   {{B, K, B}, 2, B, 600},
      {{K, B, B}, 2, B, 600},   {{K, K, G}, 2, K, 1000},  {{G, C, G}, 2, G, 2000},  {{C, C, C}, 3, C, 1200},
      {{B, B, B}, 3, B, 1800},  {{K, K, K}, 3, K, 3000},  {{G, G, G}, 3, G, 6000},
  };
  slot.AddToSpinPrice(2);  // price 3
  for (const Case& c : cases) {
    DrawUntil(c.combination);
    const auto reward = slot.CalculateReward();
    SCOPED_TRACE(::testing::Message() << Data::Types::ToString(c.combination[0]) << ","
                                      << Data::Types::ToString(c.combination[1]) << ","
                                      << Data::Types::ToString(c.combination[2]));
    EXPECT_EQ(reward.matchCount, c.matchCount);
    EXPECT_EQ(reward.slotType, c.slotType);
    EXPECT_DOUBLE_EQ(reward.reward.ToDouble(), c.rewardPerToken * 3);
  }
  DrawUntil({G, G, G});
  // 6000 for each unit of price, times the price of 3, is 18000, shown in short form.
  EXPECT_EQ(slot.CalculateReward().reward.ToString(), "18K");
}

TEST_F(SlotMachineDataProxyTest, AForcedWinPairsTheFirstTwoReelsOnce) {
  slot.SetNextGenerationBigWinOrJackpot();
  slot.GenerateNewSlotCombination();
  EXPECT_EQ(Current(slot)[1], Current(slot)[0]);
  // At least 2, not exactly 2, because the third reel may happen to match as well.
  EXPECT_GE(slot.CalculateReward().matchCount, 2);

  int pairedAgain = 0;
  for (int i = 0; i < 200; ++i) {
    slot.GenerateNewSlotCombination();
    if (Current(slot)[1] == Current(slot)[0]) ++pairedAgain;
  }
  // A quarter by chance; every time if the flag had stuck.
  EXPECT_LT(pairedAgain, 100);
}

TEST_F(SlotMachineDataProxyTest, EveryReelDrawsEverySymbolAlikeAndNothingIsSaved) {
  std::array<std::array<int, 4>, 3> counts{};
  saveSystem.saves = 0;
  for (int i = 0; i < 4000; ++i) {
    slot.GenerateNewSlotCombination();
    const Combination drawn = Current(slot);
    // Uses the symbol's enum value as an index, which requires the four symbols to be numbered 0
    // to 3.
    for (int reel = 0; reel < 3; ++reel) ++counts[reel][static_cast<int>(drawn[reel])];
  }
  for (int reel = 0; reel < 3; ++reel) {
    for (int symbol = 0; symbol < 4; ++symbol) {
      // Each symbol is expected 1000 times per reel in 4000 draws, with a standard deviation of
      // about 27, so 150 either way is over five deviations. The fixed seed keeps the outcome the
      // same from run to run.
      EXPECT_GT(counts[reel][symbol], 850) << reel << "/" << symbol;
      EXPECT_LT(counts[reel][symbol], 1150) << reel << "/" << symbol;
    }
  }
  EXPECT_EQ(changeCount, 0);
  EXPECT_EQ(saveSystem.saves, 0);
}

// Each proxy has its own generator, so equal results can come only from equal seeds and an equal
// number of values drawn per spin.
TEST(SlotMachineDeterminismTest, TheSameSeedDrawsTheSameCombinations) {
  Balances::GameBalances balances;
  engine::Random first(99);
  engine::Random second(99);
  SlotMachineDataProxy a(balances, first);
  SlotMachineDataProxy b(balances, second);
  for (int i = 0; i < 50; ++i) {
    a.GenerateNewSlotCombination();
    b.GenerateNewSlotCombination();
    ASSERT_EQ(Current(a), Current(b));
  }
}

TEST(SlotMachineWithoutStateTest, PriceChangesBeforeTheFirstPushAreRefused) {
  Balances::GameBalances balances;
  engine::Random random(1);
  SlotMachineDataProxy slot(balances, random);
  // Without a controller there is no state to write the price to, so changes throw, while reading
  // still gives the default of 1.
  EXPECT_THROW(slot.ResetSpinPrice(), Utils::InvalidOperation);
  EXPECT_THROW(slot.AddToSpinPrice(1), Utils::InvalidOperation);
  EXPECT_EQ(slot.SpinPrice().Value(), 1);
}

}  // namespace
