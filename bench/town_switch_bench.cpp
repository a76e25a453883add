// The move to the next town in a running game, headless: the last region paid, the old town's scene
// down, the new town's scene up with its navigation mesh, the loading screen hidden. Frames are stepped
// as fast as the machine goes, so what is measured is the work of the switch. Target: at most 100 ms of
// wall time per switch. Twenty switches in a row keep the memory flat: the resident set after the last
// switch against the one after the first (rss_growth_kb), and the peak (peak_rss_mb).
#include <benchmark/benchmark.h>
#include <stdlib.h>
#include <sys/resource.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "infrastructure/game.h"
#include "infrastructure/game_state_machine/game_loop_state.h"
#include "support/temp_dir.h"

namespace {

using Data::Types::DistrictType;

constexpr float FrameSeconds = 1.f / 60;

bool Playable(Infrastructure::Game& game) {
  auto& scope = game.Scope();
  return dynamic_cast<Infrastructure::GameStateMachine::GameLoopState*>(scope.GetGameStateMachine().ActiveState()) !=
             nullptr &&
         !scope.GetLoadingScreenView().GetGameObject().ActiveSelf();
}

// Steps frames until the town is playable; false after a minute of game time without.
bool RunUntilPlayable(engine::Runtime& runtime, Infrastructure::Game& game, std::int64_t& frames) {
  const std::int64_t start = runtime.GetTime().FrameCount();
  for (int i = 0; i < 60 * 60 && !Playable(game); ++i) runtime.Step(FrameSeconds);
  frames = runtime.GetTime().FrameCount() - start;
  return Playable(game);
}

double ResidentKilobytes() {
  std::ifstream statm("/proc/self/statm");
  long pages = 0;
  long resident = 0;
  statm >> pages >> resident;
  return static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE)) / 1024.0;
}

double PeakResidentMegabytes() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return static_cast<double>(usage.ru_maxrss) / 1024.0;  // kilobytes on Linux
}

void BM_TownSwitch(benchmark::State& state) {
  engine::Log::SetStderrEnabled(false);
  support::TempDir dataDir;
  engine::RuntimeOptions options;
  options.dataDir = dataDir.Path();
  engine::Runtime runtime(std::move(options));
  Infrastructure::Game game(runtime);
  std::int64_t frames = 0;
  if (!RunUntilPlayable(runtime, game, frames)) {
    state.SkipWithError("the game did not reach its first town (are the scenes in the assets?)");
    return;
  }
  auto& data = game.Scope().Data();
  double residentAfterFirst = 0;
  std::int64_t switches = 0;
  for (auto _ : state) {
    state.PauseTiming();
    data.GetDollarWalletDataProxy().AddToWallet(BigNumber(1, 5));
    data.GetDistrictsDataProxy().BuyNextDistrict(DistrictType::District1);
    data.GetDistrictsDataProxy().BuyNextDistrict(DistrictType::District2);
    state.ResumeTiming();

    data.GetDistrictsDataProxy().BuyNextDistrict(DistrictType::District3);  // the next town
    if (!RunUntilPlayable(runtime, game, frames)) {
      state.SkipWithError("the next town did not load");
      break;
    }

    state.PauseTiming();
    if (++switches == 1) residentAfterFirst = ResidentKilobytes();
    state.ResumeTiming();
  }
  state.counters["frames_per_switch"] = static_cast<double>(frames);
  state.counters["rss_growth_kb"] = ResidentKilobytes() - residentAfterFirst;
  state.counters["peak_rss_mb"] = PeakResidentMegabytes();
  state.counters["town_number"] = data.GetDataController().CurrentGameState()->townNumber;
  runtime.GetApplication().SetFocus(false);
  engine::Log::SetStderrEnabled(true);
}

BENCHMARK(BM_TownSwitch)->Unit(benchmark::kMillisecond)->Iterations(20);

}  // namespace

BENCHMARK_MAIN();
