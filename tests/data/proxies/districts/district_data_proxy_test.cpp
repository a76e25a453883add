/*
 * Tests a district proxy together with its buildings, the wallet, the save counter and the
 * analytics, all taken from the shared economy fixture. A purchase or upgrade made through the
 * district or one of its buildings changes the state, and the tests follow the result into
 * dollars, levels, productivity, saves and reported lines. District 1 is there from the start with
 * its first building bought; later districts must be bought in order before they can be used.
 */
#include "data/proxies/districts/district_data_proxy.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "data/proxies/districts/economy_test_kit.h"
#include "utils/invalid_operation.h"

namespace {

using Data::Types::DistrictType;
using EconomyTest::AnalyticsLine;

class DistrictDataProxyTest : public EconomyTest::EconomyFixture {
 protected:
  Data::DataProxy::Districts::IDistrictDataProxy& District(DistrictType type) {
    return Districts().GetDistrictDataProxy(type);
  }
  // Gives exactly the price of the second district, so the wallet is back to its earlier amount
  // after the purchase.
  void OpenDistrict2() {
    GiveDollars(10000);
    Districts().BuyNextDistrict(DistrictType::District1);
  }
};

TEST_F(DistrictDataProxyTest, ServesOneBuildingProxyPerRecordInOrder) {
  auto& district = District(DistrictType::District1);
  EXPECT_TRUE(district.GetBuildingDataProxy(0).IsPurchased());
  EXPECT_FALSE(district.GetBuildingDataProxy(1).IsPurchased());
  EXPECT_EQ(district.GetBuildingDataProxy(2).GetUnlockCost().ToDouble(), 5000);
  EXPECT_EQ(district.GetBuildingDataProxy(2).GetTokensCapacity(), 8);
  // Three records mean valid indexes 0 to 2; one past the end and a negative index both throw.
  EXPECT_THROW(district.GetBuildingDataProxy(3), std::out_of_range);
  EXPECT_THROW(district.GetBuildingDataProxy(-1), std::out_of_range);
  EXPECT_FALSE(district.IsAllBuildingsPurchased());
  EXPECT_FALSE(district.IsLastDistrict());

  EXPECT_FLOAT_EQ(district.IncomeMultiplier().Value(), 1.01f);
  // The district multiplier applies to each building's own rate: 0.3 tokens a second become 0.303
  // at level 1.
  EXPECT_FLOAT_EQ(district.GetBuildingDataProxy(1).TokensProductivity().Value(), 0.3f * 1.01f);
  EXPECT_EQ(district.DistrictIncomeViewInfo().Level().Value(), 1);
  EXPECT_EQ(district.DistrictIncomeViewInfo().UpgradeCost().Value().ToDouble(), 5000);
  EXPECT_EQ(district.DistrictIncomeViewInfo().MaxLevel(), 20);
}

TEST_F(DistrictDataProxyTest, ABoughtBuildingIsReportedAndThenAnnouncedWithItsIndex) {
  OpenDistrict2();
  auto& district = District(DistrictType::District2);
  std::vector<int> purchased;
  std::vector<size_t> linesWhenAnnounced;
  engine::Disposable watch = district.BuildingPurchased().Subscribe([&](int index) {
    purchased.push_back(index);
    // Noting how many lines exist at this moment is what proves the order: a 1 means the report
    // was written before the announcement.
    linesWhenAnnounced.push_back(Analytics("buy_house").size());
  });
  GiveDollars(15000);

  district.GetBuildingDataProxy(1).BuyBuilding();

  // The index is zero-based, so 1 is the second house of the district.
  EXPECT_EQ(purchased, std::vector<int>{1});
  EXPECT_EQ(linesWhenAnnounced, std::vector<size_t>{1});
  EXPECT_EQ(Analytics("buy_house"), (std::vector<AnalyticsLine>{{"buy_house",
                                                                 {{"town_name", "Town1"},
                                                                  {"district_name", "China_Town"},
                                                                  {"price", "15K"},
                                                                  {"house_name", "Chinese_house_2"}}}}));
}

TEST_F(DistrictDataProxyTest, ABuildingPaidInPartsIsReportedOnceWhenThePriceIsReached) {
  auto& district = District(DistrictType::District1);
  GiveDollars(1500);
  auto& house = district.GetBuildingDataProxy(1);
  house.BuyBuildingPart(600);
  // 600 of 1000 is only a part payment and must not be reported.
  EXPECT_TRUE(Analytics("buy_house").empty());
  house.BuyBuildingPart(600);
  EXPECT_TRUE(house.IsPurchased());
  // The reported price is the full 1K and not the 400 that completed it. The second payment of 600
  // takes just those 400, so 1500 - 1000 = 500 stay in the wallet.
  EXPECT_EQ(
      Analytics("buy_house"),
      (std::vector<AnalyticsLine>{
          {"buy_house",
           {{"town_name", "Town1"}, {"district_name", "Snowy_Hills"}, {"price", "1K"}, {"house_name", "House"}}}}));
  EXPECT_DOUBLE_EQ(Wallet().Dollars().Value().ToDouble(), 500);
}

TEST_F(DistrictDataProxyTest, AnIncomeUpgradeTakesThePriceAndRaisesEveryBuildingsProductivity) {
  auto& district = District(DistrictType::District1);
  // The price is 5000, so 100 should be left over, and they count towards the next upgrade below.
  GiveDollars(5100);
  saveSystem.saves = 0;

  district.UpgradeDistrictIncome();

  EXPECT_DOUBLE_EQ(Wallet().Dollars().Value().ToDouble(), 100);
  EXPECT_EQ(State().districtModels[0]->incomeUpgradeLevel, 2);
  EXPECT_EQ(saveSystem.saves, 1);
  EXPECT_EQ(district.DistrictIncomeViewInfo().Level().Value(), 2);
  // The price shown after the upgrade is already that of the next step, 6200, while the analytics
  // line below reports the 5000 paid.
  EXPECT_DOUBLE_EQ(district.DistrictIncomeViewInfo().UpgradeCost().Value().ToDouble(), 6200);
  EXPECT_FLOAT_EQ(district.IncomeMultiplier().Value(), 1.11f);
  const float perSecond[] = {0.25f, 0.3f, 0.35f};
  for (int i = 0; i < 3; ++i) {
    // Checked for bought and unbought buildings alike, since the multiplier reaches them all: the
    // first gives 0.25 * 1.11 = 0.2775.
    EXPECT_FLOAT_EQ(district.GetBuildingDataProxy(i).TokensProductivity().Value(), perSecond[i] * 1.11f);
  }
  EXPECT_EQ(Analytics("district_upgrades"), (std::vector<AnalyticsLine>{{"district_upgrades",
                                                                         {{"upgrage_type", "district_income"},
                                                                          {"level_number", "2"},
                                                                          {"price", "5K"},
                                                                          {"town_name", "Town1"},
                                                                          {"district_name", "Snowy_Hills"}}}}));

  // The next level costs 6,200, sent as its display text.
  GiveDollars(6100);
  // The 100 left over and the 6100 just given are exactly 6200, so the wallet ends at zero; the
  // check allows for rounding.
  district.UpgradeDistrictIncome();
  const auto lines = Analytics("district_upgrades");
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[1].params[1], (std::pair<std::string, std::string>{"level_number", "3"}));
  EXPECT_EQ(lines[1].params[2], (std::pair<std::string, std::string>{"price", "6.20K"}));
  EXPECT_NEAR(State().Dollars().ToDouble(), 0, 1e-9);
}

