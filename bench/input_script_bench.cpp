// A scripted walk in the whole game: the input script runner steers the character between two buildings
// of the first town through the movement panel, planning its path every frame, while the game runs
// everything else a frame runs. Allocations are counted per frame and per walk: a walk's only ones
// should be its queued action and its log lines, and the frames in the middle of a walk none.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <filesystem>
#include <memory>

#include "engine/core/assets_path.h"
#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "infrastructure/game.h"
#include "infrastructure/input_script/game_script_town.h"
#include "infrastructure/input_script/input_script_runner.h"
#include "support/allocation_counter.h"

namespace {

using Infrastructure::InputScript::GameScriptTown;
using Infrastructure::InputScript::InputAction;
using Infrastructure::InputScript::InputScriptRunner;

constexpr float FrameSeconds = 1.f / 60;

struct ScriptedTown {
  ScriptedTown() {
    std::filesystem::remove_all(dataDir);
    engine::Log::SetStderrEnabled(false);
    runtime = std::make_unique<engine::Runtime>(engine::RuntimeOptions{dataDir.string(), "bench", 1});
    game = std::make_unique<Infrastructure::Game>(*runtime);
    town = std::make_unique<GameScriptTown>(game->Scope());
    for (int i = 0; i < 1000 && town->PlayableTown() == nullptr; ++i) runtime->Step(FrameSeconds);
    playable = town->PlayableTown() != nullptr;
    runner = std::make_unique<InputScriptRunner>(runtime->GetApplication(), game->Services().Input(),
                                                 game->Services().Ui(), *town);
  }
  ~ScriptedTown() {
    runner.reset();
    town.reset();
    game.reset();
    runtime.reset();
    std::error_code error;
    std::filesystem::remove_all(dataDir, error);
  }

  void Frame() {
    if (runner->Idle()) {
      runner->Enqueue(InputAction::WalkTo(towardsFirst ? "District1/Building0/Area" : "District1/Building2/Area"));
      towardsFirst = !towardsFirst;
      ++walks;
    }
    const bool walking = runner->CurrentAction() != nullptr;
    const std::uint64_t before = bench::AllocationCount();
    runner->Update(FrameSeconds);
    runtime->Step(FrameSeconds);
    // A frame in the middle of a walk: neither its start nor its end, which log.
    if (walking && runner->CurrentAction() != nullptr) midWalkAllocations += bench::AllocationCount() - before;
  }

  std::filesystem::path dataDir = std::filesystem::temp_directory_path() / "tokentown-bench-input-script";
  std::unique_ptr<engine::Runtime> runtime;
  std::unique_ptr<Infrastructure::Game> game;
  std::unique_ptr<GameScriptTown> town;
  std::unique_ptr<InputScriptRunner> runner;
  bool playable = false;
  bool towardsFirst = true;
  std::uint64_t walks = 0;
  std::uint64_t midWalkAllocations = 0;
};

void ScriptedWalkFrame(benchmark::State& state) {
  engine::SetAssetsDirectory("");
  ScriptedTown town;
  if (!town.playable) {
    state.SkipWithError("the town did not become playable");
    return;
  }
  // Warm up: the first trips grow the path buffers and the pools once.
  for (int i = 0; i < 600; ++i) town.Frame();
  const std::uint64_t walksBefore = town.walks;
  const std::uint64_t midWalkBefore = town.midWalkAllocations;
  const std::uint64_t allocationsBefore = bench::AllocationCount();
  std::uint64_t frames = 0;
  for (auto _ : state) {
    town.Frame();
    ++frames;
  }
  const auto allocations = static_cast<double>(bench::AllocationCount() - allocationsBefore);
  const auto walks = static_cast<double>(town.walks - walksBefore);
  state.counters["allocations_per_frame"] = frames > 0 ? allocations / static_cast<double>(frames) : 0.0;
  state.counters["allocations_per_walk"] = walks > 0 ? allocations / walks : 0.0;
  state.counters["mid_walk_allocations"] = static_cast<double>(town.midWalkAllocations - midWalkBefore);
  state.counters["frames_per_walk"] = walks > 0 ? static_cast<double>(frames) / walks : 0.0;
}

BENCHMARK(ScriptedWalkFrame)->Unit(benchmark::kMicrosecond)->MinTime(2.0);

}  // namespace

BENCHMARK_MAIN();
