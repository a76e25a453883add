// One bot game headless, as `tokentown --headless --autoplay` plays it: an hour of game time with the
// whole game running (town, physics, navigation, audio mixed into the null output, the bot deciding and
// the report sampling), frames of 1/60 s as fast as the machine goes. Reports the speed-up over real
// time, the cost of a frame and the allocations per frame over the hour.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <memory>

#include "engine/backends/headless/headless_backend.h"
#include "engine/core/assets_path.h"
#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "infrastructure/autoplay/autoplay_session.h"
#include "infrastructure/game.h"
#include "support/allocation_counter.h"

namespace {

constexpr double GameHourSeconds = 3600.0;

void BotGameHour(benchmark::State& state) {
  engine::SetAssetsDirectory("");
  engine::Log::SetStderrEnabled(false);
  const std::filesystem::path dataDir = std::filesystem::temp_directory_path() / "tokentown-bench-autoplay";
  for (auto _ : state) {
    state.PauseTiming();
    std::filesystem::remove_all(dataDir);
    auto runtime = std::make_unique<engine::Runtime>(engine::RuntimeOptions{dataDir.string(), "bench", 1});
    Infrastructure::GameOptions options;
    options.autoplay.emplace();
    options.autoplay->autoplay = true;
    options.autoplay->seed = 1;
    options.autoplay->until = {Infrastructure::Autoplay::UntilCondition::Kind::Minutes, GameHourSeconds / 60.0};
    auto game = std::make_unique<Infrastructure::Game>(*runtime, std::move(options));
    engine::HeadlessOptions headless;
    headless.seconds = GameHourSeconds + 5.0;  // the start-up and loading screen come before the bot's hour
    headless.unheard = true;                     // as `tokentown --headless --autoplay` plays it
    engine::HeadlessBackend backend(*runtime, headless, &game->Services().Audio());
    state.ResumeTiming();

    const std::uint64_t allocationsBefore = bench::AllocationCount();
    const auto start = std::chrono::steady_clock::now();
    const engine::HeadlessBackend::RunResult result = backend.Run();
    const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    const std::uint64_t allocations = bench::AllocationCount() - allocationsBefore;

    state.PauseTiming();
    state.counters["speed_up"] = result.gameSeconds / wall;
    state.counters["us_per_frame"] = wall * 1e6 / static_cast<double>(result.frames);
    state.counters["allocations_per_frame"] = static_cast<double>(allocations) / static_cast<double>(result.frames);
    state.counters["game_seconds"] = result.gameSeconds;
    game.reset();
    runtime.reset();
    state.ResumeTiming();
  }
  std::error_code ignored;
  std::filesystem::remove_all(dataDir, ignored);
}
BENCHMARK(BotGameHour)->Unit(benchmark::kSecond)->Iterations(1)->UseRealTime();

}  // namespace
BENCHMARK_MAIN();
