// The soak: one bot game of 24 hours of game time in one process, played as `tokentown --headless
// --autoplay --until minutes=1440` plays it (towns entered one after the other, every save written).
// Reports the peak resident set (getrusage) and the heap in use (mallinfo2) once the first town plays,
// every game hour, and at the end: memory that grows with the hours shows as a rising line, noise as
// a flat one. About a minute on a release build:
//   build/release/bench/bench_autoplay_soak_bench
#include <benchmark/benchmark.h>
#include <malloc.h>
#include <sys/resource.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <vector>

#include "engine/backends/headless/headless_backend.h"
#include "engine/core/assets_path.h"
#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "infrastructure/autoplay/autoplay_session.h"
#include "infrastructure/game.h"

namespace {

constexpr double GameHourSeconds = 3600.0;
constexpr int SoakHours = 24;
// Past the loading screen (at least 2 s) and the town's first frames.
constexpr double TownPlayingAfterSeconds = 30.0;

long PeakRssKilobytes() {
  rusage usage{};
  return getrusage(RUSAGE_SELF, &usage) == 0 ? usage.ru_maxrss : 0;
}

long HeapInUseBytes() { return static_cast<long>(mallinfo2().uordblks); }

void BotGameSoak(benchmark::State& state) {
  engine::SetAssetsDirectory("");
  engine::Log::SetStderrEnabled(false);
  const std::filesystem::path dataDir = std::filesystem::temp_directory_path() / "tokentown-bench-soak";
  for (auto _ : state) {
    std::filesystem::remove_all(dataDir);
    auto runtime = std::make_unique<engine::Runtime>(engine::RuntimeOptions{dataDir.string(), "bench", 1});
    Infrastructure::GameOptions options;
    options.autoplay.emplace();
    options.autoplay->autoplay = true;
    options.autoplay->seed = 1;
    options.autoplay->until = {Infrastructure::Autoplay::UntilCondition::Kind::Minutes, SoakHours * 60.0};
    auto game = std::make_unique<Infrastructure::Game>(*runtime, std::move(options));
    engine::HeadlessOptions headless;
    headless.seconds = SoakHours * GameHourSeconds + 5.0;  // the start-up comes before the bot's hours
    headless.unheard = true;                                 // as `tokentown --headless --autoplay` plays it
    engine::HeadlessBackend backend(*runtime, headless, &game->Services().Audio());

    // Read between two frames, where nothing of the game is half done.
    long heapAfterLoad = 0;
    std::vector<long> heapByHour;
    heapByHour.reserve(SoakHours + 1);
    engine::Disposable sampling = runtime->GetScheduler().EveryUpdate().Subscribe([&] {
      const double now = runtime->GetTime().UnscaledTimeSinceStart();
      if (heapAfterLoad == 0 && now >= TownPlayingAfterSeconds) heapAfterLoad = HeapInUseBytes();
      if (now >= static_cast<double>(heapByHour.size() + 1) * GameHourSeconds) heapByHour.push_back(HeapInUseBytes());
    });
    const auto start = std::chrono::steady_clock::now();
    const engine::HeadlessBackend::RunResult result = backend.Run();
    const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    sampling.Dispose();
    const long heapEnd = HeapInUseBytes();

    state.counters["game_hours"] = result.gameSeconds / GameHourSeconds;
    state.counters["speed_up"] = result.gameSeconds / wall;
    state.counters["peak_rss_kb"] = static_cast<double>(PeakRssKilobytes());
    state.counters["heap_after_load_kb"] = static_cast<double>(heapAfterLoad) / 1024.0;
    state.counters["heap_end_kb"] = static_cast<double>(heapEnd) / 1024.0;
    std::fprintf(stderr, "heap in use after the town loaded: %ld KiB\n", heapAfterLoad / 1024);
    for (std::size_t hour = 0; hour < heapByHour.size(); ++hour) {
      std::fprintf(stderr, "heap in use after hour %2zu: %ld KiB\n", hour + 1, heapByHour[hour] / 1024);
    }
    std::fprintf(stderr, "heap in use at the end: %ld KiB; peak resident set %ld KiB\n", heapEnd / 1024,
                 PeakRssKilobytes());
    game.reset();
    runtime.reset();
  }
  std::error_code ignored;
  std::filesystem::remove_all(dataDir, ignored);
}
BENCHMARK(BotGameSoak)->Unit(benchmark::kSecond)->Iterations(1)->UseRealTime();

}  // namespace
BENCHMARK_MAIN();
