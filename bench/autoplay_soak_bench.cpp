// The soak: one bot game of 24 hours of game time in one process, played as `tokentown --headless
// --autoplay --until minutes=1440` plays it (towns entered one after the other, every save written).
// Reports the peak resident set (getrusage) and the heap in use (mallinfo2) once the first town plays,
// every game hour, and at the end: memory that grows with the hours shows as a rising line, noise as
// a flat one. About a minute on a release build:
//   build/release/bench/bench_autoplay_soak_bench
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <vector>

#include "engine/core/assets_path.h"
#include "engine/core/log.h"
#include "engine/core/process_memory.h"
#include "support/bot_game.h"

namespace {

constexpr double GameHourSeconds = 3600.0;
constexpr int SoakHours = 24;
// Past the loading screen (at least 2 s) and the town's first frames.
constexpr double TownPlayingAfterSeconds = 30.0;

void BotGameSoak(benchmark::State& state) {
  engine::SetAssetsDirectory("");
  engine::Log::SetStderrEnabled(false);
  const std::filesystem::path dataDir = std::filesystem::temp_directory_path() / "tokentown-bench-soak";
  for (auto _ : state) {
    std::unique_ptr<bench::BotGame> bot = bench::MakeBotGame(dataDir, SoakHours * GameHourSeconds);
    engine::Runtime& runtime = *bot->runtime;

    // Read between two frames, where nothing of the game is half done.
    long heapAfterLoad = 0;
    std::vector<long> heapByHour;
    heapByHour.reserve(SoakHours + 1);
    engine::Disposable sampling = runtime.GetScheduler().EveryUpdate().Subscribe([&] {
      const double now = runtime.GetTime().UnscaledTimeSinceStart();
      if (heapAfterLoad == 0 && now >= TownPlayingAfterSeconds) heapAfterLoad = engine::HeapInUseBytes();
      if (now >= static_cast<double>(heapByHour.size() + 1) * GameHourSeconds) heapByHour.push_back(engine::HeapInUseBytes());
    });
    const auto start = std::chrono::steady_clock::now();
    const engine::HeadlessBackend::RunResult result = bot->backend->Run();
    const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    sampling.Dispose();
    const long heapEnd = engine::HeapInUseBytes();

    state.counters["game_hours"] = result.gameSeconds / GameHourSeconds;
    state.counters["speed_up"] = result.gameSeconds / wall;
    state.counters["peak_rss_kb"] = static_cast<double>(engine::PeakResidentKilobytes());
    state.counters["heap_after_load_kb"] = static_cast<double>(heapAfterLoad) / 1024.0;
    state.counters["heap_end_kb"] = static_cast<double>(heapEnd) / 1024.0;
    std::fprintf(stderr, "heap in use after the town loaded: %ld KiB\n", heapAfterLoad / 1024);
    for (std::size_t hour = 0; hour < heapByHour.size(); ++hour) {
      std::fprintf(stderr, "heap in use after hour %2zu: %ld KiB\n", hour + 1, heapByHour[hour] / 1024);
    }
    std::fprintf(stderr, "heap in use at the end: %ld KiB; peak resident set %ld KiB\n", heapEnd / 1024,
                 engine::PeakResidentKilobytes());
    bot.reset();
  }
  std::error_code ignored;
  std::filesystem::remove_all(dataDir, ignored);
}
BENCHMARK(BotGameSoak)->Unit(benchmark::kSecond)->Iterations(1)->UseRealTime();

}  // namespace
BENCHMARK_MAIN();
