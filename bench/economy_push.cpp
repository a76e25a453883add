// The push that follows every change of the game state reaches every data proxy; a push that changes
// nothing structural must not allocate. This measures the push through the application-scope proxies of
// the economy (all but the district list) and counts the heap allocations it makes.

#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

#include "data/balances/game_balances.h"
#include "data/models/game_state_model.h"
#include "data/proxies/boosters/x2_tokens_booster_data_proxy.h"
#include "data/proxies/character/character_data_proxy.h"
#include "data/proxies/mini_helper/mini_helper_data_proxy.h"
#include "data/proxies/offline/offline_mode_data_proxy.h"
#include "data/proxies/slot_machine/slot_machine_data_proxy.h"
#include "data/proxies/towns/towns_data_proxy.h"
#include "data/proxies/tutorial/tutorial_data_proxy.h"
#include "data/proxies/wallet/dollar_wallet_data_proxy.h"
#include "engine/core/runtime.h"
#include "engine/services/analytics_client.h"
#include "services/analytics/analytics_manager.h"
#include "support/allocation_counter.h"

namespace {

// Fills the district list's place in the towns proxy's constructor. Its UpdateData is empty and it
// is left out of the pushed list, so it adds nothing to the time or the count.
class DistrictListStandIn final : public Data::DataProxy::IDataProxy {
 public:
  engine::Observable<> GameStateChanged() const override { return _changed.AsObservable(); }
  void UpdateData(Data::Models::GameStateModel&) override {}
  void ClearData() override {}

 private:
  // Nothing raises this subject, so whoever subscribes to GameStateChanged hears no change from
  // it.
  engine::Subject<> _changed;
};

// The library may call this several times with growing iteration counts; each call builds its own
// proxies and state and repeats the warm-up push.
void BM_EconomyPush(benchmark::State& benchState) {
  engine::Runtime runtime;
  Balances::GameBalances balances;
  engine::AnalyticsClient client("");
  Analytics::AnalyticsManager analytics(client);
  DistrictListStandIn districts;
  Data::DataProxy::DollarWallet::DollarWalletDataProxy wallet;
  Data::DataProxy::SlotMachine::SlotMachineDataProxy slot(balances, runtime.GetRandom());
  Data::DataProxy::Towns::TownsDataProxy towns(balances, districts, wallet, slot, analytics);
  Data::DataProxy::Character::CharacterDataProxy character(balances, towns, analytics);
  Data::DataProxy::Boosters::X2TokensBoosterDataProxy booster(runtime.GetScheduler());
  Data::DataProxy::Tutorial::TutorialDataProxy tutorial;
  Data::DataProxy::MiniHelper::MiniHelperDataProxy miniHelper;
  Data::DataProxy::OfflineMode::OfflineModeDataProxy offline;
  // Raw pointers to the locals above, in push order. A proxy missing from this list is neither
  // timed nor counted.
  std::vector<Data::DataProxy::IDataProxy*> proxies = {&wallet,   &towns,      &character, &booster,
                                                       &slot,     &tutorial,   &miniHelper, &offline};
  auto state = Data::Models::GameStateModel::CreateEmptyGameStateModel();

  // Views listen as they do in the game.
  long heard = 0;
  // Declared after heard and the proxies, so it is destroyed before them, while what the callbacks
  // capture by reference still exists.
  engine::CompositeDisposable views;
  views.Add(wallet.Dollars().Subscribe([&](const BigNumber&) { ++heard; }));
  views.Add(character.TokenCapacity().Subscribe([&](const int&) { ++heard; }));
  views.Add(character.MovementSpeedViewInfo().UpgradeCost().Subscribe([&](const BigNumber&) { ++heard; }));
  views.Add(slot.SpinPrice().Subscribe([&](const int&) { ++heard; }));
  // One push before the count starts: it brings the proxies from their initial values to this
  // state, and what it allocates stays out of the result.
  for (auto* proxy : proxies) proxy->UpdateData(*state);

  const std::uint64_t before = bench::AllocationCount();
  for (auto _ : benchState) {
    for (auto* proxy : proxies) proxy->UpdateData(*state);
    // Keeps the compiler from dropping the callbacks' increments as unused.
    benchmark::DoNotOptimize(heard);
  }
  const std::uint64_t made = bench::AllocationCount() - before;
  // Already divided here, so a kAvgIterations flag would divide twice: 8 allocations over 4
  // iterations show as 2.
  benchState.counters["allocs_per_push"] =
      benchmark::Counter(static_cast<double>(made) / static_cast<double>(benchState.iterations()));
  // Tests the total, not the average: one allocation in a million pushes would show as 0.000001
  // but still fails the run.
  if (made != 0) benchState.SkipWithError("a push of an unchanged state allocated");
}
BENCHMARK(BM_EconomyPush);

}  // namespace

BENCHMARK_MAIN();
