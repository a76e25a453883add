// The logic of one slot-machine spin: the draw of three reels from the runtime's generator, the reward of
// the combination and what the popup makes of it (win type, blinking reels); and the UI particle burst the
// big wins play, per frame and per burst. Each reports its heap allocations, counted by the benchmarks'
// counting allocator; all of them should stay at zero.

#include <benchmark/benchmark.h>

#include <cstdint>

#include "data/balances/game_balances.h"
#include "data/proxies/slot_machine/slot_machine_data_proxy.h"
#include "engine/core/game_object.h"
#include "engine/core/random.h"
#include "engine/core/runtime.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_particle_burst.h"
#include "screens/slot_machine_popup/spin_outcome.h"
#include "support/allocation_counter.h"

namespace {

void BM_SpinLogic(benchmark::State& state) {
  Balances::GameBalances balances;
  engine::Random random(7);
  Data::DataProxy::SlotMachine::SlotMachineDataProxy slotMachine(balances, random);
  std::uint64_t allocations = 0;
  for (auto _ : state) {
    const std::uint64_t before = bench::AllocationCount();
    slotMachine.GenerateNewSlotCombination();
    const auto outcome =
        Screens::SlotMachinePopup::ResolveSpinOutcome(slotMachine.GetSlotCombination(), slotMachine.CalculateReward());
    allocations += bench::AllocationCount() - before;
    benchmark::DoNotOptimize(outcome);
  }
  state.counters["allocs_per_spin"] =
      benchmark::Counter(static_cast<double>(allocations), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_SpinLogic);

// A jackpot's burst of 56 pictures on a canvas: one frame of its motion, and one start of the burst.
class BurstScene {
 public:
  BurstScene() : _runtime(engine::RuntimeOptions{"", "bench", 3}) {
    engine::GameObject& canvas = engine::GameObject::Create("Canvas");
    engine::ui::RectTransform::Of(canvas);
    canvas.AddComponent<engine::ui::Canvas>();
    engine::GameObject& object = engine::GameObject::Create("Burst", &canvas.GetTransform());
    engine::ui::RectTransform::Of(object);
    object.SetActive(false);
    burst = &object.AddComponent<engine::ui::UiParticleBurst>();
    engine::ui::UiParticleBurst::Settings settings;
    settings.count = 56;
    settings.lifetime = 1e6f;  // alive for the whole measurement
    settings.gravity = 0.f;
    settings.sprites = {"dollar", "token", "glow"};
    burst->SetSettings(settings);
    object.SetActive(true);
    _runtime.Step(1.f / 60);
  }
  void Frame() { _runtime.Step(1.f / 60); }

  engine::ui::UiParticleBurst* burst = nullptr;

 private:
  engine::Runtime _runtime;
};

void BM_ParticleBurstFrame(benchmark::State& state) {
  BurstScene scene;
  scene.burst->Play();
  scene.Frame();
  std::uint64_t allocations = 0;
  for (auto _ : state) {
    const std::uint64_t before = bench::AllocationCount();
    scene.Frame();
    allocations += bench::AllocationCount() - before;
  }
  state.counters["alive"] = scene.burst->AliveCount();
  state.counters["allocs_per_frame"] =
      benchmark::Counter(static_cast<double>(allocations), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_ParticleBurstFrame);

void BM_ParticleBurstPlay(benchmark::State& state) {
  BurstScene scene;
  scene.burst->Play();
  scene.Frame();
  std::uint64_t allocations = 0;
  for (auto _ : state) {
    const std::uint64_t before = bench::AllocationCount();
    scene.burst->Play();
    allocations += bench::AllocationCount() - before;
  }
  state.counters["allocs_per_burst"] =
      benchmark::Counter(static_cast<double>(allocations), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_ParticleBurstPlay);

}  // namespace

BENCHMARK_MAIN();
