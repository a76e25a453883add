#include "input/mobile_input_service.h"

#include "engine/core/scheduler.h"
#include "engine/input/input_state.h"
#include "input/pinch.h"

namespace Input {

MobileInputService::MobileInputService(const engine::InputState& input, engine::Scheduler& scheduler)
    : _input(input), _scheduler(scheduler) {}

void MobileInputService::Initialize() {
  _scheduler.EveryUpdate().Subscribe([this] { Tick(); }).AddTo(_compositeDisposable);
}

void MobileInputService::Dispose() { _compositeDisposable = engine::CompositeDisposable(); }

glm::vec3 MobileInputService::GetTouchScreenPoint() const { return PointerPosition(_input); }

void MobileInputService::Tick() {
  _streams.pitchingDelta.OnNext(TouchPinchOrScroll(_input));
  if (_input.TouchCount() == 1) _streams.EmitPointer(_input);
}

}  // namespace Input
