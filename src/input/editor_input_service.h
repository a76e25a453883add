#pragma once

#include "engine/reactive/disposable.h"
#include "input/i_input_service.h"
#include "input/pointer_streams.h"

namespace engine {
class InputState;
class Scheduler;
}  // namespace engine

namespace Input {

// The desktop's input service: the scroll wheel is the pinch, and the mouse drives the pointer streams
// every frame (a desktop has no touches to count).
class EditorInputService final : public IInputService {
 public:
  EditorInputService(const engine::InputState& input, engine::Scheduler& scheduler);
  EditorInputService(const EditorInputService&) = delete;
  EditorInputService& operator=(const EditorInputService&) = delete;

  engine::Observable<float> PitchingDelta() const override { return _streams.pitchingDelta.AsObservable(); }
  engine::Observable<glm::vec3> MouseDown() const override { return _streams.mouseDown.AsObservable(); }
  engine::Observable<glm::vec3> Mouse() const override { return _streams.mouse.AsObservable(); }
  engine::Observable<glm::vec3> MouseUp() const override { return _streams.mouseUp.AsObservable(); }
  glm::vec3 GetTouchScreenPoint() const override;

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
