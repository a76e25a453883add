/*
 * Drives frames through the clock, the scheduler, the registered systems and the component
 * lifecycle, and keeps the static pointer behind Current(). Runtimes nest: each remembers the one
 * before it, so they have to end in reverse order of creation. A pass over the systems tolerates
 * changes to the list, because removal during a pass blanks the entry and the outermost pass
 * sweeps the blanks away.
 */
#include "engine/core/runtime.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "engine/core/component_lifecycle.h"
#include "engine/core/guarded_call.h"
#include "engine/core/scene_manager.h"

namespace engine {

namespace {

Runtime*& CurrentRuntime() {
  static Runtime* current = nullptr;
  return current;
}

}  // namespace

Runtime::Runtime(RuntimeOptions options)
    : _previous(CurrentRuntime()),
      _application(std::move(options.dataDir), std::move(options.version)),
      _random(options.seed),
      _scheduler(std::make_unique<Scheduler>(_time)),
      _lifecycle(std::make_unique<ComponentLifecycle>()) {
  // Set before the scene manager is made, so code run by its constructor can already call
  // Current().
  CurrentRuntime() = this;
  _scenes = std::make_unique<SceneManager>();
}

Runtime::~Runtime() {
  // Objects go first, while the scheduler and the application their OnDestroy hooks reach still exist.
  _scenes->DestroyAll();
  // Reset by hand rather than left to member destruction, so these destructors still run while
  // this runtime can be current.
  _scenes.reset();
  _lifecycle.reset();
  _scheduler.reset();
  if (CurrentRuntime() == this) CurrentRuntime() = _previous;
}

Runtime& Runtime::Current() {
  Runtime* current = CurrentRuntime();
  if (current == nullptr) throw std::logic_error("No engine runtime exists");
  return *current;
}

bool Runtime::HasCurrent() { return CurrentRuntime() != nullptr; }

void Runtime::AddSystem(ISystem* system, int order) {
  if (system == nullptr) return;
  // After every entry of the same order: systems of one order run in the order added.
  auto at = std::upper_bound(_systems.begin(), _systems.end(), order,
                             [](int value, const SystemEntry& entry) { return value < entry.order; });
  _systems.insert(at, SystemEntry{system, order});
}

void Runtime::RemoveSystem(ISystem* system) {
  for (SystemEntry& entry : _systems) {
    if (entry.system != system) continue;
    if (_iteratingSystems > 0) {
      // Erasing here would shift later entries down and make the index loop skip one: with entry 1
      // erased while i is 1, the old entry 2 would never run.
      entry.system = nullptr;
      _systemsNeedSweep = true;
    } else {
      std::erase_if(_systems, [system](const SystemEntry& e) { return e.system == system; });
    }
    return;
  }
}

template <class Call>
void Runtime::ForEachSystem(Call call) {
  ++_iteratingSystems;
  // Indexed: a system may add others (they run from the next pass on, or now if placed later).
  for (std::size_t i = 0; i < _systems.size(); ++i) {
    // Copied out of the entry, since an AddSystem during the call may reallocate the vector.
    ISystem* system = _systems[i].system;
    if (system != nullptr) InvokeGuarded("system", [&] { call(*system); });
  }
  // A count rather than a flag, so a nested pass does not sweep entries away under the outer one.
  if (--_iteratingSystems == 0 && _systemsNeedSweep) {
    std::erase_if(_systems, [](const SystemEntry& e) { return e.system == nullptr; });
    _systemsNeedSweep = false;
  }
}

void Runtime::Step(float deltaSeconds) {
  const int fixedSteps = _time.BeginFrame(deltaSeconds);
  _lifecycle->RunPendingStarts();

  for (int i = 0; i < fixedSteps; ++i) {
    _time.SetInFixedStep(true);
    ForEachSystem([](ISystem& system) { system.FixedUpdate(Time::FixedDeltaTime); });
    _scheduler->RunFixedUpdate();
    _time.SetInFixedStep(false);
  }

  const float delta = _time.DeltaTime();
  _scheduler->RunUpdate();
  ForEachSystem([delta](ISystem& system) { system.Update(delta); });

  ForEachSystem([delta](ISystem& system) { system.LateUpdate(delta); });
  _scheduler->RunLateUpdate();

  _lifecycle->FlushDestroyed();
}

void Runtime::RunFrames(int frames, float deltaSeconds) {
  for (int i = 0; i < frames; ++i) Step(deltaSeconds);
}

void Runtime::RunSeconds(float seconds, float deltaSeconds) {
  // Written as negated comparisons so that NaN returns here too.
  if (!(seconds > 0.f) || !(deltaSeconds > 0.f)) return;
  // Counted up front instead of subtracting frame by frame, which would drift with float rounding.
  const double whole = std::floor(static_cast<double>(seconds) / deltaSeconds + 1e-6);
  const auto frames = static_cast<std::int64_t>(whole);
  for (std::int64_t i = 0; i < frames; ++i) Step(deltaSeconds);
  const double rest = static_cast<double>(seconds) - whole * deltaSeconds;
  // After such a lift the rest is slightly negative, and no extra frame runs.
  if (rest > 1e-6) Step(static_cast<float>(rest));
}

}  // namespace engine
