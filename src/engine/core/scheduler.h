#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include "engine/reactive/disposable.h"
#include "engine/reactive/observable.h"

namespace engine {

class Time;

// Timers and per-frame streams driven by the runtime's frame loop, on game (scaled) time.
//
// Due timers fire in the update phase of a frame, ordered by due time, then by creation order. A timer
// created during the update phase fires no earlier than the next frame, even with a zero delay. An
// interval keeps its phase: each firing re-arms at previous due time + period, and a frame longer than
// the period fires it once per elapsed period (fast-forward stays exact). A period <= 0 fires once a frame.
// Frame timers fire in the update phase of the frame `frames` after the current one (after time timers).
// Disposing the returned handle before the timer fires cancels it and releases the callback at once.
// An exception escaping any callback is caught at that boundary and logged as an error; the rest runs.
// Steady-state stepping allocates nothing: timers live in reused vectors and intervals re-arm in place.
class Scheduler {
 public:
  explicit Scheduler(const Time& time);
  ~Scheduler();
  Scheduler(const Scheduler&) = delete;
  Scheduler& operator=(const Scheduler&) = delete;

  Disposable Timer(float seconds, std::function<void()> callback);
  Disposable Interval(float period, std::function<void()> callback);
  // frames < 1 counts as 1 (next frame).
  Disposable TimerFrame(int frames, std::function<void()> callback);
  Disposable NextFrame(std::function<void()> callback) { return TimerFrame(1, std::move(callback)); }

  Observable<> EveryUpdate() const;
  Observable<> EveryFixedUpdate() const;
  Observable<> EveryLateUpdate() const;

  // Timers and frame timers waiting to fire.
  std::size_t PendingCount() const;

  // Driven by the runtime, in this order within a frame.
  void RunFixedUpdate();
  void RunUpdate();
  void RunLateUpdate();

 private:
  struct State;
  std::shared_ptr<State> _state;
};

}  // namespace engine
