#pragma once

#include <cstdint>

#include <glm/vec2.hpp>

namespace engine {
class InputState;
}

namespace Infrastructure::InputScript {

// The one finger a script plays with, fed to the engine's input state as a phone's touch screen feeds
// it, so the event system routes it exactly as it routes a player's finger. A move fed in the frame of
// its press would land together with the press (the event system would see a press at the moved point
// and no drag), so a move waits for the next frame after the press.
class ScriptFinger {
 public:
  // The id the finger has in the input state.
  static constexpr int FingerId = 0;

  // Not owned; must outlive this object.
  explicit ScriptFinger(engine::InputState& input) : _input(input) {}

  bool IsDown() const { return _down; }
  glm::vec2 Position() const { return _position; }
  // Whether a move fed now would land after the press (a frame has begun since the press).
  bool CanMove(std::int64_t frame) const { return _down && frame > _pressFrame; }

  // `frame` is the runtime's frame count: what tells a press's frame from the next.
  void Press(glm::vec2 position, std::int64_t frame);
  // Feeds a move when the finger is down and `position` differs from where it is.
  void MoveTo(glm::vec2 position);
  void Release();

 private:
  engine::InputState& _input;
  glm::vec2 _position{0.f};
  std::int64_t _pressFrame = 0;
  bool _down = false;
};

}  // namespace Infrastructure::InputScript
