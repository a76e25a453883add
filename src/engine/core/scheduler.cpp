#include "engine/core/scheduler.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/guarded_call.h"
#include "engine/core/guarded_stream.h"
#include "engine/core/time.h"
#include "engine/reactive/subject.h"

namespace engine {

namespace {

enum class TimerKind : std::uint8_t { Timer, Interval, Frame };

const char* HandlerName(TimerKind kind) {
  switch (kind) {
    case TimerKind::Timer:
      return "timer callback";
    case TimerKind::Interval:
      return "interval callback";
    case TimerKind::Frame:
      return "frame timer callback";
  }
  return "timer callback";
}

// Game time is a sum of float frame deltas, so a timer due at exactly 1 s can be reached at
// 0.99999997 s; a relative tolerance far below a frame keeps "after N seconds" meaning N seconds.
double DueTolerance(double now) { return 1e-6 * std::max(1.0, now); }

}  // namespace

struct Scheduler::State {
  // A timer's handle reaches the state through this anchor rather than a weak pointer: the handle then
  // fits in a Disposable's own storage, so starting a timer allocates nothing. The anchor is counted by
  // hand (the state holds one count, each handle not yet disposed one) and outlives the state while
  // handles remain; a handle disposed after the state has gone finds `state` cleared.
  struct Anchor {
    State* state;
    std::size_t holders;
  };
  struct AnchorHold {
    explicit AnchorHold(State* state) : anchor(new Anchor{state, 1}) {}
    AnchorHold(const AnchorHold&) = delete;
    AnchorHold& operator=(const AnchorHold&) = delete;
    ~AnchorHold() { Release(anchor); }
    static void Release(Anchor* anchor) {
      if (--anchor->holders == 0) delete anchor;
    }
    Anchor* anchor;
  };
  struct Slot {
    std::function<void()> callback;
    double period = 0.0;
    std::uint32_t generation = 0;
    TimerKind kind = TimerKind::Timer;
    bool live = false;
    bool queued = false;  // an entry for it sits in a heap (or the deferred list)
  };
  struct TimeEntry {
    double due;
    std::uint64_t order;
    std::int64_t eligibleFrame;
    std::uint32_t slot;
    std::uint32_t generation;
  };
  struct FrameEntry {
    std::int64_t frame;
    std::uint64_t order;
    std::uint32_t slot;
    std::uint32_t generation;
  };
  // std heaps are max-heaps: "a after b" puts the earliest entry on top.
  static bool Later(const TimeEntry& a, const TimeEntry& b) {
    return a.due != b.due ? a.due > b.due : a.order > b.order;
  }
  static bool LaterFrame(const FrameEntry& a, const FrameEntry& b) {
    return a.frame != b.frame ? a.frame > b.frame : a.order > b.order;
  }

  explicit State(const Time& time) : anchorHold(this), time(time) {}
  State(const State&) = delete;
  State& operator=(const State&) = delete;
  // Before any member ends: callbacks ending with the slots and streams may dispose handles.
  ~State() { anchorHold.anchor->state = nullptr; }

  std::uint32_t AcquireSlot(std::function<void()> callback, TimerKind kind, double period) {
    std::uint32_t index;
    if (!freeSlots.empty()) {
      index = freeSlots.back();
      freeSlots.pop_back();
    } else {
      index = static_cast<std::uint32_t>(slots.size());
      slots.emplace_back();
      // Room for every slot to come back: releasing a fired timer mid-frame must not allocate.
      freeSlots.reserve(slots.capacity());
    }
    Slot& slot = slots[index];
    slot.callback = std::move(callback);
    slot.kind = kind;
    slot.period = period;
    slot.live = true;
    slot.queued = true;
    ++liveCount;
    return index;
  }

  void Release(std::uint32_t index) {
    Slot& slot = slots[index];
    if (!slot.live) return;
    slot.live = false;
    ++slot.generation;
    if (slot.queued) ++staleEntries;
    slot.queued = false;
    // A callback being run was moved out first, so this never destroys a running function.
    slot.callback = nullptr;
    freeSlots.push_back(index);
    --liveCount;
    CompactIfMostlyStale();
  }

  void Cancel(std::uint32_t index, std::uint32_t generation) {
    if (index < slots.size() && slots[index].generation == generation) Release(index);
  }

  bool IsCurrent(std::uint32_t index, std::uint32_t generation) const {
    return slots[index].live && slots[index].generation == generation;
  }

  // Cancelled entries stay in the heap until their time comes; many long timers cancelled early would
  // make it grow, so sweep it once the dead outnumber the living.
  void CompactIfMostlyStale() {
    if (staleEntries < 64 || staleEntries * 2 < timeHeap.size() + frameHeap.size()) return;
    std::erase_if(timeHeap, [this](const TimeEntry& e) { return !IsCurrent(e.slot, e.generation); });
    std::make_heap(timeHeap.begin(), timeHeap.end(), Later);
    std::erase_if(frameHeap, [this](const FrameEntry& e) { return !IsCurrent(e.slot, e.generation); });
    std::make_heap(frameHeap.begin(), frameHeap.end(), LaterFrame);
    staleEntries = 0;
  }

  void PushTime(const TimeEntry& entry) {
    timeHeap.push_back(entry);
    std::push_heap(timeHeap.begin(), timeHeap.end(), Later);
  }

  void PushFrame(const FrameEntry& entry) {
    frameHeap.push_back(entry);
    std::push_heap(frameHeap.begin(), frameHeap.end(), LaterFrame);
  }

  void DropStale() {
    if (staleEntries > 0) --staleEntries;
  }

