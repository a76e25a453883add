/*
 * Turns raw device events into a snapshot that stays stable for a whole frame. Event feeders write
 * pending fields, and Latch turns those into the values that readers see. Pointer readers and
 * event feeders call Sync first, which latches when the bound runtime has moved to another frame;
 * this is why const getters change mutable state. The first finger down is also replayed through
 * the mouse feeders. A process-wide list of live states, joined on construction and left on
 * destruction, lets Current() find the newest usable one.
 */
#include "engine/input/input_state.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>

#include "engine/core/runtime.h"

namespace engine {

namespace {

// Non-owning and in construction order; Current() searches from the back to get the newest.
std::vector<InputState*>& LiveStates() {
  static std::vector<InputState*> states;
  return states;
}

bool IsFinite(glm::vec2 value) { return std::isfinite(value.x) && std::isfinite(value.y); }

}  // namespace

const char* ToString(TouchPhase phase) {
  switch (phase) {
    case TouchPhase::Began: return "Began";
    case TouchPhase::Moved: return "Moved";
    case TouchPhase::Stationary: return "Stationary";
    case TouchPhase::Ended: return "Ended";
    case TouchPhase::Canceled: return "Canceled";
  }
  return "Unknown";
}

InputState::InputState() { Register(); }

InputState::InputState(Runtime& runtime) : _runtime(std::make_unique<RuntimeWatch>(runtime, "[InputState]")) {
  // Starting from the present frame count keeps the first Sync from latching at once: what is fed
  // during this frame shows in the next.
  _frame = runtime.GetTime().FrameCount();
  Register();
}

void InputState::Register() {
  LiveStates().push_back(this);
  // Enough for every finger a hand has, so fingers coming and going never allocate.
  _fingers.reserve(10);
  _touches.reserve(10);
  _ignoredFingers.reserve(10);
}

InputState::~InputState() { std::erase(LiveStates(), this); }

// States whose runtime has ended are passed over even though they still exist; an unbound state
// always qualifies.
InputState& InputState::Current() {
  for (auto it = LiveStates().rbegin(); it != LiveStates().rend(); ++it) {
    if ((*it)->_runtime == nullptr || (*it)->_runtime->Get() != nullptr) return **it;
  }
  throw std::logic_error("No InputState: make one for the runtime before reading input");
}

bool InputState::HasCurrent() {
  return std::any_of(LiveStates().begin(), LiveStates().end(), [](const InputState* state) {
    return state->_runtime == nullptr || state->_runtime->Get() != nullptr;
  });
}

// Once the runtime has ended, no further frame starts here, and readers keep seeing the last
// snapshot.
void InputState::Sync() const {
  if (_runtime == nullptr) return;
  const Runtime* runtime = _runtime->Get();
  if (runtime == nullptr) return;
  const std::int64_t frame = const_cast<Runtime*>(runtime)->GetTime().FrameCount();
  if (frame == _frame) return;
  // Whatever is pending was fed during frame _frame (feeding syncs first), so it belongs to the frame
  // after it. Frames nobody looked at since then still pass: a second start settles everything (taps
  // shown ended are gone, downs are over), and more would change nothing.
  const std::int64_t passed = frame - _frame;
  _frame = frame;
  Latch();
  // A press fed in frame 5 and first looked at in frame 8 is no longer down, because the second
  // pass clears that, but it still reads as held.
  if (passed > 1) Latch();
}

void InputState::BeginFrame() { Latch(); }

void InputState::Latch() const {
  // Presses and releases are counted apart from the raw state, so a click that starts and ends
  // between two frames reads as down and up together, with held false.
  for (Button& button : _buttons) {
    button.down = button.pendingPresses > 0;
    button.up = button.pendingReleases > 0;
    button.held = button.rawHeld;
    button.pendingPresses = 0;
    button.pendingReleases = 0;
  }
  // The delta needs the old position, so it is taken before that is overwritten. Position persists
  // between frames, while scroll is a sum that restarts at zero.
  _mouseDelta = _pendingMousePosition - _mousePosition;
  _mousePosition = _pendingMousePosition;
  _scroll = _pendingScroll;
  _pendingScroll = 0.f;

  // Fingers shown as lifted in the frame that ends now are gone.
  std::erase_if(_fingers, [](const Finger& finger) {
    return !finger.beganPending && (finger.phase == TouchPhase::Ended || finger.phase == TouchPhase::Canceled);
  });
  _touches.clear();
  for (Finger& finger : _fingers) {
    Touch touch;
    touch.fingerId = finger.fingerId;
    touch.position = finger.position;
    // The beginning wins over a pending end, so a quick tap spans two frames: Began first, Ended
    // or Canceled in the next. The two never merge into one report.
    if (finger.beganPending) {
      // A finger that also lifted already shows its end in the next frame.
      finger.beganPending = false;
      finger.phase = TouchPhase::Began;
    } else if (finger.endPending) {
      finger.endPending = false;
      finger.phase = finger.canceled ? TouchPhase::Canceled : TouchPhase::Ended;
      // Movement fed just before the lift is still reported, together with the end.
      touch.deltaPosition = finger.position - finger.framePosition;
    } else if (finger.position != finger.framePosition) {
      finger.phase = TouchPhase::Moved;
      touch.deltaPosition = finger.position - finger.framePosition;
    } else {
      finger.phase = TouchPhase::Stationary;
    }
    touch.phase = finger.phase;
    // Must follow the delta computations above, which compare against the previous frame's
    // position.
    finger.framePosition = finger.position;
    _touches.push_back(touch);
  }
}

// Keyboard direction and the touch settings survive. A button still pressed on the device is
// forgotten, so its later release is dropped as no change.
void InputState::Reset() {
  _buttons = {};
  _pendingMousePosition = _mousePosition = _mouseDelta = glm::vec2(0.f);
  _pendingScroll = _scroll = 0.f;
  _fingers.clear();
  _touches.clear();
  _ignoredFingers.clear();
  _primaryFinger = -1;
}

void InputState::FeedMouseButton(int button, bool pressed) {
  // Syncing before recording lets events of earlier frames latch first; otherwise this one would
  // be mixed in with them. The other event feeders do the same.
  Sync();
  if (button < 0 || button >= MouseButtonCount) return;
  Button& state = _buttons[static_cast<std::size_t>(button)];
  // Repeated reports of the same state are not new presses or releases.
  if (state.rawHeld == pressed) return;
  state.rawHeld = pressed;
  ++(pressed ? state.pendingPresses : state.pendingReleases);
}

void InputState::FeedMousePosition(glm::vec2 position) {
  Sync();
  if (IsFinite(position)) _pendingMousePosition = position;
}

void InputState::FeedScroll(float delta) {
  Sync();
  // Adds up within a frame: three notches of 0.1 read as about 0.3.
  if (std::isfinite(delta)) _pendingScroll += delta;
}

// Shortens but never lengthens: (1, 1) becomes about (0.707, 0.707), while (0.5, 0) passes
// unchanged. There is no Sync because the value is visible at once rather than latched.
void InputState::FeedKeyboardMove(glm::vec2 direction) {
  if (!std::isfinite(direction.x) || !std::isfinite(direction.y)) return;
  const float length = glm::length(direction);
  _keyboardMove = length > 1.f ? direction / length : direction;
}

// Two entries may share an id. A finger that taps twice before the next frame gets a second entry,
// since the first already has its end pending and is skipped here.
InputState::Finger* InputState::FindFinger(int fingerId) {
  // A finger id may come back while its previous touch is still shown lifted; that one is done with.
  for (Finger& finger : _fingers) {
    if (finger.fingerId != fingerId || finger.endPending) continue;
    if (finger.beganPending || (finger.phase != TouchPhase::Ended && finger.phase != TouchPhase::Canceled)) {
      return &finger;
    }
  }
  return nullptr;
}

bool InputState::IsIgnored(int fingerId) const {
  return std::find(_ignoredFingers.begin(), _ignoredFingers.end(), fingerId) != _ignoredFingers.end();
}

void InputState::ForgetIgnored(int fingerId) { std::erase(_ignoredFingers, fingerId); }

// Ignored fingers are not in this list and do not count, so once the reported finger lifts, a new
// one is accepted even while an ignored one stays down.
bool InputState::HasLiveFinger() const {
  return std::any_of(_fingers.begin(), _fingers.end(), [](const Finger& finger) {
    return !finger.endPending && finger.phase != TouchPhase::Ended && finger.phase != TouchPhase::Canceled;
  });
}

void InputState::FeedTouchBegan(int fingerId, glm::vec2 position) {
  Sync();
  // A second begin for a finger that is already down is dropped, keeping the original touch.
  if (!IsFinite(position) || FindFinger(fingerId) != nullptr || IsIgnored(fingerId)) return;
  const bool first = !HasLiveFinger();
  if (!first && !_multiTouchEnabled) {
    // Remembered until its own end or cancel, so that a repeated begin cannot turn it into a
    // reported touch after the first finger lifts.
    _ignoredFingers.push_back(fingerId);
    return;
  }
  Finger finger;
  finger.fingerId = fingerId;
  finger.position = finger.framePosition = position;
  _fingers.push_back(finger);
  // Mouse control is not handed over: if this finger lifts while others stay down, none of them
  // takes its place, and the next primary is chosen only when a finger lands with no other live.
  if (first && _simulateMouseWithTouches) {
    _primaryFinger = fingerId;
    FeedMousePosition(position);
    FeedMouseButton(0, true);
  }
}

void InputState::FeedTouchMoved(int fingerId, glm::vec2 position) {
  Sync();
  if (!IsFinite(position)) return;
  Finger* finger = FindFinger(fingerId);
  if (finger == nullptr || finger->endPending) return;
  finger->position = position;
  if (fingerId == _primaryFinger) FeedMousePosition(position);
}

void InputState::FeedTouchEnded(int fingerId, glm::vec2 position) {
  Sync();
  if (IsIgnored(fingerId)) {
    // Frees the id, which may be used again for a later touch.
    ForgetIgnored(fingerId);
    return;
  }
  Finger* finger = FindFinger(fingerId);
  if (finger == nullptr || finger->endPending) return;
  // A bad position does not cancel the lift; the last known one stands.
  if (IsFinite(position)) finger->position = position;
  finger->endPending = true;
  if (fingerId == _primaryFinger) {
    _primaryFinger = -1;
    FeedMousePosition(finger->position);
    FeedMouseButton(0, false);
  }
}

void InputState::FeedTouchCanceled(int fingerId) {
  Sync();
  if (IsIgnored(fingerId)) {
    ForgetIgnored(fingerId);
    return;
  }
  Finger* finger = FindFinger(fingerId);
  if (finger == nullptr || finger->endPending) return;
  finger->endPending = true;
  // Only the touch tells a cancel from a lift. Simulated mouse button 0 gets an ordinary release,
  // so it cannot stay stuck as held.
  finger->canceled = true;
  if (fingerId == _primaryFinger) {
    _primaryFinger = -1;
    FeedMouseButton(0, false);
  }
}

bool InputState::GetMouseButtonDown(int button) const {
  Sync();
  return button >= 0 && button < MouseButtonCount && _buttons[static_cast<std::size_t>(button)].down;
}

bool InputState::GetMouseButtonUp(int button) const {
  Sync();
  return button >= 0 && button < MouseButtonCount && _buttons[static_cast<std::size_t>(button)].up;
}

bool InputState::GetMouseButtonHeld(int button) const {
  Sync();
  return button >= 0 && button < MouseButtonCount && _buttons[static_cast<std::size_t>(button)].held;
}

glm::vec2 InputState::MousePosition() const {
  Sync();
  return _mousePosition;
}

glm::vec2 InputState::MouseDelta() const {
  Sync();
  return _mouseDelta;
}

float InputState::GetAxis(std::string_view axisName) const {
  Sync();
  return axisName == ScrollWheelAxis ? _scroll : 0.f;
}

int InputState::TouchCount() const {
  Sync();
  return static_cast<int>(_touches.size());
}

// The reference points into _touches, which the next Latch rebuilds; copy the touch to keep it
// beyond the frame.
const Touch& InputState::GetTouch(int index) const {
  Sync();
  if (index < 0 || index >= static_cast<int>(_touches.size())) {
    throw std::out_of_range("GetTouch: no touch " + std::to_string(index) + " in this frame");
  }
  return _touches[static_cast<std::size_t>(index)];
}

}  // namespace engine
