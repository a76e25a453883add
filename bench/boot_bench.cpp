// Launch to a playable town: the application scope, the boot scene, the save, the town scene. The
// loading screen's two-second wait runs on the frame loop's own clock (frames stepped as fast as the
// machine goes), so what is measured is the work of the start-up. Target: at most 300 ms of wall time.

#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <memory>
#include <string>

#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "infrastructure/game.h"
#include "infrastructure/game_state_machine/game_loop_state.h"
#include "support/temp_dir.h"

namespace {

bool Playable(Infrastructure::Game& game) {
  auto& scope = game.Scope();
  return dynamic_cast<Infrastructure::GameStateMachine::GameLoopState*>(scope.GetGameStateMachine().ActiveState()) !=
             nullptr &&
         !scope.GetLoadingScreenView().GetGameObject().ActiveSelf();
}

// Runs one launch; false when the game never became playable within a minute of game time.
bool Boot(const std::string& dataDir, std::int64_t& frames) {
  engine::RuntimeOptions options;
  options.dataDir = dataDir;
  engine::Runtime runtime(std::move(options));
  Infrastructure::Game game(runtime);
  constexpr float FrameSeconds = 1.f / 60;
  for (int i = 0; i < 60 * 60 && !Playable(game); ++i) runtime.Step(FrameSeconds);
  frames = runtime.GetTime().FrameCount();
  const bool playable = Playable(game);
  runtime.GetApplication().SetFocus(false);
  return playable;
}

void BootToGameLoop(benchmark::State& state, bool withSave) {
  engine::Log::SetStderrEnabled(false);
  std::int64_t frames = 0;
  for (auto _ : state) {
    state.PauseTiming();
    auto dataDir = std::make_unique<support::TempDir>();
    if (withSave && !Boot(dataDir->Path(), frames)) {
      state.SkipWithError("the first launch did not reach the game loop");
      break;
    }
    state.ResumeTiming();
    if (!Boot(dataDir->Path(), frames)) {
      state.SkipWithError("the game did not reach the game loop (are the scenes in the assets?)");
      break;
    }
    state.PauseTiming();
    dataDir.reset();
    state.ResumeTiming();
  }
  state.counters["frames"] = static_cast<double>(frames);
  engine::Log::SetStderrEnabled(true);
}

void BM_BootFirstLaunch(benchmark::State& state) { BootToGameLoop(state, false); }
void BM_BootWithSave(benchmark::State& state) { BootToGameLoop(state, true); }

BENCHMARK(BM_BootFirstLaunch)->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(BM_BootWithSave)->Unit(benchmark::kMillisecond)->Iterations(10);

}  // namespace

BENCHMARK_MAIN();
