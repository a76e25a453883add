/*
 * Tests the character proxy's upgrades, carried tokens and saved position, mostly through a real
 * data controller with a counting save system. A change made by the proxy goes to the controller,
 * which pushes the state back into the wallet and the character and saves it, so the tests can
 * compare model, observable values, change notices, saves and analytics lines after one call. Two
 * tests at the end leave the controller out, to show a proxy before its first push and the upgrade
 * helper alone.
 */
#include "data/proxies/character/character_data_proxy.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "data/data_controller.h"
#include "data/proxies/wallet/dollar_wallet_data_proxy.h"
#include "data/proxies/wallet/proxy_test_kit.h"
#include "engine/reactive/subject.h"
#include "utils/invalid_operation.h"

namespace {

using Data::DataProxy::Character::CharacterDataProxy;
using Data::Types::TownType;

// Stands in for the towns proxy. Only the town stream matters here: a test fires townChanged by
// hand, and the other answers are fixed.
class FakeTowns final : public Data::DataProxy::Towns::ITownsDataProxy {
 public:
  engine::Observable<TownType> TownChanged() const override { return townChanged.AsObservable(); }
  bool IsLastTown() const override { return false; }
  SceneManagement::SceneNames GetCurrentLevelScene() const override { return SceneManagement::SceneNames::Town1GameScene; }
  void OpenNextTown() override {}

  engine::Subject<TownType> townChanged;
};

class CharacterDataProxyTest : public ::testing::Test {
 protected:
  // The new game has to be set first, because the proxy refuses upgrades without a state. The save
  // count is then zeroed so that setup does not show up in a test's numbers.
  void SetUp() override {
    controller.SetGameState(EconTest::NewGame());
    changes = character.GameStateChanged().Subscribe([this] { ++changeCount; });
    saveSystem.saves = 0;
  }

  Data::Models::GameStateModel& State() { return *controller.CurrentGameState(); }
  // Goes through the wallet proxy, so it causes a push and a save of its own; tests that count
  // saves reset the counter afterwards.
  void GiveDollars(double amount) { wallet.AddToWallet(BigNumber(amount)); }

