/*
 * Puts off the queue's activation by one frame with a scheduler timer, which Initialize starts and
 * Dispose cancels if it has not fired yet.
 */
#include "infrastructure/interfaces/activate/activatables_controller.h"

namespace Infrastructure::Interfaces::Activate {

ActivatablesController::ActivatablesController(IActivatablesQueue& activatablesQueue, engine::Scheduler& scheduler)
    : _activatablesQueue(activatablesQueue), _scheduler(scheduler) {}

void ActivatablesController::Initialize() {
  // The callback captures this, so its subscription is kept where Dispose can end it.
  _scheduler.TimerFrame(1, [this] { ActivateQueue(); }).AddTo(_compositeDisposable);
}

void ActivatablesController::Dispose() { _compositeDisposable.Dispose(); }

void ActivatablesController::ActivateQueue() {
  _activatablesQueue.GetActivatablesQueue([](const engine::Activation& activation) { activation.Activate(); });
}

}  // namespace Infrastructure::Interfaces::Activate
