/*
 * Runs the subclass's Tick on every scheduler update between Initialize and Dispose.
 */
#include "input/pointer_input_service.h"

#include "engine/core/scheduler.h"

namespace Input {

PointerInputService::PointerInputService(const engine::InputState& input, engine::Scheduler& scheduler)
    : _input(input), _scheduler(scheduler) {}

void PointerInputService::Initialize() {
  _scheduler.EveryUpdate().Subscribe([this] { Tick(); }).AddTo(_compositeDisposable);
}

// A fresh composite takes the old one's place, so a later Initialize has a usable one to add to.
void PointerInputService::Dispose() { _compositeDisposable = engine::CompositeDisposable(); }

glm::vec3 PointerInputService::GetTouchScreenPoint() const { return PointerPosition(_input); }

}  // namespace Input