  // Moves the callback out while it runs: it may dispose its own handle or schedule more timers.
  void Fire(std::uint32_t index) {
    std::function<void()> callback = std::move(slots[index].callback);
    const std::uint32_t generation = slots[index].generation;
    InvokeGuarded(HandlerName(slots[index].kind), callback);
    if (IsCurrent(index, generation) && slots[index].kind == TimerKind::Interval) {
      slots[index].callback = std::move(callback);
    }
  }

  void RunTimers(double now, std::int64_t frame) {
    const double tolerance = DueTolerance(now);
    while (!timeHeap.empty() && timeHeap.front().due <= now + tolerance) {
      std::pop_heap(timeHeap.begin(), timeHeap.end(), Later);
      TimeEntry entry = timeHeap.back();
      timeHeap.pop_back();
      if (!IsCurrent(entry.slot, entry.generation)) {
        DropStale();
        continue;
      }
      if (entry.eligibleFrame > frame) {
        deferred.push_back(entry);
        continue;
      }
      slots[entry.slot].queued = false;
      Fire(entry.slot);
      if (!IsCurrent(entry.slot, entry.generation)) continue;
      if (slots[entry.slot].kind != TimerKind::Interval) {
        Release(entry.slot);
        continue;
      }
      const double period = slots[entry.slot].period;
      if (period > 0.0) {
        entry.due += period;
      } else {
        entry.due = now;
        entry.eligibleFrame = frame + 1;
      }
      slots[entry.slot].queued = true;
      PushTime(entry);
    }
    for (const TimeEntry& entry : deferred) PushTime(entry);
    deferred.clear();
  }

  void RunFrameTimers(std::int64_t frame) {
    while (!frameHeap.empty() && frameHeap.front().frame <= frame) {
      std::pop_heap(frameHeap.begin(), frameHeap.end(), LaterFrame);
      const FrameEntry entry = frameHeap.back();
      frameHeap.pop_back();
      if (!IsCurrent(entry.slot, entry.generation)) {
        DropStale();
        continue;
      }
      slots[entry.slot].queued = false;
      Fire(entry.slot);
      if (IsCurrent(entry.slot, entry.generation)) Release(entry.slot);
    }
  }

  Disposable HandleFor(std::uint32_t index) {
    Anchor* anchor = anchorHold.anchor;
    ++anchor->holders;
    return Disposable([anchor, index, generation = slots[index].generation] {
      if (anchor->state != nullptr) anchor->state->Cancel(index, generation);
      AnchorHold::Release(anchor);
    });
  }

  // First: it ends after every member whose callbacks may still hold handles.
  AnchorHold anchorHold;
  const Time& time;
  std::vector<Slot> slots;
  std::vector<std::uint32_t> freeSlots;
  std::vector<TimeEntry> timeHeap;
  std::vector<FrameEntry> frameHeap;
  std::vector<TimeEntry> deferred;
  std::uint64_t nextOrder = 0;
  std::size_t liveCount = 0;
  std::size_t staleEntries = 0;
  bool inUpdate = false;
  Subject<> update;
  Subject<> fixedUpdate;
  Subject<> lateUpdate;
};

Scheduler::Scheduler(const Time& time) : _state(std::make_shared<State>(time)) {}

Scheduler::~Scheduler() = default;

Disposable Scheduler::Timer(float seconds, std::function<void()> callback) {
  State& state = *_state;
  const double delay = std::isfinite(seconds) && seconds > 0.f ? seconds : 0.0;
  const std::uint32_t slot = state.AcquireSlot(std::move(callback), TimerKind::Timer, 0.0);
  const std::int64_t frame = state.time.FrameCount();
  state.PushTime({state.time.TimeSinceStart() + delay, state.nextOrder++, state.inUpdate ? frame + 1 : frame, slot,
                  state.slots[slot].generation});
  return state.HandleFor(slot);
}

Disposable Scheduler::Interval(float period, std::function<void()> callback) {
  State& state = *_state;
  const double step = std::isfinite(period) && period > 0.f ? period : 0.0;
  const std::uint32_t slot = state.AcquireSlot(std::move(callback), TimerKind::Interval, step);
  const std::int64_t frame = state.time.FrameCount();
  const std::int64_t eligible = state.inUpdate ? frame + 1 : frame;
  state.PushTime({state.time.TimeSinceStart() + step, state.nextOrder++, eligible, slot, state.slots[slot].generation});
  return state.HandleFor(slot);
}

Disposable Scheduler::TimerFrame(int frames, std::function<void()> callback) {
  State& state = *_state;
  const std::uint32_t slot = state.AcquireSlot(std::move(callback), TimerKind::Frame, 0.0);
  state.PushFrame({state.time.FrameCount() + std::max(frames, 1), state.nextOrder++, slot, state.slots[slot].generation});
  return state.HandleFor(slot);
}

Observable<> Scheduler::EveryUpdate() const { return GuardedView(_state->update, "EveryUpdate handler"); }

Observable<> Scheduler::EveryFixedUpdate() const {
  return GuardedView(_state->fixedUpdate, "EveryFixedUpdate handler");
}

Observable<> Scheduler::EveryLateUpdate() const { return GuardedView(_state->lateUpdate, "EveryLateUpdate handler"); }

std::size_t Scheduler::PendingCount() const { return _state->liveCount; }

void Scheduler::RunFixedUpdate() {
  auto keepAlive = _state;
  keepAlive->fixedUpdate.OnNext();
}

void Scheduler::RunUpdate() {
  auto keepAlive = _state;
  State& state = *keepAlive;
  state.inUpdate = true;
  state.RunTimers(state.time.TimeSinceStart(), state.time.FrameCount());
  state.RunFrameTimers(state.time.FrameCount());
  state.update.OnNext();
  state.inUpdate = false;
}

void Scheduler::RunLateUpdate() {
  auto keepAlive = _state;
  keepAlive->lateUpdate.OnNext();
}

}  // namespace engine
