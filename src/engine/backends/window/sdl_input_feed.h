#pragma once

#include <cstdint>
#include <vector>

#include <SDL.h>
#include <glm/glm.hpp>

namespace engine {

class InputState;

// Turns SDL's pointer events into the engine's input. Positions become drawable pixels with the origin
// at the bottom-left (the engine's screen space).
// - The left mouse button is a finger (MouseFingerId): press, drag and release walk like a touch does,
//   and drive mouse button 0 as a touch would. The other buttons are plain mouse buttons.
// - Touch-screen fingers are fingers (ids from 1), so one walks and two pinch.
// - The wheel feeds the "Mouse ScrollWheel" axis.
class SdlInputFeed {
 public:
  static constexpr int MouseFingerId = 0;

  explicit SdlInputFeed(InputState& input) : _input(input) { _fingers.reserve(10); }

  // `pixelsPerPoint` converts SDL's window points to drawable pixels; `drawableSize` is in pixels.
  // Returns true when the event was a pointer event.
  bool Handle(const SDL_Event& event, glm::vec2 pixelsPerPoint, glm::ivec2 drawableSize);
  // Lifts everything held: the window lost focus, and a release may never come.
  void CancelAll();

 private:
  struct FingerSlot {
    SDL_TouchID touch;
    SDL_FingerID finger;
    int id;
  };
  int FingerIdFor(SDL_TouchID touch, SDL_FingerID finger, bool create);
  void ForgetFinger(int id);

  InputState& _input;
  std::vector<FingerSlot> _fingers;
  bool _mouseFingerDown = false;
};

}  // namespace engine
