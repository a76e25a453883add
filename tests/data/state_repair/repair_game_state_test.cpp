/*
 * Checks that Data::RepairGameState mends a damaged game state, returns how many things it mended
 * and logs one warning for each. Builders make healthy states, and a table of cases pairs one kind
 * of damage with the expected count and a check of the result. Each case runs twice, once on a
 * state in memory and once through a save file, and PlayOn then drives the repaired state through
 * the data proxies to show that it can still be played. The log is shared within a test, so it is
 * cleared before each step whose warnings are counted.
 */
#include "data/state_repair/repair_game_state.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <fstream>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "data/application_data_scope.h"
#include "data/proxies/districts/economy_test_kit.h"
#include "data/save_system/binary_save_system.h"
#include "data/save_system/game_state_serializer.h"
#include "utils/invalid_operation.h"
#include "support/log_expectations.h"

namespace {

using Data::Models::BuildingModel;
using Data::Models::DistrictModel;
using Data::Models::GameStateModel;
using Data::Types::DistrictType;
using Data::Types::TownType;
using Data::Types::TutorialStep;

// Makes a district whose buildings are all default ones, with nothing bought or paid. The caller
// picks the count, so it can also build a wrong one: the cases below show that repair wants 3
// buildings in District1 and 5 in District2.
std::unique_ptr<DistrictModel> NewDistrict(DistrictType type, int buildings) {
  auto district = std::make_unique<DistrictModel>();
  district->districtType = type;
  for (int i = 0; i < buildings; ++i) district->buildingModels.push_back(std::make_unique<BuildingModel>());
  return district;
}

// A state with all three districts open and something in every field, as a long game leaves it.
std::unique_ptr<GameStateModel> PlayedState() {
  auto state = GameStateModel::CreateEmptyGameStateModel();
  state->townType = TownType::Town2;
  state->townNumber = 4;
  state->SetDollars(BigNumber(123456.78));
  state->characterModel = {1.5f, -2.f, 20, 7, 1};
  // 20 is the highest income level that repair accepts; 21 would be cut back to 20 and counted.
  state->districtModels[0]->incomeUpgradeLevel = 20;
  // This equals the full price of the next region. District2 is open in this state, so the sum is
  // already spent and repair has no reason to look at it.
  state->districtModels[0]->nextRegionPurchaseDollars = BigNumber(10000.0);
  state->districtModels[0]->buildingModels[0]->tokens = 4;
  state->districtModels.push_back(NewDistrict(DistrictType::District2, 5));
  state->districtModels[1]->buildingModels[4]->isPurchased = true;
  state->districtModels[1]->buildingModels[4]->tokens = 20;
  state->districtModels[1]->buildingModels[3]->dollars = BigNumber(1999.5);
  state->districtModels.push_back(NewDistrict(DistrictType::District3, 5));
  state->tutorialModel.tutorialStep = TutorialStep::FinishedTutorial;
  state->slotMachineModel.spinPrice = 250;
  return state;
}

// Sums at the edge of their prices, as a healthy game can save them: a sum of packages a rounding hair
// either side of the price, and a price reached by a payment whose purchase the game was stopped before.
std::unique_ptr<GameStateModel> StateAtThePrices() {
  auto state = GameStateModel::CreateEmptyGameStateModel();
  // Exactly the price of this building. Repair must leave it, because only a sum beyond the price
  // counts as damage.
  state->districtModels[0]->buildingModels[1]->dollars = BigNumber(1000.0);
  state->districtModels[0]->buildingModels[2]->dollars = BigNumber(4999.999999999988);
  // A hair above the price of 10,000. A strict comparison would cut it to 9,999 and break the test
  // that expects no repairs, so repair has to allow for rounding.
  state->districtModels[0]->nextRegionPurchaseDollars = BigNumber(10000.000000000002);
  return state;
}

// Two states are compared through their serialized bytes, so a change in any field the serializer
// writes shows up without a comparison written field by field.
std::vector<std::uint8_t> Bytes(const GameStateModel& state) {
  SaveSystem::GameStateSerializer serializer;
  std::vector<std::uint8_t> bytes;
  serializer.Serialize(state, bytes);
  return bytes;
}

std::vector<int> Tokens(const DistrictModel& district) {
  std::vector<int> tokens;
  // An empty building record reads as -1, which no repaired building can hold, so a record left
  // unfilled fails the comparison instead of crashing the test.
  for (const auto& building : district.buildingModels) tokens.push_back(building ? building->tokens : -1);
  return tokens;
}

std::vector<DistrictType> Types(const GameStateModel& state) {
  std::vector<DistrictType> types;
  // Unlike Tokens, this follows each pointer without a check, so call it only after repair has
  // dropped the empty district records.
  for (const auto& district : state.districtModels) types.push_back(district->districtType);
  return types;
}

// Everything the town world asks of the data: produce, collect, buy, upgrade, spin, open the next district.
void PlayOn(Data::ApplicationDataScope& scope) {
  // The money goes in first because the purchases and upgrades below are paid for from it.
  scope.GetDollarWalletDataProxy().AddToWallet(BigNumber(1e7));
  auto& districts = scope.GetDistrictsDataProxy();
  for (std::size_t d = 0; d < districts.DistrictDataProxyCount(); ++d) {
    auto& district = districts.GetDistrictDataProxyAt(d);
    for (int b = 0; b < district.BuildingsCount(); ++b) {
      auto& building = district.GetBuildingDataProxy(b);
      if (!building.IsPurchased()) building.BuyBuilding();
      // A token is made only when there is room, and one is removed right after. Either way the
      // building holds at least one to take: an empty one goes 0, 1, 0, and a full one goes from
      // its capacity to one less.
      if (building.TokensAmount().Value() < building.GetTokensCapacity()) building.GenerateToken();
      building.RemoveToken();
    }
    // The upgrade is skipped at the top level, which some cases reach, since a level clamped from
    // 21 to 20 has nowhere to go.
    if (district.DistrictIncomeViewInfo().Level().Value() < district.DistrictIncomeViewInfo().MaxLevel()) {
      district.UpgradeDistrictIncome();
    }
    district.IncreaseSlotMachineActivationsNumber();
  }
  districts.GenerateMaxTokensNumberInBuildings();
  // The last district in saved order is not always the highest. With District1, District3,
  // District2 the last is District2, whose next one is already open, so the second condition skips
  // the purchase. A district bought here comes after the loop above, so it is only played by a
  // later call.
  const DistrictType last = districts.GetDistrictModels().back()->districtType;
  if (last != DistrictType::District3 && !districts.IsNextDistrictPurchased(last)) districts.BuyNextDistrict(last);

  auto& character = scope.GetCharacterDataProxy();
  // 20 is the top level for the character too, so each of the three upgrades is guarded by it.
  if (character.MovementSpeedViewInfo().Level().Value() < 20) character.UpgradeMovementSpeed();
  if (character.CollectSpeedViewInfo().Level().Value() < 20) character.UpgradeTokenPickingSpeed();
  if (character.TokenCapacityViewInfo().Level().Value() < 20) character.UpgradeTokenCapacity();
  // Carried tokens are not saved: they pile up over the cases a test plays on one scope.
  if (character.Tokens().Value() < character.TokenCapacity().Value()) character.AddToken();
  (void)character.GetLastPosition();

  auto& slotMachine = scope.GetSlotMachineDataProxy();
  slotMachine.AddToSpinPrice(1);
  slotMachine.SubtractFromSpin(1);
  slotMachine.GenerateNewSlotCombination();
  (void)slotMachine.CalculateReward();
  scope.GetTutorialDataProxy().SetTutorialStep(TutorialStep::FinishedTutorial);
}

class RepairGameStateTest : public EconomyTest::EconomyFixture {
 protected:
  // Counts the warnings since the log was last cleared, so clear it just before the call under
  // test.
  int WarningCount() { return Logs().Count(engine::LogLevel::Warning); }
};

// A healthy state must come through repair with a count of 0, the same bytes and an empty log,
// whether it is new, long played or resting at its prices.
TEST_F(RepairGameStateTest, AValidStatePassesUntouchedAndSilently) {
  // The list holds plain function pointers, so a builder added here needs the same signature: no
  // arguments and a unique_ptr to the state.
  for (auto* make : {&GameStateModel::CreateEmptyGameStateModel, &PlayedState, &StateAtThePrices}) {
    std::unique_ptr<GameStateModel> state = make();
    const std::vector<std::uint8_t> before = Bytes(*state);
    // The address is kept as well as the bytes, because a district rebuilt with equal contents
    // would pass the byte comparison and still not be untouched.
    const DistrictModel* firstDistrict = state->districtModels[0].get();
    Logs().Clear();

    EXPECT_EQ(Data::RepairGameState(*state, Scope().GetGameBalances()), 0);

    EXPECT_EQ(Bytes(*state), before);
    EXPECT_EQ(state->districtModels[0].get(), firstDistrict);
    EXPECT_TRUE(Logs().Lines().empty());
  }
}

// Pins the whole text of a warning: the path of the field, the value found and the value put in
// its place. The other tests mostly look for the common prefix.
TEST_F(RepairGameStateTest, EachMendedFieldIsOneWarning) {
  support::ExpectLog(engine::LogLevel::Warning, "Damaged save repaired: characterModel.movementSpeedLevel was 25, now 20");
  auto state = GameStateModel::CreateEmptyGameStateModel();
  state->characterModel.movementSpeedLevel = 25;
  Logs().Clear();
  EXPECT_EQ(Data::RepairGameState(*state, Scope().GetGameBalances()), 1);
  EXPECT_EQ(Logs().Texts(engine::LogLevel::Warning),
            std::vector<std::string>{"Damaged save repaired: characterModel.movementSpeedLevel was 25, now 20"});
}

// Shows why repair has to come first. The state goes straight to the data controller with a level
// one above the top, and the push throws.
TEST_F(RepairGameStateTest, UnrepairedALevelAboveTheTopFailsTheFirstPush) {
  auto state = GameStateModel::CreateEmptyGameStateModel();
  state->districtModels[0]->incomeUpgradeLevel = 21;
  EXPECT_THROW(Scope().GetDataController().SetGameState(std::move(state)), Utils::InvalidOperation);
}

// One kind of damage and what repair should make of it. The damage is applied to a new empty
// state, so a case describes only what differs from that.
struct BrokenCase {
  const char* name;
  std::function<void(GameStateModel&)> damage;
  // Both the value RepairGameState returns and the number of warnings it logs.
  int repairs;
  std::function<void(const GameStateModel&)> check;
};

std::vector<BrokenCase> BrokenCases() {
  // The lambda that uses this captures it by value, since the returned cases outlive this
  // function.
  const float nan = std::numeric_limits<float>::quiet_NaN();
  return {
      {"movement level above the top", [](auto& s) { s.characterModel.movementSpeedLevel = 25; }, 1,
       [](const auto& s) { EXPECT_EQ(s.characterModel.movementSpeedLevel, 20); }},
      {"collect level zero", [](auto& s) { s.characterModel.collectSpeedLevel = 0; }, 1,
       [](const auto& s) { EXPECT_EQ(s.characterModel.collectSpeedLevel, 1); }},
      {"capacity level negative", [](auto& s) { s.characterModel.tokenCapacityLevel = -3; }, 1,
       [](const auto& s) { EXPECT_EQ(s.characterModel.tokenCapacityLevel, 1); }},
      {"income level above the top", [](auto& s) { s.districtModels[0]->incomeUpgradeLevel = 21; }, 1,
       [](const auto& s) { EXPECT_EQ(s.districtModels[0]->incomeUpgradeLevel, 20); }},
      {"income level zero", [](auto& s) { s.districtModels[0]->incomeUpgradeLevel = 0; }, 1,
       [](const auto& s) { EXPECT_EQ(s.districtModels[0]->incomeUpgradeLevel, 1); }},
      {"tokens beyond the capacity and below zero",
       [](auto& s) {
         // The first building is cut to its capacity of 4 and the third is raised to 0. The two
         // are counted apart, and the second building, already valid, adds nothing.
         s.districtModels[0]->buildingModels[0]->tokens = 99;
         s.districtModels[0]->buildingModels[2]->tokens = -2;
       },
       2,
       [](const auto& s) {
         EXPECT_EQ(Tokens(*s.districtModels[0]), (std::vector<int>{4, 0, 0}));
       }},
      {"spin price zero", [](auto& s) { s.slotMachineModel.spinPrice = 0; }, 1,
       [](const auto& s) { EXPECT_EQ(s.slotMachineModel.spinPrice, 1); }},
      {"spin price negative", [](auto& s) { s.slotMachineModel.spinPrice = -7; }, 1,
       [](const auto& s) { EXPECT_EQ(s.slotMachineModel.spinPrice, 1); }},
      {"building list too long",
       [](auto& s) {
         // The tokens mark the last building that belongs here, so the check shows that the extras
         // are cut from the end. Dropping both of them is a single repair of the list.
         s.districtModels[0]->buildingModels[2]->tokens = 3;
         s.districtModels[0]->buildingModels.push_back(std::make_unique<BuildingModel>());
         s.districtModels[0]->buildingModels.push_back(std::make_unique<BuildingModel>());
       },
       1,
       [](const auto& s) {
         EXPECT_EQ(Tokens(*s.districtModels[0]), (std::vector<int>{0, 0, 3}));
       }},
      {"building list too short",
       [](auto& s) {
         // Two buildings of the five: repair adds three default ones at the end and counts that
         // once. The bought building and its 5 tokens must stay at index 1.
         s.districtModels.push_back(NewDistrict(DistrictType::District2, 2));
         s.districtModels[1]->buildingModels[1]->isPurchased = true;
         s.districtModels[1]->buildingModels[1]->tokens = 5;
       },
       1,
       [](const auto& s) {
         const auto& buildings = s.districtModels[1]->buildingModels;
         // An ASSERT leaves the check at once, so the indexing below is not reached with a list
         // that is too short.
         ASSERT_EQ(buildings.size(), 5u);
         EXPECT_TRUE(buildings[1]->isPurchased);
         EXPECT_EQ(Tokens(*s.districtModels[1]), (std::vector<int>{0, 5, 0, 0, 0}));
         for (std::size_t i = 2; i < 5; ++i) EXPECT_FALSE(buildings[i]->isPurchased);
       }},
      {"first district without buildings", [](auto& s) { s.districtModels[0]->buildingModels.clear(); }, 1,
       [](const auto& s) {
         // Refilling the list and marking the first building as bought count together as one
         // repair.
         ASSERT_EQ(s.districtModels[0]->buildingModels.size(), 3u);
         // Every town opens with its first building bought.
         EXPECT_TRUE(s.districtModels[0]->buildingModels[0]->isPurchased);
         EXPECT_FALSE(s.districtModels[0]->buildingModels[1]->isPurchased);
       }},
      {"a district twice",
       [](auto& s) {
         // The first record of each type wins. The later District1 and District2 are dropped,
         // which makes two repairs, and the survivor is the original District1 with its bought
         // building.
         s.districtModels.push_back(NewDistrict(DistrictType::District2, 5));
         s.districtModels.push_back(NewDistrict(DistrictType::District1, 3));
         s.districtModels.push_back(NewDistrict(DistrictType::District2, 5));
       },
       2,
       [](const auto& s) {
         EXPECT_EQ(Types(s), (std::vector<DistrictType>{DistrictType::District1, DistrictType::District2}));
         EXPECT_TRUE(s.districtModels[0]->buildingModels[0]->isPurchased);
       }},
      {"an unknown district",
       [](auto& s) {
         s.districtModels.push_back(NewDistrict(static_cast<DistrictType>(7), 5));
         s.districtModels.push_back(NewDistrict(DistrictType::District3, 5));
         s.districtModels.push_back(NewDistrict(DistrictType::District2, 5));
       },
       1,
       [](const auto& s) {
         // The opening order of the rest stays as saved.
         EXPECT_EQ(Types(s), (std::vector<DistrictType>{DistrictType::District1, DistrictType::District3,
                                                        DistrictType::District2}));
       }},
      {"no first district",
       [](auto& s) {
         // A new District1 is put in front of the saved District2, with its first building already
         // bought, and the whole step is one repair.
         s.districtModels.clear();
         s.districtModels.push_back(NewDistrict(DistrictType::District2, 5));
       },
       1,
       [](const auto& s) {
         EXPECT_EQ(Types(s), (std::vector<DistrictType>{DistrictType::District1, DistrictType::District2}));
         EXPECT_TRUE(s.districtModels[0]->buildingModels[0]->isPurchased);
       }},
      {"no district at all", [](auto& s) { s.districtModels.clear(); }, 1,
       [](const auto& s) { EXPECT_EQ(Types(s), std::vector<DistrictType>{DistrictType::District1}); }},
      {"unknown town",
       [](auto& s) {
         // An unknown town falls back to Town1 without resetting the rest of the state, which the
         // 3 tokens prove.
         s.townType = static_cast<TownType>(5);
         s.districtModels[0]->buildingModels[0]->tokens = 3;
       },
       1,
       [](const auto& s) {
         EXPECT_EQ(s.townType, TownType::Town1);
         EXPECT_EQ(s.districtModels[0]->buildingModels[0]->tokens, 3);
       }},
      {"unknown tutorial step", [](auto& s) { s.tutorialModel.tutorialStep = static_cast<TutorialStep>(9); }, 1,
       [](const auto& s) { EXPECT_EQ(s.tutorialModel.tutorialStep, TutorialStep::StartedTutorial); }},
      {"position not a number",
       [nan](auto& s) {
         // The coordinates are mended one by one: X loses its value, while the good Z of 4 is
         // kept.
         s.characterModel.X = nan;
         s.characterModel.Z = 4.f;
       },
       1,
       [](const auto& s) {
         EXPECT_FALSE(s.characterModel.X.has_value());
         EXPECT_EQ(s.characterModel.Z, 4.f);
       }},
      {"a building paid beyond its price",
       [](auto& s) {
         // The price here is 1,000, so the sum drops to 999, one dollar short. The building is not
         // handed over by the repair. The next building holds exactly its price of 5,000 and is
         // not counted.
         s.districtModels[0]->buildingModels[1]->dollars = BigNumber(1e9);
         s.districtModels[0]->buildingModels[2]->dollars = BigNumber(5000.0);
       },
       1,
       [](const auto& s) {
         EXPECT_EQ(s.districtModels[0]->buildingModels[1]->dollars, BigNumber(999.0));
         EXPECT_FALSE(s.districtModels[0]->buildingModels[1]->isPurchased) << "the player's next package buys it";
         EXPECT_EQ(s.districtModels[0]->buildingModels[2]->dollars, BigNumber(5000.0)) << "its price exactly";
       }},
      {"a next region paid beyond its price",
       [](auto& s) { s.districtModels[0]->nextRegionPurchaseDollars = BigNumber(1e12); }, 1,
       [](const auto& s) {
         EXPECT_EQ(s.districtModels[0]->nextRegionPurchaseDollars.ToDouble(), 9999.0);
         EXPECT_EQ(s.districtModels.size(), 1u);
       }},
      {"the next town paid beyond its price and a negative sum paid",
       [](auto& s) {
         s.districtModels.push_back(NewDistrict(DistrictType::District2, 5));
         s.districtModels.push_back(NewDistrict(DistrictType::District3, 5));
         // The last district's sum goes towards a price of 300,000, so 400,000 becomes 299,999.
         // The negative sum below becomes zero, which is the second repair.
         s.districtModels[2]->nextRegionPurchaseDollars = BigNumber(4e5);
         s.districtModels[1]->buildingModels[0]->dollars = BigNumber(-30.0);
       },
       2,
       [](const auto& s) {
         EXPECT_EQ(s.districtModels[2]->nextRegionPurchaseDollars.ToDouble(), 299999.0);
         EXPECT_TRUE(s.districtModels[1]->buildingModels[0]->dollars.isZero());
       }},
      {"a bought building and an open region paid beyond their prices are left as they are",
       [](auto& s) {
         // With District2 open and the building bought, both sums have done their work. Repair
         // checks a sum only while its purchase is still ahead, so neither is counted.
         s.districtModels.push_back(NewDistrict(DistrictType::District2, 5));
         s.districtModels[0]->nextRegionPurchaseDollars = BigNumber(1e12);
         s.districtModels[0]->buildingModels[1]->isPurchased = true;
         s.districtModels[0]->buildingModels[1]->dollars = BigNumber(1e9);
       },
       0,
       [](const auto& s) {
         EXPECT_EQ(s.districtModels[0]->nextRegionPurchaseDollars, BigNumber(1e12));
         EXPECT_EQ(s.districtModels[0]->buildingModels[1]->dollars, BigNumber(1e9));
       }},
      {"the free building not bought", [](auto& s) { s.districtModels[0]->buildingModels[0]->isPurchased = false; }, 1,
       [](const auto& s) { EXPECT_TRUE(s.districtModels[0]->buildingModels[0]->isPurchased); }},
      {"everything at once",
       [](auto& s) {
         // The seven repairs are the town, the movement level, the second District1, the four
         // extra buildings taken together, the income level, the tutorial step and the spin price.
         // District2 sits at index 2 here and at index 1 once the duplicate is gone.
         s.townType = static_cast<TownType>(-1);
         s.characterModel.movementSpeedLevel = 1000;
         s.districtModels.push_back(NewDistrict(DistrictType::District1, 3));
         s.districtModels.push_back(NewDistrict(DistrictType::District2, 9));
         s.districtModels[2]->incomeUpgradeLevel = 99;
         s.tutorialModel.tutorialStep = static_cast<TutorialStep>(3);
         s.slotMachineModel.spinPrice = 0;
       },
       7,
       [](const auto& s) {
         ASSERT_EQ(Types(s), (std::vector<DistrictType>{DistrictType::District1, DistrictType::District2}));
         EXPECT_EQ(s.districtModels[1]->buildingModels.size(), 5u);
         EXPECT_EQ(s.districtModels[1]->incomeUpgradeLevel, 20);
       }},
  };
}

// All cases run on the fixture's one scope, each state replacing the one before it, so what is not
// part of the state carries over between cases.
TEST_F(RepairGameStateTest, ABrokenStateIsRepairedAndPlaysOn) {
  support::ExpectLog(engine::LogLevel::Warning, "Damaged save repaired: ");
  for (const BrokenCase& c : BrokenCases()) {
    SCOPED_TRACE(c.name);
    auto state = GameStateModel::CreateEmptyGameStateModel();
    c.damage(*state);
    Logs().Clear();
    EXPECT_EQ(Data::RepairGameState(*state, Scope().GetGameBalances()), c.repairs);
    EXPECT_EQ(WarningCount(), c.repairs);
    // The check has to run before the state is moved into the scope below.
    c.check(*state);

    Logs().Clear();
    ASSERT_NO_THROW(Scope().SetGameState(std::move(state)));
    // The repaired state must bring no further warning when it is set, so one repair is enough to
    // settle it.
    EXPECT_EQ(WarningCount(), 0);
    ASSERT_NO_THROW(PlayOn(Scope()));
  }
}

// The damaged state goes through the save file, as it would arrive at start-up, is loaded and played on.
TEST_F(RepairGameStateTest, ABrokenSaveLoadsRepairedAndPlaysOn) {
  support::ExpectLog(engine::LogLevel::Warning, "Damaged save repaired: ");
  for (const BrokenCase& c : BrokenCases()) {
    SCOPED_TRACE(c.name);
    support::TempDir dir;
    SaveSystem::BinarySaveSystem files(dir.Path());
    auto broken = GameStateModel::CreateEmptyGameStateModel();
    c.damage(*broken);
    // The damage has to survive being written and read back, or the counts below would not match
    // those of the test in memory.
    ASSERT_TRUE(files.SaveGameState(*broken, SaveSystem::Durability::Fast));

    Logs().Clear();
    auto loaded = files.RetrieveGameState();
    EXPECT_EQ(Data::RepairGameState(*loaded, Scope().GetGameBalances()), c.repairs);
    EXPECT_EQ(WarningCount(), c.repairs);
    c.check(*loaded);

    engine::Subject<bool> focusStream;
    {
      Data::ApplicationDataScope scope(files, analyticsManager, GetScheduler(), GetRuntime().GetRandom(),
                                       focusStream.AsObservable());
      ASSERT_NO_THROW(scope.LoadGameState());
      // The repair above changed only the loaded copy, so the file is still damaged and the scope
      // mends it again while loading. The log was not cleared in between: a case with 2 repairs
      // shows 4 warnings here.
      EXPECT_EQ(WarningCount(), 2 * c.repairs);
      ASSERT_NO_THROW(PlayOn(scope));
    }

    // What was played is saved whole and loads clean.
    Logs().Clear();
    // The inner scope is gone by now, and the file must hold the repaired and played state, which
    // needs no repair at all.
    auto replayed = files.RetrieveGameState();
    EXPECT_EQ(Data::RepairGameState(*replayed, Scope().GetGameBalances()), 0);
    EXPECT_EQ(WarningCount(), 0);
  }
}

// Covers null records, set directly in memory. The null district is dropped, and the two null
// buildings are replaced in place, which makes three repairs. The renewed first building of
// District1 must also come back as bought.
TEST_F(RepairGameStateTest, EmptyRecordsAreDroppedOrRenewed) {
  support::ExpectLog(engine::LogLevel::Warning, "Damaged save repaired: ");
  auto state = GameStateModel::CreateEmptyGameStateModel();
  state->districtModels.push_back(nullptr);
  state->districtModels.push_back(NewDistrict(DistrictType::District2, 5));
  state->districtModels[2]->buildingModels[3].reset();
  state->districtModels[0]->buildingModels[0].reset();
  Logs().Clear();

  EXPECT_EQ(Data::RepairGameState(*state, Scope().GetGameBalances()), 3);

  EXPECT_EQ(WarningCount(), 3);
  EXPECT_EQ(Types(*state), (std::vector<DistrictType>{DistrictType::District1, DistrictType::District2}));
  EXPECT_EQ(Tokens(*state->districtModels[1]), (std::vector<int>{0, 0, 0, 0, 0}));
  EXPECT_TRUE(state->districtModels[0]->buildingModels[0]->isPurchased);

  Scope().SetGameState(std::move(state));
  PlayOn(Scope());
}

}  // namespace

