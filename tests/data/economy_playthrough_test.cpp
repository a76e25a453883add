// A whole town played through the data proxies alone, on the manual clock: buildings make tokens on their
// timers, the character carries them to a slot machine, spins pay dollars, and the dollars buy the rest
// of the first district (part by part and at once), the two other districts and finally the next town.

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "data/application_data_scope.h"
#include "data/proxies/districts/economy_test_kit.h"
#include "data/save_system/binary_save_system.h"

namespace {

using Data::Types::DistrictType;
using Data::Types::TownType;
using EconomyTest::AnalyticsLine;

class EconomyPlaythroughTest : public support::RuntimeFixture {
 protected:
  EconomyPlaythroughTest()
      : files(DataDir()),
        analyticsClient(DataDir()),
        analyticsManager(analyticsClient),
        scope(files, analyticsManager, GetScheduler(), GetRuntime().GetRandom(), GetApplication().FocusChanged()) {
    scope.LoadGameState();
    // What the town controller does: the paid last region opens the next town.
    scope.GetDistrictsDataProxy()
        .NextTownPurchased()
        .Subscribe([this](bool) { scope.GetTownsDataProxy().OpenNextTown(); })
        .AddTo(subscriptions);
    scope.GetTownsDataProxy()
        .TownChanged()
        .Subscribe([this](TownType town) {
          townsOpened.push_back(town);
          // The old town's scene goes, and its token timers with it.
          tokenTimers.Dispose();
        })
        .AddTo(subscriptions);
    scope.GetDistrictsDataProxy()
        .DistrictPurchased()
        .Subscribe([this](DistrictType type) { WatchDistrict(type); })
        .AddTo(subscriptions);
    WatchDistrict(DistrictType::District1);
  }

  auto& Districts() { return scope.GetDistrictsDataProxy(); }
  auto& Character() { return scope.GetCharacterDataProxy(); }
  auto& SlotMachine() { return scope.GetSlotMachineDataProxy(); }
  double WalletDollars() { return scope.GetDollarWalletDataProxy().Dollars().Value().ToDouble(); }

  // Every bought building makes a token every 1 ÷ productivity seconds while it has room for one.
  void WatchDistrict(DistrictType type) {
    auto& district = Districts().GetDistrictDataProxy(type);
    std::size_t buildings = 0;
    for (const auto* model : Districts().GetDistrictModels()) {
      if (model->districtType == type) buildings = model->buildingModels.size();
    }
    for (int i = 0; i < static_cast<int>(buildings); ++i) {
      if (district.GetBuildingDataProxy(i).IsPurchased()) StartTokenTimer(district.GetBuildingDataProxy(i));
    }
    district.BuildingPurchased()
        .Subscribe([this, &district](int index) { StartTokenTimer(district.GetBuildingDataProxy(index)); })
        .AddTo(tokenTimers);
  }
  void StartTokenTimer(Data::DataProxy::Buildings::IBuildingDataProxy& building) {
    producing.push_back(&building);
    GetScheduler()
        .Interval(1.f / building.TokensProductivity().Value(),
                  [&building] {
                    if (building.TokensAmount().Value() < building.GetTokensCapacity()) building.GenerateToken();
                  })
        .AddTo(tokenTimers);
  }

  // The character walks past every producing building, then spends everything it carries on one spin.
  void CollectAndSpin() {
    for (auto* building : producing) {
      while (building->TokensAmount().Value() > 0 && !Character().IsMaxTokensCount()) {
        building->RemoveToken();
        Character().AddToken();
      }
    }
    const int carried = Character().Tokens().Value();
    if (carried == 0) return;
    SlotMachine().AddToSpinPrice(carried - SlotMachine().SpinPrice().Value());
    for (int i = 0; i < carried; ++i) Character().SubtractToken();
    SlotMachine().GenerateNewSlotCombination();
    scope.GetDollarWalletDataProxy().AddToWallet(SlotMachine().CalculateReward().reward);
    SlotMachine().ResetSpinPrice();
  }

  void EarnAtLeast(double dollars) {
    while (WalletDollars() < dollars) {
      StepFrames(1, 1.f);
      CollectAndSpin();
      ASSERT_LT(++secondsPlayed, 20000) << "the economy stalled";
    }
  }

  // A purchase area: packages sized so the price flows in over the transfer duration.
  double PackageSize(const BigNumber& price) {
    return std::ceil(price.ToDouble() / Character().DollarTransferDuration().Value() /
                     Data::DataProxy::DollarWallet::DollarWalletDataProxy::DollarPackagesPerSecond);
  }

