// The cost of one change of the economy, end to end: a token made at a bought building raises the change,
// the data controller pushes the state to all nine proxies and writes the save file. Measured with the
// real save file and with a save system that writes nothing, so the file's share shows; and the heap
// allocations of a push that changes nothing structural, counted by the benchmarks' counting allocator.

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "data/application_data_scope.h"
#include "data/save_system/binary_save_system.h"
#include "data/save_system/game_state_serializer.h"
#include "engine/core/random.h"
#include "engine/core/scheduler.h"
#include "engine/core/time.h"
#include "engine/reactive/subject.h"
#include "engine/services/analytics_client.h"
#include "services/analytics/analytics_manager.h"
#include "support/allocation_counter.h"
#include "support/bench_town.h"
#include "support/temp_dir.h"

namespace {

using Data::Types::DistrictType;

using bench_town::NoSaveSystem;

// The data part of the application scope on a state of three open districts, every building bought.
class Economy {
 public:
  explicit Economy(SaveSystem::ISaveSystem& saveSystem)
      : _analyticsClient(_dir.Path()),
        _analyticsManager(_analyticsClient),
        _scheduler(_time),
        _scope(saveSystem, _analyticsManager, _scheduler, _random, _focus.AsObservable()) {
    _scope.LoadGameState();
    auto& districts = _scope.GetDistrictsDataProxy();
    _scope.GetDollarWalletDataProxy().AddToWallet(BigNumber(1e7));
    districts.BuyNextDistrict(DistrictType::District1);
    districts.BuyNextDistrict(DistrictType::District2);
    for (std::size_t d = 0; d < districts.DistrictDataProxyCount(); ++d) {
      auto& district = districts.GetDistrictDataProxyAt(d);
      for (int b = 0; b < district.BuildingsCount(); ++b) {
        if (!district.GetBuildingDataProxy(b).IsPurchased()) district.GetBuildingDataProxy(b).BuyBuilding();
      }
    }
  }

  Data::ApplicationDataScope& Scope() { return _scope; }
  Data::Models::GameStateModel& State() { return *_scope.GetDataController().CurrentGameState(); }
  Data::DataProxy::Buildings::IBuildingDataProxy& LastBuilding() {
    return _scope.GetDistrictsDataProxy().GetDistrictDataProxy(DistrictType::District3).GetBuildingDataProxy(4);
  }
  Data::Models::BuildingModel& LastBuildingModel() { return *State().districtModels[2]->buildingModels[4]; }
  const std::string& DataDir() const { return _dir.Path(); }

 private:
  support::TempDir _dir;
  engine::AnalyticsClient _analyticsClient;
  Analytics::AnalyticsManager _analyticsManager;
  engine::Time _time;
  engine::Scheduler _scheduler;
  engine::Random _random{1};
  engine::Subject<bool> _focus;
  Data::ApplicationDataScope _scope;
};

void RunTokenEndToEnd(benchmark::State& state, Economy& economy) {
  auto& building = economy.LastBuilding();
  auto& model = economy.LastBuildingModel();
  const int capacity = building.GetTokensCapacity();
  // Warm up: buffers of the push and the save reach their size.
  for (int i = 0; i < 4; ++i) building.GenerateToken();
  model.tokens = 0;

  std::uint64_t allocations = 0;
  for (auto _ : state) {
    if (model.tokens >= capacity) {
      state.PauseTiming();
      model.tokens = 0;  // emptied behind the proxies' back: no change to measure here
      state.ResumeTiming();
    }
    const std::uint64_t before = bench::AllocationCount();
    building.GenerateToken();
    allocations += bench::AllocationCount() - before;
  }
  state.counters["allocs_per_token"] =
      benchmark::Counter(static_cast<double>(allocations), benchmark::Counter::kAvgIterations);
}

void BM_TokenEndToEnd_SaveFile(benchmark::State& state) {
  support::TempDir saveDir;
  SaveSystem::BinarySaveSystem saveSystem(saveDir.Path());
  Economy economy(saveSystem);
  RunTokenEndToEnd(state, economy);
}
BENCHMARK(BM_TokenEndToEnd_SaveFile)->Unit(benchmark::kMicrosecond);

void BM_TokenEndToEnd_NoSave(benchmark::State& state) {
  NoSaveSystem saveSystem;
  Economy economy(saveSystem);
  RunTokenEndToEnd(state, economy);
}
BENCHMARK(BM_TokenEndToEnd_NoSave)->Unit(benchmark::kMicrosecond);

// The two halves of the save: building the stream in memory, and the whole save with the file.
void BM_SerializeOnly(benchmark::State& state) {
  NoSaveSystem noSave;
  Economy economy(noSave);
  SaveSystem::GameStateSerializer serializer;
  std::vector<std::uint8_t> bytes;
  serializer.Serialize(economy.State(), bytes);
  std::uint64_t allocations = 0;
  for (auto _ : state) {
    const std::uint64_t before = bench::AllocationCount();
    serializer.Serialize(economy.State(), bytes);
    allocations += bench::AllocationCount() - before;
    benchmark::DoNotOptimize(bytes.data());
  }
  state.counters["bytes"] = static_cast<double>(bytes.size());
  state.counters["allocs_per_save"] =
      benchmark::Counter(static_cast<double>(allocations), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_SerializeOnly)->Unit(benchmark::kMicrosecond);

void BM_SaveFileOnly(benchmark::State& state) {
  NoSaveSystem noSave;
  Economy economy(noSave);
  support::TempDir saveDir;
  SaveSystem::BinarySaveSystem saveSystem(saveDir.Path());
  (void)saveSystem.SaveGameState(economy.State(), SaveSystem::Durability::Fast);
  for (auto _ : state) {
    benchmark::DoNotOptimize(saveSystem.SaveGameState(economy.State(), SaveSystem::Durability::Fast));
  }
}
BENCHMARK(BM_SaveFileOnly)->Unit(benchmark::kMicrosecond);

// The push alone, as the data controller runs it after a change: every proxy's UpdateData in order.
void BM_PushWithoutStructuralChange(benchmark::State& state) {
  NoSaveSystem saveSystem;
  Economy economy(saveSystem);
  Data::Models::GameStateModel& gameState = economy.State();
  const auto& proxies = economy.Scope().DataProxies();
  for (auto* proxy : proxies) proxy->UpdateData(gameState);

  // Counted per proxy, so an allocation says where it comes from.
  std::uint64_t allocations[9] = {};
  for (auto _ : state) {
    for (std::size_t i = 0; i < proxies.size(); ++i) {
      const std::uint64_t before = bench::AllocationCount();
      proxies[i]->UpdateData(gameState);
      allocations[i] += bench::AllocationCount() - before;
    }
    benchmark::DoNotOptimize(gameState);
  }
  static const char* const names[9] = {"districts", "wallet",   "towns",       "character", "booster",
                                       "slot",      "tutorial", "mini_helper", "offline"};
  std::uint64_t total = 0;
  for (std::size_t i = 0; i < proxies.size(); ++i) {
    total += allocations[i];
    if (allocations[i] != 0) {
      state.counters[std::string("allocs_") + names[i]] =
          benchmark::Counter(static_cast<double>(allocations[i]), benchmark::Counter::kAvgIterations);
    }
  }
  state.counters["allocs_per_push"] =
      benchmark::Counter(static_cast<double>(total), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_PushWithoutStructuralChange)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
