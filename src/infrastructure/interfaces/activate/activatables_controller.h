#pragma once

#include "engine/core/scheduler.h"
#include "engine/reactive/disposable.h"
#include "infrastructure/interfaces/activate/i_activatables_queue.h"

namespace Infrastructure::Interfaces::Activate {

// Runs Activate() on every item of the scene's queue, in the queue's order, once, on the frame after
// the town scope was initialised. A scope that ends before that frame activates nothing.
class ActivatablesController final {
 public:
  // Neither is owned; both must outlive this object.
  ActivatablesController(IActivatablesQueue& activatablesQueue, engine::Scheduler& scheduler);

  void Initialize();
  void Dispose();

 private:
  void ActivateQueue();

  IActivatablesQueue& _activatablesQueue;
  engine::CompositeDisposable _compositeDisposable;
  engine::Scheduler& _scheduler;
};

}  // namespace Infrastructure::Interfaces::Activate
