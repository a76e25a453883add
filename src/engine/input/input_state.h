#pragma once

#include <array>
#include <memory>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

#include "engine/input/runtime_watch.h"
#include "engine/input/touch.h"

namespace engine {

class Runtime;

// The frame's view of the pointer devices: touches, mouse buttons and position, the scroll wheel.
//
// Backends (the desktop window, headless tests and bots) feed raw events with the Feed... methods at
// any time. What was fed up to a frame is what that frame sees, from its first line to its last: a state
// bound to a Runtime starts a new input frame by itself the first time it is read or fed in a new
// runtime frame; an unbound state starts one on BeginFrame(). Positions are screen pixels with the
// origin at the bottom-left corner and y up; a backend with a top-left origin flips y before feeding.
//
// Touches also drive mouse button 0 and the mouse position (SimulateMouseWithTouches, on by default),
// so code written for the mouse works on a phone. With multi-touch off, only the first finger down is
// reported until it lifts; the others are ignored for their whole life.
class InputState {
 public:
  static constexpr std::string_view ScrollWheelAxis = "Mouse ScrollWheel";
  static constexpr int MouseButtonCount = 3;  // 0 left, 1 right, 2 middle
  // What one notch of a mouse wheel is worth on the scroll axis.
  static constexpr float ScrollPerWheelNotch = 0.1f;

  // Frames start on BeginFrame() only.
  InputState();
  // Frames follow the runtime's frames. The runtime may end before or after this state.
  explicit InputState(Runtime& runtime);
  ~InputState();
  InputState(const InputState&) = delete;
  InputState& operator=(const InputState&) = delete;

  // The most recent live input state; throws std::logic_error when there is none.
  static InputState& Current();
  static bool HasCurrent();

  // Feeding. Buttons outside 0..2 and non-finite values are ignored.
  void FeedMouseButton(int button, bool pressed);
  void FeedMousePosition(glm::vec2 position);
  // In wheel units: one notch is ScrollPerWheelNotch, positive away from the user.
  void FeedScroll(float delta);
  void FeedTouchBegan(int fingerId, glm::vec2 position);
  void FeedTouchMoved(int fingerId, glm::vec2 position);
  void FeedTouchEnded(int fingerId, glm::vec2 position);
  void FeedTouchCanceled(int fingerId);
  // The walking direction of a keyboard (arrow keys / WASD on a desktop): x right, y up, unit length or
  // zero. Held keys are a state, not events, so the latest value fed is the current one.
  void FeedKeyboardMove(glm::vec2 direction);
  // Starts the next input frame now (for states not bound to a runtime, or to force one).
  void BeginFrame();
  // Forgets every finger, button and pending event.
  void Reset();

  // The current frame.
  bool GetMouseButtonDown(int button) const;
  bool GetMouseButtonUp(int button) const;
  bool GetMouseButtonHeld(int button) const;
  glm::vec2 MousePosition() const;
  glm::vec2 MouseDelta() const;
  // "Mouse ScrollWheel": the wheel's movement in this frame; 0 for any other axis name.
  float GetAxis(std::string_view axisName) const;
  int TouchCount() const;
  // 0 <= index < TouchCount(), in the order the fingers came down; throws std::out_of_range otherwise.
  const Touch& GetTouch(int index) const;
  glm::vec2 KeyboardMove() const { return _keyboardMove; }

  bool MultiTouchEnabled() const { return _multiTouchEnabled; }
  void SetMultiTouchEnabled(bool enabled) { _multiTouchEnabled = enabled; }
  bool SimulateMouseWithTouches() const { return _simulateMouseWithTouches; }
  void SetSimulateMouseWithTouches(bool enabled) { _simulateMouseWithTouches = enabled; }

 private:
  struct Button {
    int pendingPresses = 0;
    int pendingReleases = 0;
    bool rawHeld = false;
    bool down = false;
    bool up = false;
    bool held = false;
  };
  struct Finger {
    int fingerId = 0;
    glm::vec2 position{0.f};         // latest fed
    glm::vec2 framePosition{0.f};    // as of the last frame start
    TouchPhase phase = TouchPhase::Began;
    bool beganPending = true;
    bool endPending = false;
    bool canceled = false;
  };

  // Starts a new frame if the runtime has moved on since the last one.
  void Sync() const;
  void Latch() const;
  // The finger with this id that is still down, if any.
  Finger* FindFinger(int fingerId);
  bool IsIgnored(int fingerId) const;
  void ForgetIgnored(int fingerId);
  bool HasLiveFinger() const;
  void Register();

  std::unique_ptr<RuntimeWatch> _runtime;
  mutable std::int64_t _frame = -1;
  mutable std::array<Button, MouseButtonCount> _buttons{};
  glm::vec2 _pendingMousePosition{0.f};
  mutable glm::vec2 _mousePosition{0.f};
  mutable glm::vec2 _mouseDelta{0.f};
  mutable float _pendingScroll = 0.f;
  mutable float _scroll = 0.f;
  mutable std::vector<Finger> _fingers;
  mutable std::vector<Touch> _touches;
  std::vector<int> _ignoredFingers;
  int _primaryFinger = -1;
  glm::vec2 _keyboardMove{0.f};
  bool _multiTouchEnabled = true;
  bool _simulateMouseWithTouches = true;
};

}  // namespace engine