namespace {

// The bytes of a save whose wallet holds exactly these fields: the wallet's setter cannot make such
// values, only a damaged file can.
std::vector<std::uint8_t> SaveWithWallet(double coefficient, std::int32_t magnitude) {
  auto state = GameStateModel::CreateEmptyGameStateModel();
  // A recognisable amount to search for. It is exact in binary and below 1,000, so it is stored as
  // coefficient 123.25 with magnitude 0.
  state->SetDollars(BigNumber(123.25));
  std::vector<std::uint8_t> bytes = Bytes(*state);
  // The 12 bytes are the coefficient followed by a 4-byte magnitude, which the zero filling
  // already supplies. The search relies on the save keeping the two side by side in this byte
  // order.
  std::uint8_t marker[12] = {};
  const double markerCoefficient = 123.25;
  std::memcpy(marker, &markerCoefficient, 8);
  const auto at = std::search(bytes.begin(), bytes.end(), std::begin(marker), std::end(marker));
  EXPECT_NE(at, bytes.end());
  // Only these 12 bytes change, so the length of the save and its other fields stay as the
  // serializer wrote them.
  std::memcpy(&*at, &coefficient, 8);
  std::memcpy(&*at + 8, &magnitude, 4);
  return bytes;
}

}  // namespace

TEST_F(RepairGameStateTest, ImpossibleAmountsAndTownNumbersAreMendedWithOneWarningEach) {
  support::ExpectLog(engine::LogLevel::Warning, "Damaged save repaired: ");
  const double inf = std::numeric_limits<double>::infinity();
  const double nan = std::numeric_limits<double>::quiet_NaN();
  // A raw amount and whether it is beyond repair as a number. An impossible one is set to zero,
  // while a possible one stays in the wallet as it is, even when negative.
  struct Amount {
    const char* name;
    double coefficient;
    std::int32_t magnitude;
    bool impossible;
  };
  // The magnitude counts powers of a thousand, so 150 with 102 is 1.5e308 and still fits a double,
  // while 500 with 102 is 5e308 and does not. The negative balance, -12.5 with 1, is -12,500.
  const Amount amounts[] = {{"not a number", nan, 0, true},
                            {"infinite", inf, 3, true},
                            {"minus infinite", -inf, 0, true},
                            {"magnitude past any double", 1.5, 2147483647, true},
                            {"magnitude below any double", 1.5, -2147483647, true},
                            {"just past a double", 500, 102, true},
                            {"the largest a double holds", 150, 102, false},
                            {"negative balance", -12.5, 1, false}};
  for (const Amount& amount : amounts) {
    SCOPED_TRACE(amount.name);
    const BigNumber raw = BigNumber::FromRaw(amount.coefficient, amount.magnitude);
    const int expected = amount.impossible ? 1 : 0;

    support::TempDir dir;
    SaveSystem::BinarySaveSystem files(dir.Path());
    // The stream is a temporary, so it is flushed and closed at the end of this statement, before
    // the file is read back. The bytes passed to write also live until then.
    std::ofstream(dir.File("save.dat"), std::ios::binary)
        .write(reinterpret_cast<const char*>(SaveWithWallet(amount.coefficient, amount.magnitude).data()),
               static_cast<std::streamsize>(SaveWithWallet(amount.coefficient, amount.magnitude).size()));
    auto wallet = files.RetrieveGameState();
    // Makes sure the patched coefficient came through loading unmended. NaN is not equal to
    // itself, so the two sides are compared by isnan.
    ASSERT_EQ(std::isnan(wallet->Dollars().coefficient), std::isnan(amount.coefficient));
    Logs().Clear();
    EXPECT_EQ(Data::RepairGameState(*wallet, Scope().GetGameBalances()), expected);
    EXPECT_EQ(WarningCount(), expected);
    if (amount.impossible) {
      EXPECT_TRUE(wallet->Dollars().isZero());
      EXPECT_TRUE(Logs().HasContaining(engine::LogLevel::Warning, "_dollars was "));
    } else {
      EXPECT_EQ(wallet->Dollars().magnitude, amount.magnitude);
    }

    // None of them is a sum paid towards a price of 1,000 or 10,000: an impossible one is forgotten, a
    // possible one is kept within the price; one warning each.
    auto paid = GameStateModel::CreateEmptyGameStateModel();
    // The same amount goes into two unpaid prices, so two repairs are expected even for the
    // possible ones: 1.5e308 is above both prices and -12,500 is below zero.
    paid->districtModels[0]->buildingModels[1]->dollars = raw;
    paid->districtModels[0]->nextRegionPurchaseDollars = raw;
    Logs().Clear();
    EXPECT_EQ(Data::RepairGameState(*paid, Scope().GetGameBalances()), 2);
    EXPECT_EQ(WarningCount(), 2);
    if (amount.impossible) {
      EXPECT_TRUE(paid->districtModels[0]->buildingModels[1]->dollars.isZero());
      EXPECT_TRUE(paid->districtModels[0]->nextRegionPurchaseDollars.isZero());
    }
    // Strictly below the price: a mended sum must leave the purchase itself to the player.
    EXPECT_LT(paid->districtModels[0]->buildingModels[1]->dollars, BigNumber(1000.0));
    EXPECT_LT(paid->districtModels[0]->nextRegionPurchaseDollars, BigNumber(10000.0));
    ASSERT_NO_THROW(Scope().SetGameState(std::move(paid)));
  }

  // Town numbers start at 1. The smallest 32-bit value is included because it has no positive
  // counterpart, and the warning must still print it as it was.
  for (const std::int32_t townNumber : {0, -5, std::numeric_limits<std::int32_t>::min()}) {
    auto state = GameStateModel::CreateEmptyGameStateModel();
    state->townNumber = townNumber;
    Logs().Clear();
    EXPECT_EQ(Data::RepairGameState(*state, Scope().GetGameBalances()), 1);
    EXPECT_EQ(state->townNumber, 1);
    EXPECT_TRUE(Logs().Has(engine::LogLevel::Warning,
                           "Damaged save repaired: townNumber was " + std::to_string(townNumber) + ", now 1"));
  }
}
