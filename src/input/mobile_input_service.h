#pragma once

#include "engine/reactive/disposable.h"
#include "input/i_input_service.h"
#include "input/pointer_streams.h"

namespace engine {
class InputState;
class Scheduler;
}  // namespace engine

namespace Input {

// The phone's input service: the pinch of two fingers (the scroll wheel otherwise), and the pointer
// streams only while exactly one finger is down, so a pinch never reads as a press.
class MobileInputService final : public IInputService {
 public:
  // Neither is owned; both outlive the service (application-scope services of the engine).
  MobileInputService(const engine::InputState& input, engine::Scheduler& scheduler);
  MobileInputService(const MobileInputService&) = delete;
  MobileInputService& operator=(const MobileInputService&) = delete;

  engine::Observable<float> PitchingDelta() const override { return _streams.pitchingDelta.AsObservable(); }
  engine::Observable<glm::vec3> MouseDown() const override { return _streams.mouseDown.AsObservable(); }
  engine::Observable<glm::vec3> Mouse() const override { return _streams.mouse.AsObservable(); }
  engine::Observable<glm::vec3> MouseUp() const override { return _streams.mouseUp.AsObservable(); }
  glm::vec3 GetTouchScreenPoint() const override;

  // Starts the per-frame reading; Dispose stops it (and a later Initialize starts it again).
  void Initialize();
  void Dispose();

 private:
  void Tick();

  const engine::InputState& _input;
  engine::Scheduler& _scheduler;
  engine::CompositeDisposable _compositeDisposable;
  PointerStreams _streams;
};

}  // namespace Input
