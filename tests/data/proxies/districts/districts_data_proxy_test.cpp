/*
 * Exercises how districts are bought with dollars, in parts or whole, and what a push of game
 * state or a change of town does to the proxies. Each test puts money in the wallet, calls the
 * districts proxy, then checks the outcome from several sides: the state records, the proxy's own
 * values, the announcements heard by the fixture, the save count and sometimes the analytics
 * lines. Since the fixture's save counter runs on from setup, tests that check it set it to zero
 * just before the step they measure. Prices recur throughout: 10000 to leave District1, 50000 for
 * District2 and 300000 for District3.
 */
#include "data/proxies/districts/districts_data_proxy.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <vector>

#include "data/proxies/districts/economy_test_kit.h"
#include "utils/invalid_operation.h"

namespace {

using Data::Types::DistrictType;
using EconomyTest::AnalyticsLine;

// Listens to both purchase streams from construction on, so whatever a test buys is recorded
// without further setup. The base fixture has already loaded a game when this constructor body
// runs, which is why Districts() can be used there. The watches are declared after the containers
// their callbacks write to, so they are destroyed first.
class DistrictsDataProxyTest : public EconomyTest::EconomyFixture {
 protected:
  DistrictsDataProxyTest() {
    purchasedWatch = Districts().DistrictPurchased().Subscribe([this](DistrictType type) {
      // The new district's proxy is in place by the time it is announced.
      purchased.push_back(type);
      // Calling the new proxy inside the callback is itself the check: were the announcement sent
      // before the proxy existed, the lookup would throw here.
      announcedBuildings.push_back(Districts().GetDistrictDataProxy(type).GetBuildingDataProxy(0).GetTokensCapacity());
    });
    townWatch = Districts().NextTownPurchased().Subscribe([this](bool) { ++nextTownPurchased; });
  }

  // Reads the saved record by its index in the state, not through a proxy, so a test can tell what
  // would be stored. An index without a district is out of bounds, so the district must be open.
  double NextRegionPaid(std::size_t district) {
    return State().districtModels[district]->nextRegionPurchaseDollars.ToDouble();
  }