  EconTest::AnalyticsRecorder analytics;
  Balances::GameBalances balances;
  FakeTowns towns;
  Data::DataProxy::DollarWallet::DollarWalletDataProxy wallet;
  CharacterDataProxy character{balances, towns, analytics.Manager()};
  EconTest::CountingSaveSystem saveSystem;
  engine::Subject<bool> focus;
  // Holds pointers to the proxies and uses the save system and focus stream, so it is declared
  // after them and destroyed before them.
  Data::DataController controller{{&wallet, &character}, saveSystem, focus.AsObservable()};
  engine::Disposable changes;
  int changeCount = 0;
};

TEST_F(CharacterDataProxyTest, ANewGameStartsAtLevelOneOfEveryUpgrade) {
  EXPECT_EQ(character.MovementSpeedViewInfo().UpgradeCost().Value().ToDouble(), 1800);
  EXPECT_EQ(character.CollectSpeedViewInfo().UpgradeCost().Value().ToDouble(), 1700);
  EXPECT_EQ(character.TokenCapacityViewInfo().UpgradeCost().Value().ToDouble(), 4000);
  // The three upgrades have separate prices but share the same starting level and the same top
  // level.
  for (const auto* info : {&character.MovementSpeedViewInfo(), &character.CollectSpeedViewInfo(),
                           &character.TokenCapacityViewInfo()}) {
    EXPECT_EQ(info->Level().Value(), 1);
    EXPECT_EQ(info->MaxLevel(), 20);
  }
  EXPECT_EQ(character.TokenCapacity().Value(), 20);
  EXPECT_EQ(character.MovementSpeedMultiplier().Value(), 1.f);
  EXPECT_EQ(character.TokenCollectDuration().Value(), 3.f);
  EXPECT_EQ(character.DollarTransferDuration().Value(), 3.5f);
  EXPECT_EQ(character.Tokens().Value(), 0);
  EXPECT_FALSE(character.GetLastPosition().has_value());
}

TEST_F(CharacterDataProxyTest, BuyingTheSpeedUpgradeWithExactlyItsPrice) {
  // Exactly the price, so the purchase must be allowed at equality and leave zero.
  GiveDollars(1800);
  saveSystem.saves = 0;
  character.UpgradeMovementSpeed();

  EXPECT_TRUE(State().Dollars().isZero());
  EXPECT_TRUE(wallet.Dollars().Value().isZero()) << "the push refreshed the wallet";
  EXPECT_EQ(State().characterModel.movementSpeedLevel, 2);
  EXPECT_EQ(character.MovementSpeedViewInfo().Level().Value(), 2);
  // The price now shown is for the next level, 1800 * 1.3 = 2340.
  EXPECT_DOUBLE_EQ(character.MovementSpeedViewInfo().UpgradeCost().Value().ToDouble(), 2340);
  EXPECT_FLOAT_EQ(character.MovementSpeedMultiplier().Value(), 1.03f);
  EXPECT_EQ(changeCount, 1);
  EXPECT_EQ(saveSystem.saves, 1);
  // The line carries the level reached, 2, but the price that was paid, 1.80K, and not the new
  // one. The misspelled parameter key is part of the expected text and must match what the proxy
  // sends.
  EXPECT_EQ(analytics.Lines(), std::vector<std::string>{
                                   "{\"time\":0.000,\"name\":\"character_upgrades\",\"params\":[[\"upgrage_type\","
                                   "\"speed\"],[\"level_number\",\"2\"],[\"price\",\"1.80K\"]]}"});
}

// Each case pairs an upgrade call with the level it should move and the line it should report, so
// a mix-up between upgrades would show.
TEST_F(CharacterDataProxyTest, EachUpgradeMovesItsOwnLevelAndReportsItsKey) {
  struct Case {
    std::function<void(CharacterDataProxy&)> upgrade;
    std::function<int(const Data::Models::CharacterModel&)> level;
    std::string line;
  };
  const std::vector<Case> cases = {
      {[](CharacterDataProxy& c) { c.UpgradeTokenPickingSpeed(); },
       [](const Data::Models::CharacterModel& m) { return m.collectSpeedLevel; },
       "{\"time\":0.000,\"name\":\"character_upgrades\",\"params\":[[\"upgrage_type\",\"collect_speed\"],"
       "[\"level_number\",\"2\"],[\"price\",\"1.70K\"]]}"},
      {[](CharacterDataProxy& c) { c.UpgradeTokenCapacity(); },
       [](const Data::Models::CharacterModel& m) { return m.tokenCapacityLevel; },
       "{\"time\":0.000,\"name\":\"character_upgrades\",\"params\":[[\"upgrage_type\",\"capacity\"],"
       "[\"level_number\",\"2\"],[\"price\",\"4K\"]]}"},
  };
  GiveDollars(10000);
  for (const Case& c : cases) {
    c.upgrade(character);
    EXPECT_EQ(c.level(State().characterModel), 2);
    EXPECT_EQ(analytics.Lines().back(), c.line);
  }
  EXPECT_EQ(State().characterModel.movementSpeedLevel, 1);
  // Both purchases draw on the same 10000 dollars, leaving 4300, and the speed level that was not
  // bought stays at 1.
  EXPECT_DOUBLE_EQ(State().Dollars().ToDouble(), 10000 - 1700 - 4000);
  EXPECT_EQ(character.TokenCapacity().Value(), 21);
  // One collect speed level shortens both durations: they are divided by 1.02, so 3 seconds become
  // about 2.94.
  EXPECT_FLOAT_EQ(character.TokenCollectDuration().Value(), 3.f / 1.02f);
  EXPECT_FLOAT_EQ(character.DollarTransferDuration().Value(), 3.5f / 1.02f);
}

TEST_F(CharacterDataProxyTest, AnUpgradeWithoutEnoughDollarsChangesNothing) {
  // One cent below 1700, the cheapest of the three prices, so one amount makes all three upgrades
  // fail.
  GiveDollars(1699.99);
  saveSystem.saves = 0;
  EXPECT_THROW(character.UpgradeMovementSpeed(), Utils::InvalidOperation);
  EXPECT_THROW(character.UpgradeTokenPickingSpeed(), Utils::InvalidOperation);
  EXPECT_THROW(character.UpgradeTokenCapacity(), Utils::InvalidOperation);
  EXPECT_DOUBLE_EQ(State().Dollars().ToDouble(), 1699.99);
  EXPECT_EQ(State().characterModel.movementSpeedLevel, 1);
  EXPECT_EQ(State().characterModel.collectSpeedLevel, 1);
  EXPECT_EQ(changeCount, 0);
  EXPECT_EQ(saveSystem.saves, 0);
  EXPECT_TRUE(analytics.Lines().empty());
}

TEST_F(CharacterDataProxyTest, TheTopLevelIsNotBoughtPast) {
  // Written straight into the model; the push caused by GiveDollars then brings level 19 and its
  // price into the proxy.
  State().characterModel.movementSpeedLevel = 19;
  GiveDollars(1e7);
  character.UpgradeMovementSpeed();
  ASSERT_EQ(character.MovementSpeedViewInfo().Level().Value(), 20);
  const double before = State().Dollars().ToDouble();
  saveSystem.saves = 0;

  // Money is plentiful here, so only the level limit can cause the refusal, and it must act before
  // any dollars are taken.
  EXPECT_THROW(character.UpgradeMovementSpeed(), Utils::InvalidOperation);
  EXPECT_EQ(State().characterModel.movementSpeedLevel, 20);
  EXPECT_EQ(State().Dollars().ToDouble(), before);
  EXPECT_EQ(saveSystem.saves, 0);
  // The single line belongs to the successful step from 19 to 20.
  EXPECT_EQ(analytics.Lines().size(), 1u);
  // The state still pushes cleanly.
  EXPECT_NO_THROW(character.UpdateData(State()));
}

TEST_F(CharacterDataProxyTest, TokensStopAtCapacityAndAtZero) {
  EXPECT_THROW(character.SubtractToken(), Utils::InvalidOperation);
  // A new game has a capacity of 20, so these calls fill the hands exactly and the next one is
  // refused.
  for (int i = 0; i < 20; ++i) character.AddToken();
  EXPECT_TRUE(character.IsMaxTokensCount());
  EXPECT_THROW(character.AddToken(), Utils::InvalidOperation);
  EXPECT_EQ(character.Tokens().Value(), 20);
  EXPECT_EQ(changeCount, 0) << "carried tokens are not saved";

  GiveDollars(4000);
  character.UpgradeTokenCapacity();
  EXPECT_EQ(character.TokenCapacity().Value(), 21);
  // The upgrade raises the limit to 21 while the 20 carried tokens stay, which leaves room for one
  // more.
  EXPECT_FALSE(character.IsMaxTokensCount());
  character.AddToken();
  EXPECT_TRUE(character.IsMaxTokensCount());
  character.SubtractToken();
  EXPECT_EQ(character.Tokens().Value(), 20);
}

TEST_F(CharacterDataProxyTest, ThePositionCountsOnlyWhenBothCoordinatesAreSaved) {
  // Only X is set and Z is still empty; half a position must read as none instead of being
  // completed with a default.
  State().characterModel.X = 4.f;
  EXPECT_FALSE(character.GetLastPosition().has_value());

  saveSystem.saves = 0;
  character.SetLastPosition(glm::vec3(1.5f, 7.f, -2.f));
  EXPECT_EQ(saveSystem.saves, 1);
  EXPECT_EQ(changeCount, 1);
  ASSERT_TRUE(character.GetLastPosition().has_value());
  // Height is not stored, so the 7 comes back as 0.
  EXPECT_EQ(*character.GetLastPosition(), glm::vec3(1.5f, 0.f, -2.f));
}

TEST_F(CharacterDataProxyTest, ANewTownEmptiesTheHandsAndForgetsThePosition) {
  character.SetLastPosition(glm::vec3(3.f, 0.f, 4.f));
  character.AddToken();
  character.AddToken();
  // Storing the position already counted as a change and a save; clearing both counters isolates
  // the town change.
  changeCount = 0;
  saveSystem.saves = 0;

  towns.townChanged.OnNext(TownType::Town2);
  EXPECT_EQ(character.Tokens().Value(), 0);
  EXPECT_FALSE(State().characterModel.X.has_value());
  EXPECT_FALSE(State().characterModel.Z.has_value());
  // Emptying the hands and clearing both coordinates together make one change and one save.
  EXPECT_EQ(changeCount, 1);
  EXPECT_EQ(saveSystem.saves, 1);

  character.Dispose();
  // Dispose ends the town subscription only; the proxy still accepts tokens, and this one survives
  // the next town change.
  character.AddToken();
  towns.townChanged.OnNext(TownType::Town1);
  EXPECT_EQ(character.Tokens().Value(), 1) << "no longer listening after Dispose";
}

TEST(CharacterWithoutStateTest, AnUpgradeBeforeTheFirstPushIsRefused) {
  EconTest::AnalyticsRecorder analytics;
  Balances::GameBalances balances;
  FakeTowns towns;
  // No controller is built, so UpdateData is never called and the proxy has no state. Changes
  // throw, while reading the position just gives nothing.
  CharacterDataProxy character(balances, towns, analytics.Manager());
  EXPECT_THROW(character.UpgradeMovementSpeed(), Utils::InvalidOperation);
  EXPECT_THROW(character.SetLastPosition(glm::vec3(0.f)), Utils::InvalidOperation);
  EXPECT_FALSE(character.GetLastPosition().has_value());
  // A town change without a state only empties the hands.
  EXPECT_NO_THROW(towns.townChanged.OnNext(TownType::Town2));
}

TEST(UpgradeDataProxyTest, LevelsAboveTheMaximumAreRefusedAndEveryUpdateNotifies) {
  Balances::GameBalances balances;
  const auto balance = balances.GetCharacterBalances().GetTokenCapacityBalance();
  Data::DataProxy::Upgrades::UpgradeDataProxy upgrade(balance);
  int levelNotices = 0;
  int costNotices = 0;
  engine::Disposable a = upgrade.Level().Subscribe([&](const int&) { ++levelNotices; });
  engine::Disposable b = upgrade.UpgradeCost().Subscribe([&](const BigNumber&) { ++costNotices; });
  upgrade.UpdateLevel(3);
  upgrade.UpdateLevel(3);
  // One notice comes on subscribing and one from each of the two updates, even though the second
  // repeats level 3. Listeners can therefore see every push.
  EXPECT_EQ(levelNotices, 3);
  EXPECT_EQ(costNotices, 3);
  EXPECT_DOUBLE_EQ(upgrade.UpgradeCost().Value().ToDouble(), 6300.1);

  upgrade.UpdateLevel(20);
  EXPECT_FALSE(upgrade.CanUpgrade());
  EXPECT_THROW(upgrade.UpdateLevel(21), Utils::InvalidOperation);
  EXPECT_EQ(upgrade.Level().Value(), 20);
  // The accepted level 20 gave the fourth notice; the refused 21 gave none and left the level
  // alone.
  EXPECT_EQ(levelNotices, 4);
}

}  // namespace
