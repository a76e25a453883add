#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

#include <glm/glm.hpp>
#include <gtest/gtest.h>

#include "data/models/game_state_model.h"
#include "data/save_system/game_state_serializer.h"
#include "data/save_system/posix_file_store.h"
#include "data/state_repair/repair_game_state.h"
#include "data/types/district_type.h"
#include "data/types/town_type.h"
#include "engine/core/assets_path.h"
#include "engine/core/scene_manager.h"
#include "engine/core/transform.h"
#include "infrastructure/composition/application_scope.h"
#include "infrastructure/town_game_fixture.h"
#include "support/log_expectations.h"

namespace {

using Data::Types::DistrictType;
using Data::Types::TownType;
using engine::LogLevel;

constexpr double Cent = 0.01;
constexpr DistrictType Districts[] = {DistrictType::District1, DistrictType::District2, DistrictType::District3};

// One thing for sale: a building, or a district's next region (the last district's is the next town).
struct Sale {
  TownType town;
  DistrictType district;
  int building;  // -1: the district's next region
  std::string area;
  BigNumber price;
};

struct PurchaseCase {
  int collectSpeedLevel;
  bool centShort;
};

std::string CaseName(const testing::TestParamInfo<PurchaseCase>& info) {
  return "CollectLevel" + std::to_string(info.param.collectSpeedLevel) +
         (info.param.centShort ? "OneCentShort" : "ExactWallet");
}

// Both towns bought through, in the shipped scenes, the finger's way: the character stands in each area
// for sale in turn with the wallet holding exactly its price (or a cent less), and the helper's packages
// fly in and pay as in play. The package size, and with it the rounding the paid sum piles up, follows
// the character's collect speed level.
class ExactPricePurchaseTest : public infrastructure_test::TownGameFixture,
                               public testing::WithParamInterface<PurchaseCase> {
 protected:
  void SetUp() override {
    engine::SetAssetsDirectory("");
    auto model = Data::Models::GameStateModel::CreateEmptyGameStateModel();
    model->tutorialModel.tutorialStep = Data::Types::TutorialStep::FinishedTutorial;
    model->characterModel.collectSpeedLevel = GetParam().collectSpeedLevel;
    std::vector<std::uint8_t> bytes;
    SaveSystem::GameStateSerializer().Serialize(*model, bytes);
    const std::string error =
        SaveSystem::PosixFileStore().Replace(DataDir() + "/save.dat", bytes, SaveSystem::Durability::Fast);
    ASSERT_TRUE(error.empty()) << error;
    StartGame();
    RunUntilPlayable();
  }
  void TearDown() override {
    for (const std::string& line : Logs().Texts(LogLevel::Error)) ADD_FAILURE() << "logged error: " << line;
    TownGameFixture::TearDown();
  }

  Data::ApplicationDataScope& Data() { return GetGame().Scope().Data(); }

  // Every price of a town from the balance tables, in the order a player opens them.
  std::vector<Sale> SalesOf(TownType town) {
    const auto& balances = Data().GetGameBalances();
    std::vector<Sale> sales;
    for (DistrictType district : Districts) {
      const std::string districtName = "District" + std::to_string(static_cast<int>(district) + 1);
      const int count = balances.GetBuildingBalances().GetBuildingsInDistrictCount(town, district);
      for (int i = 0; i < count; ++i) {
        const BigNumber price = balances.GetBuildingBalances().GetBalance(town, district, i).UnlockCost();
        if (price == BigNumber::zero) continue;  // the first building comes with the town
        sales.push_back({town, district, i, districtName + "/Building" + std::to_string(i) + "/Area", price});
      }
      sales.push_back({town, district, -1, districtName + "/NextRegionArea",
                       balances.GetDistrictBalances().GetBalance(town, district).NextRegionUnlockCost()});
    }
    return sales;
  }

  glm::vec3 AreaPosition(const std::string& path) {
    const auto slash = path.find('/');
    for (engine::GameObject* root : GetRuntime().GetScenes().ActiveScene().RootGameObjects()) {
      if (root->Name() != path.substr(0, slash)) continue;
      if (engine::Transform* found = root->GetTransform().Find(path.substr(slash + 1))) return found->Position();
    }
    throw std::logic_error("no " + path);
  }

  bool Bought(const Sale& sale) {
    auto& districts = Data().GetDistrictsDataProxy();
    if (sale.building >= 0) {
      return districts.GetDistrictDataProxy(sale.district).GetBuildingDataProxy(sale.building).IsPurchased();
    }
    if (sale.district == DistrictType::District3) return Data().GetTownsDataProxy().CurrentTown().Value() != sale.town;
    return districts.IsNextDistrictPurchased(sale.district);
  }
  double Paid(const Sale& sale) {
    auto& district = Data().GetDistrictsDataProxy().GetDistrictDataProxy(sale.district);
    const BigNumber paid = sale.building >= 0 ? district.GetBuildingDataProxy(sale.building).PurchaseDollars().Value()
                                              : district.NextRegionPurchaseDollars().Value();
    return paid.ToDouble();
  }
  double Wallet() { return Data().GetDollarWalletDataProxy().Dollars().Value().ToDouble(); }
  // What the game saved along the way is a healthy save: the repair at the next start leaves it alone.
  void ExpectTheSaveNeedsNoRepair() {
    const auto saved = GetGame().Scope().GetSaveSystem().RetrieveGameState();
    EXPECT_EQ(::Data::RepairGameState(*saved, Data().GetGameBalances()), 0);
  }

  // Stands in the area with `dollars` in an empty wallet until the sale is bought or the helper has
  // nothing left to send, then steps out of it.
  void StandInTheArea(const Sale& sale, double dollars) {
    ASSERT_EQ(Wallet(), 0.0) << sale.area;
    Data().GetDollarWalletDataProxy().AddToWallet(BigNumber(dollars));
    const glm::vec3 outside = CharacterPosition();
    Character().SetPosition(AreaPosition(sale.area));
    for (int second = 0; second < 10 && !Bought(sale); ++second) Advance(1.f);
    // The notes still in the air land (or are dropped, once the sale is bought).
    Advance(1.f);
    if (sale.building == -1 && sale.district == DistrictType::District3 && Bought(sale)) {
      RunUntilPlayable();
      return;
    }
    Character().SetPosition(outside);
    StepFrames(3);
  }
};

TEST_P(ExactPricePurchaseTest, AWalletHoldingThePriceBuysItAndACentLessDoesNot) {
  // A short wallet empties while packages are still in the air; they land unpaid, and say so.
  if (GetParam().centShort) support::ExpectLog(LogLevel::Warning, "after the wallet ran out; they were not paid");
  for (TownType town : {TownType::Town1, TownType::Town2}) {
    for (const Sale& sale : SalesOf(town)) {
      SCOPED_TRACE(sale.area + " in Town" + std::to_string(static_cast<int>(town) + 1) + " at " +
                   std::string(sale.price.ToString()));
      const double price = sale.price.ToDouble();
      if (GetParam().centShort) {
        StandInTheArea(sale, price - Cent);
        ASSERT_FALSE(Bought(sale)) << "a wallet one cent short bought it";
        EXPECT_EQ(Wallet(), 0.0);
        EXPECT_NEAR(Paid(sale), price - Cent, 1e-6);
        ExpectTheSaveNeedsNoRepair();
        // The missing cent, brought afterwards, completes it.
        StandInTheArea(sale, Cent);
      } else {
        StandInTheArea(sale, price);
      }
      ASSERT_TRUE(Bought(sale)) << "paid " << (Bought(sale) ? price : Paid(sale)) << " of " << price;
      EXPECT_EQ(Wallet(), 0.0);
      // Nothing stays withheld for notes that never land (the sums of many packages leave a rounding
      // residue, far below a cent).
      EXPECT_NEAR(Data().GetMiniHelperDataProxy().WithheldDollars().Value().ToDouble(), 0.0, Cent / 2);
    }
  }
  ExpectTheSaveNeedsNoRepair();
}

INSTANTIATE_TEST_SUITE_P(CollectLevels, ExactPricePurchaseTest,
                         testing::Values(PurchaseCase{1, false}, PurchaseCase{1, true}, PurchaseCase{7, false},
                                         PurchaseCase{7, true}, PurchaseCase{20, false}, PurchaseCase{20, true}),
                         CaseName);

}  // namespace
