#include "input/editor_input_service.h"

#include "engine/core/scheduler.h"
#include "engine/input/input_state.h"

namespace Input {

EditorInputService::EditorInputService(const engine::InputState& input, engine::Scheduler& scheduler)
    : _input(input), _scheduler(scheduler) {}

void EditorInputService::Initialize() {
  _scheduler.EveryUpdate().Subscribe([this] { Tick(); }).AddTo(_compositeDisposable);
}

void EditorInputService::Dispose() { _compositeDisposable = engine::CompositeDisposable(); }

glm::vec3 EditorInputService::GetTouchScreenPoint() const { return PointerPosition(_input); }

void EditorInputService::Tick() {
  _streams.pitchingDelta.OnNext(_input.GetAxis(engine::InputState::ScrollWheelAxis));
  _streams.EmitPointer(_input);
}

}  // namespace Input
