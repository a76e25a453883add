#include "game/offline/offline_mode_controller.h"

#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "data/application_data_scope.h"
#include "data/models/game_state_model.h"
#include "data/save_system/i_save_system.h"
#include "data/types/district_type.h"
#include "engine/reactive/subject.h"
#include "engine/services/analytics_client.h"
#include "services/analytics/analytics_manager.h"
#include "support/runtime_fixture.h"

namespace {

using Data::Types::DistrictType;
using Game::Offline::OfflineModeController;

// Starts a new game and keeps the saves in memory: the bonus is about the state, not the file.
class NewGameSaveSystem final : public SaveSystem::ISaveSystem {
 public:
  SaveSystem::SaveResult SaveGameState(const Data::Models::GameStateModel&, SaveSystem::Durability) override {
    return SaveSystem::SaveResult{true, {}};
  }
  std::unique_ptr<Data::Models::GameStateModel> RetrieveGameState() override {
    return Data::Models::GameStateModel::CreateEmptyGameStateModel();
  }
};

// The real data proxies of a new game whose first district has three buildings: the first bought and
// empty (the new game's), the second bought and already full, the third not bought.
class OfflineModeControllerTest : public support::RuntimeFixture {
 protected:
  OfflineModeControllerTest()
      : analyticsClient(DataDir()),
        analyticsManager(analyticsClient),
        data(saveSystem, analyticsManager, GetScheduler(), GetRuntime().GetRandom(), focus.AsObservable()) {
    data.LoadGameState();
    auto& district = data.GetDistrictsDataProxy().GetDistrictDataProxy(DistrictType::District1);
    data.GetDollarWalletDataProxy().AddToWallet(BigNumber(district.GetBuildingDataProxy(1).GetUnlockCost()));
    district.GetBuildingDataProxy(1).BuyBuilding();
    district.GetBuildingDataProxy(1).GenerateMaxTokensNumber();
  }

  void TearDown() override {
    controller.Dispose();
    data.Dispose();
    RuntimeFixture::TearDown();
  }

  Data::Models::GameStateModel& State() { return *data.GetDataController().CurrentGameState(); }
  std::vector<int> Tokens() {
    std::vector<int> tokens;
    for (const auto& building : State().districtModels.front()->buildingModels) tokens.push_back(building->tokens);
    return tokens;
  }
  int Capacity(int building) {
    return data.GetDistrictsDataProxy()
        .GetDistrictDataProxy(DistrictType::District1)
        .GetBuildingDataProxy(building)
        .GetTokensCapacity();
  }
  std::vector<int> Filled() { return {Capacity(0), Capacity(1), 0}; }
  std::vector<int> Untouched() { return {0, Capacity(1), 0}; }

  NewGameSaveSystem saveSystem;
  engine::Subject<bool> focus;
  engine::AnalyticsClient analyticsClient;
  Analytics::AnalyticsManager analyticsManager;
  Data::ApplicationDataScope data;
  OfflineModeController controller{data.GetOfflineModeDataProxy(), data.GetDistrictsDataProxy(), focus.AsObservable()};
};

TEST_F(OfflineModeControllerTest, TheTownStartFillsTheBoughtBuildingsAfterThreeMinutesAway) {
  struct Case {
    double secondsSinceLastSeen;
    bool filled;
  };
  // Negative: a save stamped by a clock that ran ahead, or a clock set back since.
  const Case cases[] = {{0, false}, {179, false}, {180, true}, {86'400, true}, {-3'600, false}};
  ASSERT_EQ(Tokens(), Untouched());
  for (const Case& c : cases) {
    SCOPED_TRACE(c.secondsSinceLastSeen);
    State().districtModels.front()->buildingModels[0]->tokens = 0;  // empty again after the case before
    State().lastSeenAt = static_cast<std::int32_t>(Clock().NowSeconds() - c.secondsSinceLastSeen);
    std::vector<int> toldMade;
    OfflineModeController town(data.GetOfflineModeDataProxy(), data.GetDistrictsDataProxy(), focus.AsObservable(),
                               [&toldMade](int tokens) { toldMade.push_back(tokens); });

    town.Initialize();

    EXPECT_EQ(Tokens(), c.filled ? Filled() : Untouched());
    // Only the tokens made while away, not the ones the full building already held.
    EXPECT_EQ(toldMade, c.filled ? std::vector<int>{Capacity(0)} : std::vector<int>{});
    town.Dispose();
  }
  EXPECT_EQ(Logs().Count(engine::LogLevel::Warning) + Logs().Count(engine::LogLevel::Error), 0);
}

TEST_F(OfflineModeControllerTest, RegainingTheFocusAfterThreeMinutesAwayFillsTheBuildings) {
  controller.Initialize();  // a new game: nothing to give
  EXPECT_EQ(Tokens(), Untouched());

  focus.OnNext(false);  // the data controller stamps the moment it left
  Clock().Advance(179);
  focus.OnNext(true);
  EXPECT_EQ(Tokens(), Untouched());

  focus.OnNext(false);
  Clock().Advance(180);
  focus.OnNext(true);
  EXPECT_EQ(Tokens(), Filled());
}

TEST_F(OfflineModeControllerTest, ComingBackToBuildingsAlreadyFullTellsNothing) {
  int told = 0;
  OfflineModeController town(data.GetOfflineModeDataProxy(), data.GetDistrictsDataProxy(), focus.AsObservable(),
                             [&told](int) { ++told; });
  town.Initialize();
  focus.OnNext(false);
  Clock().Advance(600);
  focus.OnNext(true);
  EXPECT_EQ(told, 1) << "the first building filled";
  focus.OnNext(false);
  Clock().Advance(600);
  focus.OnNext(true);
  EXPECT_EQ(told, 1) << "everything was full already: no welcome for nothing";
  town.Dispose();
}

TEST_F(OfflineModeControllerTest, LosingTheFocusOrEndingTheTownGivesNothing) {
  controller.Initialize();
  State().lastSeenAt -= 3'600;
  focus.OnNext(false);  // restamps lastSeenAt, and a loss of focus is no return
  EXPECT_EQ(Tokens(), Untouched());

  controller.Dispose();
  State().lastSeenAt -= 3'600;
  focus.OnNext(true);
  EXPECT_EQ(Tokens(), Untouched());
}

}  // namespace