TEST_F(DistrictDataProxyTest, AnIncomeUpgradeIsRefusedWithoutTheDollarsOrAtTheTopLevel) {
  auto& district = District(DistrictType::District1);
  // One dollar short of the price.
  GiveDollars(4999);
  saveSystem.saves = 0;
  EXPECT_THROW(district.UpgradeDistrictIncome(), Utils::InvalidOperation);
  EXPECT_DOUBLE_EQ(State().Dollars().ToDouble(), 4999);
  EXPECT_EQ(State().districtModels[0]->incomeUpgradeLevel, 1);

  // At the top level a further level could not be pushed: every change after it would fail unsaved.
  State().districtModels[0]->incomeUpgradeLevel = 20;
  GiveDollars(1e7);
  // Giving the dollars caused a save of its own, so the counter is reset after it and before the
  // refused call.
  saveSystem.saves = 0;
  EXPECT_THROW(district.UpgradeDistrictIncome(), Utils::InvalidOperation);
  EXPECT_EQ(State().districtModels[0]->incomeUpgradeLevel, 20);
  // All the money is still there, including the 4999 from the first attempt, so neither refusal
  // took anything.
  EXPECT_NEAR(State().Dollars().ToDouble(), 1e7 + 4999, 1e-3);
  EXPECT_EQ(saveSystem.saves, 0);
  EXPECT_TRUE(Analytics("district_upgrades").empty());
}