  std::vector<DistrictType> purchased;
  std::vector<int> announcedBuildings;
  int nextTownPurchased = 0;
  engine::Disposable purchasedWatch, townWatch;
};

TEST_F(DistrictsDataProxyTest, ANewGameHasOnlyTheFirstDistrictOpen) {
  ASSERT_EQ(Districts().GetDistrictModels().size(), 1u);
  EXPECT_EQ(Districts().GetDistrictModels()[0], State().districtModels[0].get());
  EXPECT_TRUE(Districts().IsPurchased(DistrictType::District1));
  EXPECT_FALSE(Districts().IsPurchased(DistrictType::District2));
  EXPECT_FALSE(Districts().IsNextDistrictPurchased(DistrictType::District1));
  EXPECT_FALSE(Districts().IsNextDistrictPurchased(DistrictType::District3));
  // The yes-or-no questions accept a district that is not open, while asking for its proxy throws.
  // Costs can also be read ahead of time, as District3 shows below.
  EXPECT_THROW(Districts().GetDistrictDataProxy(DistrictType::District2), std::out_of_range);
  EXPECT_EQ(Districts().GetNextRegionUnlockCost(DistrictType::District1).ToDouble(), 10000);
  EXPECT_EQ(Districts().GetNextRegionUnlockCost(DistrictType::District3).ToDouble(), 300000);
}

TEST_F(DistrictsDataProxyTest, ThePaymentThatReachesThePriceOpensTheNextDistrict) {
  // After 9990 is paid, 50 dollars remain and 10 are still owed. The offer of 25 is cut to those
  // 10, so the wallet ends at 40 and the record at exactly 10000.
  GiveDollars(9990 + 50);
  Districts().BuyNextDistrictPart(DistrictType::District1, 9990);
  EXPECT_TRUE(purchased.empty());
  saveSystem.saves = 0;

  Districts().BuyNextDistrictPart(DistrictType::District1, 25);

  EXPECT_DOUBLE_EQ(Wallet().Dollars().Value().ToDouble(), 40);
  EXPECT_DOUBLE_EQ(NextRegionPaid(0), 10000);
  // The record and the proxy's observable are checked separately, because a payment has to reach
  // both.
  EXPECT_DOUBLE_EQ(
      Districts().GetDistrictDataProxy(DistrictType::District1).NextRegionPurchaseDollars().Value().ToDouble(), 10000);
  ASSERT_EQ(State().districtModels.size(), 2u);
  const auto& district2 = *State().districtModels[1];
  EXPECT_EQ(district2.districtType, DistrictType::District2);
  EXPECT_EQ(district2.incomeUpgradeLevel, 1);
  // The new district comes with its full set of building records, none of them bought, so
  // buildings can be looked up by index at once.
  ASSERT_EQ(district2.buildingModels.size(), 5u);
  for (const auto& building : district2.buildingModels) {
    EXPECT_FALSE(building->isPurchased);
    EXPECT_EQ(building->tokens, 0);
  }
  EXPECT_EQ(purchased, std::vector<DistrictType>{DistrictType::District2});
  EXPECT_EQ(announcedBuildings, std::vector<int>{12});
  EXPECT_TRUE(Districts().IsNextDistrictPurchased(DistrictType::District1));
  // One save for the payment, one for the new district.
  EXPECT_EQ(saveSystem.saves, 2);
  EXPECT_EQ(Analytics("buy_district"),
            (std::vector<AnalyticsLine>{
                {"buy_district", {{"town_name", "Town1"}, {"price", "10K"}, {"district_name", "China_Town"}}}}));
}

// With 360000 dollars, the two whole payments and the part of 299990 leave 10 in the wallet and 10
// owed. The final offer of 25 takes just that 10. District3 has no district after it, so
// completion signals the next town instead: the state stays at three districts and the analytics
// keep two buy_district lines.
TEST_F(DistrictsDataProxyTest, PayingTheLastDistrictsRegionBuysTheNextTownAndOpensNothing) {
  GiveDollars(10000 + 50000 + 300000);
  Districts().BuyNextDistrict(DistrictType::District1);
  Districts().BuyNextDistrict(DistrictType::District2);
  Districts().BuyNextDistrictPart(DistrictType::District3, 299990);
  EXPECT_EQ(nextTownPurchased, 0);

  Districts().BuyNextDistrictPart(DistrictType::District3, 25);

  EXPECT_EQ(nextTownPurchased, 1);
  EXPECT_EQ(State().districtModels.size(), 3u);
  EXPECT_DOUBLE_EQ(Wallet().Dollars().Value().ToDouble(), 0);
  EXPECT_EQ(Analytics("buy_district").size(), 2u);
}

TEST_F(DistrictsDataProxyTest, AWholePaymentOfTheLastRegionBuysTheNextTown) {
  GiveDollars(10000 + 50000 + 300000 + 1);
  Districts().BuyNextDistrict(DistrictType::District1);
  Districts().BuyNextDistrict(DistrictType::District2);
  // Cleared after the two setup purchases, so the single save counted below belongs to the last
  // region alone.
  saveSystem.saves = 0;
  Districts().BuyNextDistrict(DistrictType::District3);
  EXPECT_EQ(nextTownPurchased, 1);
  EXPECT_EQ(saveSystem.saves, 1);
  EXPECT_DOUBLE_EQ(Wallet().Dollars().Value().ToDouble(), 1);
  // A whole payment leaves the part-payment record alone.
  EXPECT_DOUBLE_EQ(NextRegionPaid(2), 0);
}

// Each case starts from its own fresh state, and a refusal must leave wallet, paid amount,
// district count, saves and announcements as they were. The cases cover no money, a payer that is
// not open, 9999 dollars against a price of 10000, and a district already owned despite ample
// money.
TEST_F(DistrictsDataProxyTest, RefusedPaymentsChangeNothing) {
  struct Case {
    const char* name;
    double wallet;
    bool district2Open;
    // A plain function pointer is enough, since the lambdas below capture nothing and receive the
    // proxy as their argument.
    void (*call)(Data::DataProxy::Districts::DistrictsDataProxy&);
  };
  const std::vector<Case> cases = {
      {"part payment with an empty wallet", 0, false,
       [](auto& districts) { districts.BuyNextDistrictPart(DistrictType::District1, 25); }},
      {"part payment at a district that is not open", 100, false,
       [](auto& districts) { districts.BuyNextDistrictPart(DistrictType::District2, 25); }},
      {"whole payment one dollar short", 9999, false,
       [](auto& districts) { districts.BuyNextDistrict(DistrictType::District1); }},
      {"whole payment for a district already open", 100000, true,
       [](auto& districts) { districts.BuyNextDistrict(DistrictType::District1); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto state = Data::Models::GameStateModel::CreateEmptyGameStateModel();
    // District2 is placed straight into the record instead of being bought, so no purchase is
    // announced and the wallet holds exactly the case's amount. It gets five buildings, the same
    // number a bought District2 has.
    if (c.district2Open) {
      auto district2 = std::make_unique<Data::Models::DistrictModel>();
      district2->districtType = DistrictType::District2;
      for (int i = 0; i < 5; ++i) district2->buildingModels.push_back(std::make_unique<Data::Models::BuildingModel>());
      state->districtModels.push_back(std::move(district2));
    }
    state->SetDollars(BigNumber(c.wallet));
    Scope().SetGameState(std::move(state));
    // Reset only after the state is handed over, so that nothing done during setup counts against
    // the refused call.
    saveSystem.saves = 0;
    const std::size_t districtCount = State().districtModels.size();

    EXPECT_THROW(c.call(Districts()), Utils::InvalidOperation);

    EXPECT_DOUBLE_EQ(State().Dollars().ToDouble(), c.wallet);
    EXPECT_DOUBLE_EQ(NextRegionPaid(0), 0);
    EXPECT_EQ(State().districtModels.size(), districtCount);
    EXPECT_EQ(saveSystem.saves, 0);
    EXPECT_TRUE(purchased.empty());
  }
}

TEST_F(DistrictsDataProxyTest, ACompletedPartPaymentForADistrictAlreadyOpenIsRefusedButStaysPaid) {
  GiveDollars(10000 + 10000);
  Districts().BuyNextDistrict(DistrictType::District1);
  Districts().BuyNextDistrictPart(DistrictType::District1, 9000);
  saveSystem.saves = 0;

  // The whole purchase left 10000 dollars and the first part took 9000, so 1000 is left in the
  // wallet and 1000 is owed. This call takes that 1000 and saves it, and only then finds District2
  // already open and throws. The exception therefore does not mean that nothing changed: the
  // wallet is at 0 and the record at 10000.
  EXPECT_THROW(Districts().BuyNextDistrictPart(DistrictType::District1, 5000), Utils::InvalidOperation);

  EXPECT_DOUBLE_EQ(NextRegionPaid(0), 10000);
  EXPECT_DOUBLE_EQ(State().Dollars().ToDouble(), 0);
  EXPECT_EQ(saveSystem.saves, 1);
  EXPECT_EQ(State().districtModels.size(), 2u);

  // Later payments pay nothing (not a negative rest) and are refused the same way.
  GiveDollars(100);
  // Nothing is owed any more, so the amount taken is zero and the 100 dollars stay, yet the call
  // still throws.
  EXPECT_THROW(Districts().BuyNextDistrictPart(DistrictType::District1, 5000), Utils::InvalidOperation);
  EXPECT_DOUBLE_EQ(State().Dollars().ToDouble(), 100);
}

TEST_F(DistrictsDataProxyTest, APushMirrorsNewRecordsOnlyOnce) {
  auto& firstProxy = Districts().GetDistrictDataProxy(DistrictType::District1);
  auto district2 = std::make_unique<Data::Models::DistrictModel>();
  district2->districtType = DistrictType::District2;
  for (int i = 0; i < 5; ++i) district2->buildingModels.push_back(std::make_unique<Data::Models::BuildingModel>());
  district2->incomeUpgradeLevel = 3;
  // Added behind the proxy's back, so it learns of the district only through the pushes below.
  State().districtModels.push_back(std::move(district2));

  Districts().UpdateData(State());
  // The second push carries the same records, and must neither add a second proxy for District2
  // nor replace the existing one for District1, since callers may hold references to it.
  Districts().UpdateData(State());

  EXPECT_EQ(Districts().DistrictDataProxyCount(), 2u);
  EXPECT_EQ(Districts().GetDistrictModels().size(), 2u);
  EXPECT_EQ(&Districts().GetDistrictDataProxy(DistrictType::District1), &firstProxy);
  EXPECT_FLOAT_EQ(Districts().GetDistrictDataProxy(DistrictType::District2).IncomeMultiplier().Value(), 1.21f);
}

TEST_F(DistrictsDataProxyTest, FillingTheTownFillsTheBoughtBuildingsOfEveryDistrict) {
  // 10000 opens District2 and the remaining 15000 has to cover its building at index 1.
  GiveDollars(10000 + 15000);
  Districts().BuyNextDistrict(DistrictType::District1);
  Districts().GetDistrictDataProxy(DistrictType::District2).GetBuildingDataProxy(1).BuyBuilding();

  Districts().GenerateMaxTokensNumberInBuildings();

  std::vector<std::vector<int>> tokens;
  for (const auto& district : State().districtModels) {
    tokens.emplace_back();
    for (const auto& building : district->buildingModels) tokens.back().push_back(building->tokens);
  }
  // Only bought buildings are filled, each to its own capacity: 4 for the one a new game starts
  // with and 14 for the one just bought. The rest stay at 0.
  EXPECT_EQ(tokens, (std::vector<std::vector<int>>{{4, 0, 0}, {0, 14, 0, 0, 0}}));
}

// The scene of the old town runs until the new one has loaded, so its views may still call the proxies of
// the old districts after the town has changed: they must stay callable and change nothing.
TEST_F(DistrictsDataProxyTest, ProxiesOfTheOldTownStayCallableAndRefuseChangesAfterATownChange) {
  // These references are kept across the town change on purpose, as a view of the old scene would
  // keep them.
  auto& oldDistrict = Districts().GetDistrictDataProxy(DistrictType::District1);
  auto& oldBuilding = oldDistrict.GetBuildingDataProxy(0);
  GiveDollars(100000);

  Scope().GetTownsDataProxy().OpenNextTown();
  saveSystem.saves = 0;

  EXPECT_FALSE(oldBuilding.IsPurchased());
  EXPECT_THROW(oldBuilding.GenerateToken(), Utils::InvalidOperation);
  EXPECT_THROW(oldBuilding.BuyBuildingPart(10), Utils::InvalidOperation);
  EXPECT_THROW(oldDistrict.UpgradeDistrictIncome(), Utils::InvalidOperation);
  // The old district no longer hands out buildings, although the building proxy taken from it
  // earlier still answers.
  EXPECT_THROW(oldDistrict.GetBuildingDataProxy(0), std::out_of_range);
  // Unlike the calls above, filling an old district does not throw. It does nothing, and the save
  // count confirms it.
  oldDistrict.GenerateMaxTokensNumberInBuildings();
  EXPECT_EQ(saveSystem.saves, 0);

  // The new town's first district is served by new proxies on the new records.
  auto& newDistrict = Districts().GetDistrictDataProxy(DistrictType::District1);
  EXPECT_NE(&newDistrict, &oldDistrict);
  EXPECT_TRUE(newDistrict.GetBuildingDataProxy(0).IsPurchased());
  newDistrict.GetBuildingDataProxy(0).GenerateToken();
  EXPECT_EQ(State().districtModels[0]->buildingModels[0]->tokens, 1);
  EXPECT_EQ(saveSystem.saves, 1);
  EXPECT_FALSE(Districts().IsPurchased(DistrictType::District2));

  // A second town change lets go of the first town's proxies for good.
  Scope().GetTownsDataProxy().OpenNextTown();
  EXPECT_EQ(Districts().DistrictDataProxyCount(), 1u);
}

}  // namespace
