/*
 * Tests the scope that builds the data proxies and connects them to one controller. The central
 * rule is that a change through a proxy, or a loss of focus, leads to one push through the proxies
 * in a fixed order and to one save. Pushes are made visible by watching three observable values
 * that notify even when nothing about them changed.
 */
#include "data/application_data_scope.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "data/proxies/districts/economy_test_kit.h"
#include "data/save_system/binary_save_system.h"
#include "glm/vec3.hpp"
#include "support/temp_dir.h"

namespace {

using Data::Types::DistrictType;
using Data::Types::TutorialStep;

class ApplicationDataScopeTest : public EconomyTest::EconomyFixture {
 protected:
  // Three proxies that notify on every push, whatever changed: they show the push and its order.
  void WatchPushes() {
    // Old subscriptions are dropped before new ones are made, because this runs once per case;
    // otherwise each push would be recorded several times.
    pushes.clear();
    watches.Dispose();
    Districts()
        .GetDistrictDataProxy(DistrictType::District1)
        .DistrictIncomeViewInfo()
        .Level()
        .AsObservable()
        .Subscribe([this](int) { pushes.push_back("districts"); })
        .AddTo(watches);
    Wallet()
        .Dollars()
        .AsObservable()
        .Subscribe([this](const BigNumber&) { pushes.push_back("wallet"); })
        .AddTo(watches);
    Scope()
        .GetCharacterDataProxy()
        .MovementSpeedViewInfo()
        .Level()
        .AsObservable()
        .Subscribe([this](int) { pushes.push_back("character"); })
        .AddTo(watches);
    pushes.clear();  // the current values handed over on subscribing
  }

