// Event streams and observable values carry every change of the game to its views, many times a frame,
// so an emission must stay cheap and must never touch the heap. Each benchmark emits to ten subscribers
// (a busy value: counters, buttons, presenters) and reports allocations per emission, which must be 0.

#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

#include "engine/reactive/disposable.h"
#include "engine/reactive/reactive_property.h"
#include "engine/reactive/subject.h"
#include "support/allocation_counter.h"

namespace {

constexpr int SubscriberCount = 10;

// Allocations are counted around the emission alone, so the benchmark library's own bookkeeping on a
// first run cannot be mistaken for the stream's.
template <class Emit>
void MeasureEmissions(benchmark::State& state, Emit emit) {
  emit();  // warm-up: nothing may grow lazily on the first emission either, but it is not what is measured
  std::uint64_t allocations = 0;
  for (auto _ : state) {
    const std::uint64_t before = bench::AllocationCount();
    emit();
    allocations += bench::AllocationCount() - before;
  }
  state.counters["subscribers"] = SubscriberCount;
  state.counters["allocs_per_emission"] =
      benchmark::Counter(static_cast<double>(allocations), benchmark::Counter::kAvgIterations);
  if (allocations != 0) state.SkipWithError("an emission allocated");
}

void BM_SubjectOfIntToTenSubscribers(benchmark::State& state) {
  engine::Subject<int> subject;
  std::int64_t heard = 0;
  std::vector<engine::Disposable> subscriptions;
  // Views subscribe through the read-only side, as the game exposes its events.
  for (int i = 0; i < SubscriberCount; ++i) {
    subscriptions.push_back(subject.AsObservable().Subscribe([&heard](const int& value) { heard += value; }));
  }
  int value = 0;
  MeasureEmissions(state, [&] { subject.OnNext(++value); });
  benchmark::DoNotOptimize(heard);
  if (heard == 0) state.SkipWithError("the subscribers heard nothing");
}
BENCHMARK(BM_SubjectOfIntToTenSubscribers);

void BM_SubjectOfVoidToTenSubscribers(benchmark::State& state) {
  engine::Subject<> subject;
  std::int64_t heard = 0;
  std::vector<engine::Disposable> subscriptions;
  for (int i = 0; i < SubscriberCount; ++i) {
    subscriptions.push_back(subject.AsObservable().Subscribe([&heard] { ++heard; }));
  }
  MeasureEmissions(state, [&] { subject.OnNext(); });
  benchmark::DoNotOptimize(heard);
  if (heard == 0) state.SkipWithError("the subscribers heard nothing");
}
BENCHMARK(BM_SubjectOfVoidToTenSubscribers);

// Every set changes the value, so every set notifies all ten.
void BM_ReactivePropertySetToTenSubscribers(benchmark::State& state) {
  engine::ReactiveProperty<int> property(0);
  std::int64_t heard = 0;
  std::vector<engine::Disposable> subscriptions;
  for (int i = 0; i < SubscriberCount; ++i) {
    subscriptions.push_back(property.Subscribe([&heard](const int& value) { heard += value; }));
  }
  int value = 0;
  MeasureEmissions(state, [&] { property.SetValue(++value); });
  benchmark::DoNotOptimize(heard);
  if (heard == 0) state.SkipWithError("the subscribers heard nothing");
}
BENCHMARK(BM_ReactivePropertySetToTenSubscribers);

}  // namespace

BENCHMARK_MAIN();
