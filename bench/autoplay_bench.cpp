// One bot game headless, as `tokentown --headless --autoplay` plays it: an hour of game time with the
// whole game running (town, physics, navigation, audio mixed into the null output, the bot deciding and
// the report sampling), frames of 1/60 s as fast as the machine goes. Reports the speed-up over real
// time, the cost of a frame and the allocations per frame over the hour.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <memory>

#include "engine/core/assets_path.h"
#include "engine/core/log.h"
#include "support/allocation_counter.h"
#include "support/bot_game.h"

namespace {

constexpr double GameHourSeconds = 3600.0;

void BotGameHour(benchmark::State& state) {
  engine::SetAssetsDirectory("");
  engine::Log::SetStderrEnabled(false);
  const std::filesystem::path dataDir = std::filesystem::temp_directory_path() / "tokentown-bench-autoplay";
  for (auto _ : state) {
    state.PauseTiming();
    std::unique_ptr<bench::BotGame> bot = bench::MakeBotGame(dataDir, GameHourSeconds);
    state.ResumeTiming();

    const std::uint64_t allocationsBefore = bench::AllocationCount();
    const auto start = std::chrono::steady_clock::now();
    const engine::HeadlessBackend::RunResult result = bot->backend->Run();
    const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    const std::uint64_t allocations = bench::AllocationCount() - allocationsBefore;

    state.PauseTiming();
    state.counters["speed_up"] = result.gameSeconds / wall;
    state.counters["us_per_frame"] = wall * 1e6 / static_cast<double>(result.frames);
    state.counters["allocations_per_frame"] = static_cast<double>(allocations) / static_cast<double>(result.frames);
    state.counters["game_seconds"] = result.gameSeconds;
    bot.reset();
    state.ResumeTiming();
  }
  std::error_code ignored;
  std::filesystem::remove_all(dataDir, ignored);
}
BENCHMARK(BotGameHour)->Unit(benchmark::kSecond)->Iterations(1)->UseRealTime();

}  // namespace
BENCHMARK_MAIN();