TEST_F(DistrictDataProxyTest, FillingTheDistrictFillsOnlyItsBoughtBuildings) {
  auto& district = District(DistrictType::District1);
  GiveDollars(5000);
  // Buys the third building, so the first and third are bought and the second is not.
  district.GetBuildingDataProxy(2).BuyBuilding();
  saveSystem.saves = 0;

  district.GenerateMaxTokensNumberInBuildings();

  const auto& buildings = State().districtModels[0]->buildingModels;
  EXPECT_EQ(buildings[0]->tokens, 4);
  EXPECT_EQ(buildings[1]->tokens, 0);
  EXPECT_EQ(buildings[2]->tokens, 8);
  EXPECT_EQ(district.GetBuildingDataProxy(2).TokensAmount().Value(), 8);
  // Each token is a separate change with its own save: 4 in the first building and 8 in the third
  // make 12.
  EXPECT_EQ(saveSystem.saves, 12);
}

TEST_F(DistrictDataProxyTest, SlotMachineActivationsAreCountedAndReportedWithoutASave) {
  auto& district = District(DistrictType::District1);
  saveSystem.saves = 0;
  // The amount sent is a running count, so three calls report 1, 2 and 3 and not 1 each time.
  for (int i = 0; i < 3; ++i) district.IncreaseSlotMachineActivationsNumber();
  std::vector<AnalyticsLine> expected;
  for (const char* amount : {"1", "2", "3"}) {
    expected.push_back(
        {"slot_machine_activated", {{"town_name", "Town1"}, {"district_name", "Snowy_Hills"}, {"amount", amount}}});
  }
  EXPECT_EQ(Analytics("slot_machine_activated"), expected);
  // The count is reported without raising a state change, so nothing is written.
  EXPECT_EQ(saveSystem.saves, 0);
}

TEST_F(DistrictDataProxyTest, TheLastDistrictKnowsItIsLastAndAllBoughtOnceEveryBuildingIs) {
  // 10000 opens the second district and 50000 the third; they are bought in that order, each from
  // the one before it.
  GiveDollars(10000 + 50000);
  Districts().BuyNextDistrict(DistrictType::District1);
  Districts().BuyNextDistrict(DistrictType::District2);
  auto& last = District(DistrictType::District3);
  EXPECT_TRUE(last.IsLastDistrict());
  EXPECT_FALSE(last.IsAllBuildingsPurchased());

  auto& first = District(DistrictType::District1);
  // 1000 for the second building and 5000 for the third. The first was bought from the start, so
  // these two complete the district.
  GiveDollars(6000);
  first.GetBuildingDataProxy(1).BuyBuilding();
  first.GetBuildingDataProxy(2).BuyBuilding();
  EXPECT_TRUE(first.IsAllBuildingsPurchased());
}

}  // namespace
