// A scripted walk in the whole game: the input script runner steers the character between two buildings
// of the first town through the movement panel, planning its path every frame, while the game runs
// everything else a frame runs. Allocations are counted per frame and per walk: a walk's only ones
// should be its queued action and its log lines, and the frames in the middle of a walk none.
//
// Beside it, the path lookups a bot makes every frame (the places and screen elements of its layout):
// by the paths the town's scene laid them out at, as the town answers them, and by a walk of the
// hierarchy by names, as they were answered before.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/assets_path.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/core/scene.h"
#include "infrastructure/autoplay/bot_layout.h"
#include "infrastructure/game.h"
#include "infrastructure/input_script/game_script_town.h"
#include "infrastructure/input_script/input_script_runner.h"
#include "infrastructure/input_script/scene_path.h"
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

// What a bot's frame looks up: every place of the first district, the counters, the popups' buttons.
std::vector<std::string> BotPaths() {
  const Infrastructure::Autoplay::BotLayout layout = Infrastructure::Autoplay::BotLayout::Town();
  std::vector<std::string> paths;
  for (const auto& building : layout.districts[0].buildings) {
    for (const std::string* path : {&building.area, &building.priceLabel, &building.tokenStack, &building.machine,
                                    &building.machineArea}) {
      paths.push_back(*path);
    }
  }
  paths.push_back(layout.districts[0].nextRegionLabel);
  paths.push_back(layout.tokenCounterTexts[0]);
  paths.push_back(layout.dollarCounterTexts[0]);
  paths.push_back(layout.spinButton);
  paths.push_back(layout.spinPriceText);
  paths.push_back(layout.upgradeButtons[3]);
  paths.push_back(layout.settingsCloseButton);
  return paths;
}

template <class Lookup>
void LookUpBotPaths(benchmark::State& state, const Lookup& lookup) {
  engine::SetAssetsDirectory("");
  ScriptedTown town;
  if (!town.playable) {
    state.SkipWithError("the town did not become playable");
    return;
  }
  // The layout names more buildings than the first district has; those the bot finds absent.
  std::vector<std::string> paths;
  for (std::string& path : BotPaths()) {
    if (lookup(*town.town, path) != nullptr) paths.push_back(std::move(path));
  }
  if (paths.size() < 10) {
    state.SkipWithError("the bot's places are not in the town");
    return;
  }
  const std::uint64_t allocationsBefore = bench::AllocationCount();
  for (auto _ : state) {
    for (const std::string& path : paths) benchmark::DoNotOptimize(lookup(*town.town, path));
  }
  state.counters["paths"] = static_cast<double>(paths.size());
  state.counters["allocations"] = static_cast<double>(bench::AllocationCount() - allocationsBefore);
}

void BotPathLookupsAsLaidOut(benchmark::State& state) {
  LookUpBotPaths(state, [](GameScriptTown& town, const std::string& path) { return town.ObjectAt(path); });
}

void BotPathLookupsByWalkingNames(benchmark::State& state) {
  LookUpBotPaths(state, [](GameScriptTown& town, const std::string& path) -> const engine::GameObject* {
    const engine::Scene* scene = town.PlayableTown();
    return scene != nullptr ? Infrastructure::InputScript::FindScenePath(*scene, path) : nullptr;
  });
}

BENCHMARK(BotPathLookupsAsLaidOut)->Unit(benchmark::kMicrosecond);
BENCHMARK(BotPathLookupsByWalkingNames)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