  std::vector<std::string> pushes;
  // Declared after the list its callbacks fill, so the subscriptions end before the list is
  // destroyed.
  engine::CompositeDisposable watches;
};

TEST_F(ApplicationDataScopeTest, TheControllerPushesTheNineProxiesInTheirFixedOrder) {
  Data::ApplicationDataScope& scope = Scope();
  // Compared by address and position, so a swapped, missing or added proxy fails the test.
  const std::vector<Data::DataProxy::IDataProxy*> expected = {
      &scope.GetDistrictsDataProxy(), &scope.GetDollarWalletDataProxy(),    &scope.GetTownsDataProxy(),
      &scope.GetCharacterDataProxy(), &scope.GetX2TokensBoosterDataProxy(), &scope.GetSlotMachineDataProxy(),
      &scope.GetTutorialDataProxy(),  &scope.GetMiniHelperDataProxy(),      &scope.GetOfflineModeDataProxy()};
  EXPECT_EQ(scope.DataProxies(), expected);
}

TEST_F(ApplicationDataScopeTest, AChangeThroughAnyProxyPushesToAllInOrderAndSavesOnce) {
  // Enough for every purchase in the table, so no case is refused for lack of money.
  GiveDollars(1e6);
  struct Case {
    const char* name;
    std::function<void(Data::ApplicationDataScope&)> change;
  };
  // The cases run in order on one state and build on each other: the token taken is the one made
  // just before it. The building and district payments are only 10, well short of the price, since
  // reaching a building's price would raise a second change and break the count of one save.
  const std::vector<Case> cases = {
      {"wallet", [](auto& s) { s.GetDollarWalletDataProxy().AddToWallet(BigNumber(5.0)); }},
      {"token made",
       [](auto& s) {
         s.GetDistrictsDataProxy()
             .GetDistrictDataProxy(DistrictType::District1)
             .GetBuildingDataProxy(0)
             .GenerateToken();
       }},
      {"token taken",
       [](auto& s) {
         s.GetDistrictsDataProxy().GetDistrictDataProxy(DistrictType::District1).GetBuildingDataProxy(0).RemoveToken();
       }},
      {"building part",
       [](auto& s) {
         s.GetDistrictsDataProxy()
             .GetDistrictDataProxy(DistrictType::District1)
             .GetBuildingDataProxy(1)
             .BuyBuildingPart(10);
       }},
      {"district income",
       [](auto& s) {
         s.GetDistrictsDataProxy().GetDistrictDataProxy(DistrictType::District1).UpgradeDistrictIncome();
       }},
      {"next district part",
       [](auto& s) { s.GetDistrictsDataProxy().BuyNextDistrictPart(DistrictType::District1, 10); }},
      {"character upgrade", [](auto& s) { s.GetCharacterDataProxy().UpgradeMovementSpeed(); }},
      {"character position", [](auto& s) { s.GetCharacterDataProxy().SetLastPosition(glm::vec3(1, 2, 3)); }},
      {"spin price", [](auto& s) { s.GetSlotMachineDataProxy().AddToSpinPrice(2); }},
      {"tutorial", [](auto& s) { s.GetTutorialDataProxy().SetTutorialStep(TutorialStep::EarnedDollarsInSlotMachine); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Has to come before the change, and the save counter is reset with it, so that neither
    // carries anything over from the previous case.
    WatchPushes();
    saveSystem.saves = 0;
    c.change(Scope());
    EXPECT_EQ(saveSystem.saves, 1);
    EXPECT_EQ(pushes, (std::vector<std::string>{"districts", "wallet", "character"}));
  }
  // The spin price began at 1 and the case added 2.
  EXPECT_EQ(Scope().GetSlotMachineDataProxy().SpinPrice().Value(), 3);
  EXPECT_EQ(Scope().GetTutorialDataProxy().TutorialStep().Value(), TutorialStep::EarnedDollarsInSlotMachine);
}

TEST_F(ApplicationDataScopeTest, LosingFocusStampsTheTimeAndSavesOnce) {
  WatchPushes();
  saveSystem.saves = 0;
  // Moves the clock so that the stamp must be taken at the moment focus is lost, not at the start.
  Clock().Advance(500);
  focus.OnNext(false);
  EXPECT_EQ(saveSystem.saves, 1);
  EXPECT_EQ(pushes, (std::vector<std::string>{"districts", "wallet", "character"}));
  EXPECT_EQ(State().lastSeenAt, static_cast<int>(StartUtcSeconds) + 500);
  // Regaining focus must not save again, so the count stays at 1.
  focus.OnNext(true);
  EXPECT_EQ(saveSystem.saves, 1);
}

TEST_F(ApplicationDataScopeTest, LoadingReadsTheSaveAndPushesItOnce) {
  // Writes a real save file first and then loads it through a second scope, separate from the
  // fixture's own, so the values can only have come from the file.
  support::TempDir dir;
  SaveSystem::BinarySaveSystem files(dir.Path());
  auto saved = Data::Models::GameStateModel::CreateEmptyGameStateModel();
  saved->SetDollars(BigNumber(1234.0));
  saved->slotMachineModel.spinPrice = 4;
  ASSERT_TRUE(files.SaveGameState(*saved, SaveSystem::Durability::Fast));

  // Wraps the file system to count saves while the load still reaches the file.
  EconomyTest::CountingSaveSystem counting(&files);
  engine::Subject<bool> focusStream;
  Data::ApplicationDataScope scope(counting, analyticsManager, GetScheduler(), GetRuntime().GetRandom(),
                                   focusStream.AsObservable());
  scope.LoadGameState();

  // Loading ends in a single save, however many proxies receive the state.
  EXPECT_EQ(counting.saves, 1);
  EXPECT_DOUBLE_EQ(scope.GetDollarWalletDataProxy().Dollars().Value().ToDouble(), 1234);
  EXPECT_EQ(scope.GetSlotMachineDataProxy().SpinPrice().Value(), 4);
  // The saved model was an otherwise empty game, which holds one district.
  EXPECT_EQ(scope.GetDistrictsDataProxy().DistrictDataProxyCount(), 1u);
}

}  // namespace
