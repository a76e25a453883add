// Money arithmetic and display run every frame (counters, prices, rewards), so they must stay a few
// nanoseconds each and never touch the heap. Each benchmark reports heap allocations per iteration.

#include <benchmark/benchmark.h>

#include <array>
#include <cstdint>
#include <random>

#include "support/allocation_counter.h"
#include "utils/big_number.h"

namespace {

constexpr std::size_t ValueCount = 256;  // a power of two, small enough to stay in the first-level cache

// Amounts like a game holds: coefficients across the whole range, magnitudes 0 to 6, some negative.
std::array<BigNumber, ValueCount> MakeValues(std::uint32_t seed, bool withNegatives) {
  std::mt19937 engine(seed);
  std::uniform_real_distribution<double> coefficient(0.01, 999.99);
  std::uniform_int_distribution<int> magnitude(0, 6);
  std::uniform_int_distribution<int> sign(0, 9);
  std::array<BigNumber, ValueCount> values;
  for (auto& value : values) {
    const double c = coefficient(engine);
    value = BigNumber(withNegatives && sign(engine) == 0 ? -c : c, magnitude(engine));
  }
  return values;
}

const std::array<BigNumber, ValueCount> Left = MakeValues(1, false);
const std::array<BigNumber, ValueCount> Right = MakeValues(2, true);

void ReportAllocations(benchmark::State& state, std::uint64_t before) {
  state.counters["allocs_per_iter"] = benchmark::Counter(
      static_cast<double>(bench::AllocationCount() - before) / static_cast<double>(state.iterations()));
}

template <class Operation>
void RunBinary(benchmark::State& state, Operation operation) {
  std::size_t i = 0;
  const std::uint64_t before = bench::AllocationCount();
  for (auto _ : state) {
    auto result = operation(Left[i], Right[i]);
    benchmark::DoNotOptimize(result);
    i = (i + 1) & (ValueCount - 1);
  }
  ReportAllocations(state, before);
}

void BM_Add(benchmark::State& state) {
  RunBinary(state, [](const BigNumber& a, const BigNumber& b) { return a + b; });
}
BENCHMARK(BM_Add);

void BM_Subtract(benchmark::State& state) {
  RunBinary(state, [](const BigNumber& a, const BigNumber& b) { return a - b; });
}
BENCHMARK(BM_Subtract);

void BM_Multiply(benchmark::State& state) {
  RunBinary(state, [](const BigNumber& a, const BigNumber& b) { return a * b; });
}
BENCHMARK(BM_Multiply);

void BM_MultiplyByDouble(benchmark::State& state) {
  RunBinary(state, [](const BigNumber& a, const BigNumber& b) { return a * b.coefficient; });
}
BENCHMARK(BM_MultiplyByDouble);

void BM_Compare(benchmark::State& state) {
  RunBinary(state, [](const BigNumber& a, const BigNumber& b) { return a <= b; });
}
BENCHMARK(BM_Compare);

// What the loop itself costs: two loads and a plain double comparison.
void BM_Baseline(benchmark::State& state) {
  RunBinary(state, [](const BigNumber& a, const BigNumber& b) { return a.coefficient <= b.coefficient; });
}
BENCHMARK(BM_Baseline);

void BM_Equals(benchmark::State& state) {
  RunBinary(state, [](const BigNumber& a, const BigNumber& b) { return a == b; });
}
BENCHMARK(BM_Equals);

void BM_ToString(benchmark::State& state) {
  std::size_t i = 0;
  const std::uint64_t before = bench::AllocationCount();
  for (auto _ : state) {
    std::string_view text = Right[i].ToString();
    benchmark::DoNotOptimize(text.data());
    benchmark::DoNotOptimize(text.size());
    benchmark::ClobberMemory();
    i = (i + 1) & (ValueCount - 1);
  }
  ReportAllocations(state, before);
}
BENCHMARK(BM_ToString);

// Shows the counter sees heap traffic: one allocation per iteration.
void BM_CounterCheck(benchmark::State& state) {
  const std::uint64_t before = bench::AllocationCount();
  for (auto _ : state) {
    auto* memory = new std::uint64_t(1);
    benchmark::DoNotOptimize(memory);
    delete memory;
  }
  ReportAllocations(state, before);
}
BENCHMARK(BM_CounterCheck);

}  // namespace

BENCHMARK_MAIN();
