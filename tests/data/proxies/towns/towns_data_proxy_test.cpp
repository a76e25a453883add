#include "data/proxies/towns/towns_data_proxy.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/data_controller.h"
#include "data/proxies/character/character_data_proxy.h"
#include "data/proxies/slot_machine/slot_machine_data_proxy.h"
#include "data/proxies/wallet/dollar_wallet_data_proxy.h"
#include "data/proxies/wallet/proxy_test_kit.h"
#include "engine/reactive/subject.h"
#include "utils/invalid_operation.h"

namespace {

using Data::DataProxy::Towns::TownsDataProxy;
using Data::Types::DistrictType;
using Data::Types::TownType;
using SceneManagement::SceneNames;

// Stands in for the district list: it holds on to the district records of the state it was given, as the
// real one does through its district proxies, and reads them when it lets go.
class DistrictListStandIn final : public Data::DataProxy::IDataProxy {
 public:
  engine::Observable<> GameStateChanged() const override { return _changed.AsObservable(); }
  void UpdateData(Data::Models::GameStateModel& state) override {
    ++updates;
    // Emptied first, so that held mirrors the latest state and does not pile up records from
    // earlier pushes.
    held.clear();
    for (const auto& district : state.districtModels) held.push_back(district.get());
  }
  void ClearData() override {
    ++clears;
    // The pointers are raw, so this read is itself the check: the records must still exist when
    // ClearData is called, or freed memory is read here.
    for (const Data::Models::DistrictModel* district : held) heldTypesAtClear.push_back(district->districtType);
    held.clear();
  }

  int updates = 0;
  int clears = 0;
  std::vector<const Data::Models::DistrictModel*> held;
  std::vector<DistrictType> heldTypesAtClear;

 private:
  engine::Subject<> _changed;
};

class TownsDataProxyTest : public ::testing::Test {
 protected:
  void SetUp() override {
    controller.SetGameState(EconTest::NewGame());
    // What the first push cleared or saved does not count towards a test's own numbers.
    districts.clears = 0;
    saveSystem.saves = 0;
  }

  Data::Models::GameStateModel& State() { return *controller.CurrentGameState(); }

