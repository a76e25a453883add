/*
 * Feeds one touch to the input state as began, moved and ended events, with _down dropping moves
 * and releases that have no press before them.
 */
#include "infrastructure/input_script/script_finger.h"

#include "engine/input/input_state.h"

namespace Infrastructure::InputScript {

void ScriptFinger::Press(glm::vec2 position, std::int64_t frame) {
  // Ends the touch still held, so FingerId never begins twice without an end between.
  if (_down) Release();
  _input.FeedTouchBegan(FingerId, position);
  _position = position;
  _pressFrame = frame;
  _down = true;
}

void ScriptFinger::MoveTo(glm::vec2 position) {
  if (!_down || position == _position) return;
  _input.FeedTouchMoved(FingerId, position);
  _position = position;
}

void ScriptFinger::Release() {
  if (!_down) return;
  _input.FeedTouchEnded(FingerId, _position);
  _down = false;
}

}  // namespace Infrastructure::InputScript
