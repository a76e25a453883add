#pragma once

#include "engine/reactive/disposable.h"
#include "input/i_input_service.h"
#include "input/pointer_streams.h"

namespace engine {
class InputState;
class Scheduler;
}  // namespace engine

namespace Input {

// What every input service shares: the four streams, the pointer position and the per-frame reading
// started by Initialize. Each platform says in Tick how one frame's input feeds the streams.
class PointerInputService : public IInputService {
 public:
  // Neither is owned; both outlive the service (application-scope services of the engine).
  PointerInputService(const engine::InputState& input, engine::Scheduler& scheduler);
  PointerInputService(const PointerInputService&) = delete;
  PointerInputService& operator=(const PointerInputService&) = delete;

  engine::Observable<float> PitchingDelta() const override { return _streams.pitchingDelta.AsObservable(); }
  engine::Observable<glm::vec3> MouseDown() const override { return _streams.mouseDown.AsObservable(); }
  engine::Observable<glm::vec3> Mouse() const override { return _streams.mouse.AsObservable(); }
  engine::Observable<glm::vec3> MouseUp() const override { return _streams.mouseUp.AsObservable(); }
  glm::vec3 GetTouchScreenPoint() const override;

  // Starts the per-frame reading; Dispose stops it (and a later Initialize starts it again).
  void Initialize();
  void Dispose();

 protected:
  // One frame's reading of `_input` into `_streams`.
  virtual void Tick() = 0;

  const engine::InputState& _input;
  PointerStreams _streams;

 private:
  engine::Scheduler& _scheduler;
  engine::CompositeDisposable _compositeDisposable;
};

}  // namespace Input
