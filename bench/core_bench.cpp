// Frame-loop costs of the engine core, and a guard that a steady frame allocates nothing.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/core/scheduler.h"
#include "engine/core/transform.h"
#include "support/allocation_counter.h"

namespace {

// The steady state of a town: many intervals firing (token production, hand-over), long timers waiting,
// per-frame and fixed-step streams. Creating a timer allocates (its callback); running them must not.
void BM_StepWithTimersAndIntervals(benchmark::State& state) {
  engine::Log::SetStderrEnabled(false);
  engine::Runtime runtime(engine::RuntimeOptions{.dataDir = "/tmp/tokentown-bench", .version = "", .seed = 1});
  const int count = static_cast<int>(state.range(0));
  std::vector<engine::Disposable> handles;
  long long fired = 0;
  for (int i = 0; i < count; ++i) {
    handles.push_back(runtime.GetScheduler().Interval(0.01f + 0.001f * static_cast<float>(i % 50), [&fired] { ++fired; }));
    handles.push_back(runtime.GetScheduler().Timer(3600.f + static_cast<float>(i), [] {}));
  }
  handles.push_back(runtime.GetScheduler().EveryUpdate().Subscribe([&fired] { ++fired; }));
  handles.push_back(runtime.GetScheduler().EveryFixedUpdate().Subscribe([&fired] { ++fired; }));
  runtime.RunFrames(120);  // warm-up: containers reach their steady capacity

  // Counted around Step alone: the benchmark library may allocate in its own loop on a first run.
  std::uint64_t allocations = 0;
  long long frames = 0;
  for (auto _ : state) {
    const std::uint64_t before = bench::AllocationCount();
    runtime.Step(1.f / 60);
    allocations += bench::AllocationCount() - before;
    ++frames;
  }
  state.counters["allocs_per_frame"] = static_cast<double>(allocations) / static_cast<double>(frames);
  benchmark::DoNotOptimize(fired);
  if (allocations != 0) state.SkipWithError("a steady frame allocated");
}
BENCHMARK(BM_StepWithTimersAndIntervals)->Arg(10)->Arg(1000)->Arg(10000);

void BM_ActivateToggleWithComponents(benchmark::State& state) {
  engine::Log::SetStderrEnabled(false);
  engine::Runtime runtime(engine::RuntimeOptions{.dataDir = "/tmp/tokentown-bench", .version = "", .seed = 1});
  struct Probe : engine::ComponentOf<Probe> {
    int enabled = 0;
    void OnEnable() override { ++enabled; }
  };
  engine::GameObject& root = engine::GameObject::Create("pool");
  for (int i = 0; i < 8; ++i) engine::GameObject::Create("child", &root.GetTransform()).AddComponent<Probe>();
  root.SetActive(false);
  root.SetActive(true);
  runtime.Step(1.f / 60);

  std::uint64_t allocations = 0;
  long long toggles = 0;
  for (auto _ : state) {
    const std::uint64_t before = bench::AllocationCount();
    // What a pool does with its views: switch off, switch on again.
    root.SetActive(false);
    root.SetActive(true);
    allocations += bench::AllocationCount() - before;
    ++toggles;
  }
  state.counters["allocs_per_toggle"] = static_cast<double>(allocations) / static_cast<double>(toggles);
  if (allocations != 0) state.SkipWithError("switching pooled objects allocated");
}
BENCHMARK(BM_ActivateToggleWithComponents);

void BM_WorldPositionDepth8(benchmark::State& state) {
  engine::Runtime runtime(engine::RuntimeOptions{.dataDir = "/tmp/tokentown-bench", .version = "", .seed = 1});
  engine::Transform* at = &engine::GameObject::Create("root").GetTransform();
  for (int i = 0; i < 7; ++i) {
    at = &engine::GameObject::Create("node", at).GetTransform();
    at->SetLocalPosition({1, 0, 0});
    at->SetLocalEulerAngles({0, 15, 0});
  }
  for (auto _ : state) benchmark::DoNotOptimize(at->Position());
}
BENCHMARK(BM_WorldPositionDepth8);

}  // namespace

BENCHMARK_MAIN();