  // The order of these members matters: each object comes after those its constructor is given,
  // and the controller comes last, so it is destroyed while the proxies it points to still exist.
  EconTest::AnalyticsRecorder analytics;
  Balances::GameBalances balances;
  engine::Random random{3};
  DistrictListStandIn districts;
  Data::DataProxy::DollarWallet::DollarWalletDataProxy wallet;
  Data::DataProxy::SlotMachine::SlotMachineDataProxy slot{balances, random};
  TownsDataProxy towns{balances, districts, wallet, slot, analytics.Manager()};
  Data::DataProxy::Character::CharacterDataProxy character{balances, towns, analytics.Manager()};
  EconTest::CountingSaveSystem saveSystem;
  engine::Subject<bool> focus;
  Data::DataController controller{{&districts, &wallet, &towns, &character, &slot}, saveSystem, focus.AsObservable()};
};

TEST_F(TownsDataProxyTest, ANewGameIsInTheFirstTown) {
  EXPECT_FALSE(towns.IsLastTown());
  EXPECT_EQ(towns.GetCurrentLevelScene(), SceneNames::Town1GameScene);
  EXPECT_EQ(towns.CurrentTown().Value(), TownType::Town1);
}

TEST_F(TownsDataProxyTest, OpeningTheNextTownResetsEverythingButTheCharacterLevels) {
  wallet.AddToWallet(BigNumber(5000.0));
  slot.AddToSpinPrice(6);
  // These fields are written straight into the state, behind the proxies' backs, so the character
  // proxy is handed the state again below before it is used.
  State().characterModel.movementSpeedLevel = 4;
  State().characterModel.tokenCapacityLevel = 3;
  // A second purchased building makes the later check meaningful: it can only read as not
  // purchased if the records were made anew.
  State().districtModels.front()->buildingModels[1]->isPurchased = true;
  character.UpdateData(State());
  character.AddToken();
  character.SetLastPosition(glm::vec3(1.f, 0.f, 2.f));
  // The preparations above save as well; the count starts again so that the 4 below belongs to
  // OpenNextTown alone.
  saveSystem.saves = 0;
  districts.clears = 0;

  std::vector<TownType> changedTo;
  // A balance of -1 cannot come from this wallet here, so it would show that the callback never
  // ran.
  double dollarsSeenOnChange = -1;
  bool lastTownSeenOnChange = false;
  // The callback runs inside OpenNextTown and samples the proxies halfway through the change.
  // Subscribing delivers no first value, since changedTo ends up holding Town2 alone.
  engine::Disposable subscription = towns.TownChanged().Subscribe([&](const TownType& town) {
    changedTo.push_back(town);
    dollarsSeenOnChange = wallet.Dollars().Value().ToDouble();
    lastTownSeenOnChange = towns.IsLastTown();
  });

  towns.OpenNextTown();

  EXPECT_EQ(State().townType, TownType::Town2);
  EXPECT_EQ(State().townNumber, 2);
  ASSERT_EQ(State().districtModels.size(), 1u);
  // Taken after the change, because the state now holds the new town's district record.
  const auto& district = *State().districtModels.front();
  EXPECT_EQ(district.districtType, DistrictType::District1);
  EXPECT_EQ(district.incomeUpgradeLevel, 1);
  EXPECT_TRUE(district.nextRegionPurchaseDollars.isZero());
  ASSERT_EQ(district.buildingModels.size(), 3u);
  EXPECT_TRUE(district.buildingModels[0]->isPurchased);
  EXPECT_FALSE(district.buildingModels[1]->isPurchased);
  EXPECT_FALSE(district.buildingModels[2]->isPurchased);
  for (const auto& building : district.buildingModels) {
    EXPECT_TRUE(building->dollars.isZero());
    EXPECT_EQ(building->tokens, 0);
  }

  EXPECT_TRUE(State().Dollars().isZero());
  EXPECT_TRUE(wallet.Dollars().Value().isZero());
  EXPECT_EQ(State().slotMachineModel.spinPrice, 1);
  EXPECT_EQ(slot.SpinPrice().Value(), 1);
  EXPECT_EQ(State().characterModel.movementSpeedLevel, 4);
  EXPECT_EQ(State().characterModel.tokenCapacityLevel, 3);
  EXPECT_EQ(character.Tokens().Value(), 0);
  EXPECT_FALSE(character.GetLastPosition().has_value());
  EXPECT_TRUE(towns.IsLastTown());
  EXPECT_EQ(towns.GetCurrentLevelScene(), SceneNames::Town2GameScene);

  EXPECT_EQ(changedTo, std::vector<TownType>{TownType::Town2});
  // The town had been pushed, the wallet not yet emptied, when the new town was announced.
  EXPECT_TRUE(lastTownSeenOnChange);
  // 0 here would mean that the wallet was emptied before the announcement.
  EXPECT_EQ(dollarsSeenOnChange, 5000);
  // The district list let go of the old town's records while they were still alive.
  EXPECT_EQ(districts.clears, 1);
  // heldTypesAtClear is not emptied along with the counters, so its last entry is the one that
  // belongs to this change.
  EXPECT_EQ(districts.heldTypesAtClear.back(), DistrictType::District1);
  EXPECT_EQ(districts.held.size(), 1u);
  // The town itself, the character's reaction, the wallet and the stake: one save each.
  EXPECT_EQ(saveSystem.saves, 4);

  // The recorder's clock stands at 0, hence the time 0.000, and the city number is the new
  // townNumber, written as text.
  EXPECT_EQ(analytics.Lines(),
            std::vector<std::string>{"{\"time\":0.000,\"name\":\"buy_city\",\"params\":[[\"city_number\",\"2\"]]}"});
}

// Two openings lead from Town1 to Town2 and back to Town1, while townNumber goes to 2 and then 3.
// IsLastTown was true in town 2 and is false in town 3, so it follows the type and not the number.
TEST_F(TownsDataProxyTest, TheTownsTakeTurnsWhileTheirNumberKeepsCounting) {
  towns.OpenNextTown();
  towns.OpenNextTown();
  EXPECT_EQ(State().townType, TownType::Town1);
  EXPECT_EQ(State().townNumber, 3);
  EXPECT_FALSE(towns.IsLastTown());
  EXPECT_EQ(towns.GetCurrentLevelScene(), SceneNames::Town1GameScene);
  ASSERT_EQ(State().districtModels.size(), 1u);
  EXPECT_EQ(State().districtModels.front()->buildingModels.size(), 3u);
  const auto lines = analytics.Lines();
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_NE(lines[1].find("[\"city_number\",\"3\"]"), std::string::npos);
}

TEST(TownsWithoutStateTest, OpeningATownBeforeTheFirstPushIsRefused) {
  EconTest::AnalyticsRecorder analytics;
  Balances::GameBalances balances;
  engine::Random random{1};
  DistrictListStandIn districts;
  Data::DataProxy::DollarWallet::DollarWalletDataProxy wallet;
  Data::DataProxy::SlotMachine::SlotMachineDataProxy slot{balances, random};
  TownsDataProxy towns{balances, districts, wallet, slot, analytics.Manager()};
  // The refusal comes before any side effect: the district list is not cleared and no event is
  // sent. Asking for the scene needs no state and gives the first town's.
  EXPECT_THROW(towns.OpenNextTown(), Utils::InvalidOperation);
  EXPECT_EQ(districts.clears, 0);
  EXPECT_EQ(towns.GetCurrentLevelScene(), SceneNames::Town1GameScene);
  EXPECT_TRUE(analytics.Lines().empty());
}

}  // namespace