  SaveSystem::BinarySaveSystem files;
  engine::AnalyticsClient analyticsClient;
  Analytics::AnalyticsManager analyticsManager;
  Data::ApplicationDataScope scope;
  engine::CompositeDisposable subscriptions;
  engine::CompositeDisposable tokenTimers;
  std::vector<Data::DataProxy::Buildings::IBuildingDataProxy*> producing;
  std::vector<TownType> townsOpened;
  int secondsPlayed = 0;
};

TEST_F(EconomyPlaythroughTest, ANewGamePlaysThroughItsTownIntoTheNext) {
  auto& firstDistrict = Districts().GetDistrictDataProxy(DistrictType::District1);

  // The house, part by part, over several trips to the slot machine.
  auto& house = firstDistrict.GetBuildingDataProxy(1);
  const double housePackage = PackageSize(house.GetUnlockCost());
  int payments = 0;
  while (!house.IsPurchased()) {
    EarnAtLeast(300);
    while (!house.IsPurchased() && WalletDollars() > 0) {
      house.BuyBuildingPart(housePackage);
      ++payments;
    }
  }
  EXPECT_GT(payments, 1000.0 / housePackage - 1);
  EXPECT_DOUBLE_EQ(house.PurchaseDollars().Value().ToDouble(), 1000);

  // The cafe at once.
  EarnAtLeast(5000);
  firstDistrict.GetBuildingDataProxy(2).BuyBuilding();
  EXPECT_TRUE(firstDistrict.IsAllBuildingsPurchased());

  // District2 at the first district's next-region area, part by part.
  const double regionPackage = PackageSize(Districts().GetNextRegionUnlockCost(DistrictType::District1));
  while (!Districts().IsPurchased(DistrictType::District2)) {
    EarnAtLeast(2000);
    while (!Districts().IsPurchased(DistrictType::District2) && WalletDollars() > 0) {
      Districts().BuyNextDistrictPart(DistrictType::District1, regionPackage);
    }
  }

  // District3 at once, then the next town at the last district's area.
  EarnAtLeast(50000);
  Districts().BuyNextDistrict(DistrictType::District2);
  ASSERT_TRUE(Districts().IsPurchased(DistrictType::District3));
  EXPECT_FALSE(Districts().IsNextDistrictPurchased(DistrictType::District3));
  EarnAtLeast(300000);
  Districts().BuyNextDistrict(DistrictType::District3);

  // The next town: a fresh first district, no dollars, the stake back at 1, the upgrades kept.
  EXPECT_EQ(townsOpened, std::vector<TownType>{TownType::Town2});
  const Data::Models::GameStateModel& state = *scope.GetDataController().CurrentGameState();
  EXPECT_EQ(state.townType, TownType::Town2);
  EXPECT_EQ(state.townNumber, 2);
  ASSERT_EQ(state.districtModels.size(), 1u);
  EXPECT_EQ(state.districtModels[0]->districtType, DistrictType::District1);
  ASSERT_EQ(state.districtModels[0]->buildingModels.size(), 3u);
  EXPECT_TRUE(state.districtModels[0]->buildingModels[0]->isPurchased);
  EXPECT_FALSE(state.districtModels[0]->buildingModels[1]->isPurchased);
  EXPECT_EQ(state.Dollars().ToDouble(), 0);
  EXPECT_EQ(state.slotMachineModel.spinPrice, 1);
  EXPECT_EQ(state.characterModel.movementSpeedLevel, 1);
  EXPECT_EQ(Character().Tokens().Value(), 0);
  EXPECT_FALSE(Districts().IsPurchased(DistrictType::District2));

  // The save file holds the new town.
  auto saved = files.RetrieveGameState();
  EXPECT_EQ(saved->townType, TownType::Town2);
  EXPECT_EQ(saved->townNumber, 2);
  EXPECT_EQ(saved->districtModels.size(), 1u);

  // The purchases as the analytics service received them.
  std::vector<AnalyticsLine> purchases;
  const std::set<std::string> purchaseEvents = {"buy_house", "buy_district", "buy_city"};
  for (AnalyticsLine& line : EconomyTest::ReadAnalyticsLines(DataDir())) {
    if (purchaseEvents.count(line.name) != 0) purchases.push_back(line);
  }
  const std::vector<AnalyticsLine> expected = {
      {"buy_house",
       {{"town_name", "Town1"}, {"district_name", "Snowy_Hills"}, {"price", "1K"}, {"house_name", "House"}}},
      {"buy_house",
       {{"town_name", "Town1"}, {"district_name", "Snowy_Hills"}, {"price", "5K"}, {"house_name", "Cafe"}}},
      {"buy_district", {{"town_name", "Town1"}, {"price", "10K"}, {"district_name", "China_Town"}}},
      {"buy_district", {{"town_name", "Town1"}, {"price", "50K"}, {"district_name", "Funnyland"}}},
      {"buy_city", {{"city_number", "2"}}},
  };
  EXPECT_EQ(purchases, expected);

  // The new town plays on: its first building makes tokens again.
  producing.clear();
  WatchDistrict(DistrictType::District1);
  StepFrames(5, 1.f);
  EXPECT_GT(Districts().GetDistrictDataProxy(DistrictType::District1).GetBuildingDataProxy(0).TokensAmount().Value(),
            0);
  EXPECT_EQ(Logs().Count(engine::LogLevel::Error), 0);
}

}  // namespace
