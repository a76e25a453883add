/*
 * Translates SDL pointer events into calls on the input state, which it refers to but does not
 * own. Handle converts positions to bottom-left pixels, then feeds mouse, wheel or touch calls.
 * _mouseFingerDown and the _fingers table remember which touches have begun, so that moves and
 * ends go only to those. CancelAll ends them all and empties both.
 */
#include "engine/backends/window/sdl_input_feed.h"

#include <algorithm>

#include "engine/input/input_state.h"

namespace engine {

namespace {

// SDL counts y down from the top, so it is scaled first and then taken from the height. At 2
// pixels per point and a drawable 1200 high, y = 100 becomes 1200 - 200 = 1000.
glm::vec2 FromPoints(int x, int y, glm::vec2 pixelsPerPoint, glm::ivec2 drawableSize) {
  return {static_cast<float>(x) * pixelsPerPoint.x,
          static_cast<float>(drawableSize.y) - static_cast<float>(y) * pixelsPerPoint.y};
}

// SDL gives finger positions as shares of the window from its top-left corner. On a drawable 1200
// high, y = 0.25 becomes 900.
glm::vec2 FromNormalised(float x, float y, glm::ivec2 drawableSize) {
  return {x * static_cast<float>(drawableSize.x), (1.f - y) * static_cast<float>(drawableSize.y)};
}

// The left button is handled before this is asked. Buttons that give -1 still update the mouse
// position but feed no button.
int EngineButton(Uint8 sdlButton) {
  switch (sdlButton) {
    case SDL_BUTTON_RIGHT:
      return 1;
    case SDL_BUTTON_MIDDLE:
      return 2;
    default:
      return -1;
  }
}

}  // namespace

// A finger is known by device and finger id together. New ids start at 1, since 0 is the mouse's;
// with 1 and 2 held, lifting 1 gives the next finger 1 again. Without `create`, an unknown finger
// gives -1, as happens when it moves after CancelAll.
int SdlInputFeed::FingerIdFor(SDL_TouchID touch, SDL_FingerID finger, bool create) {
  for (const FingerSlot& slot : _fingers) {
    if (slot.touch == touch && slot.finger == finger) return slot.id;
  }
  if (!create) return -1;
  // Small ids, reused once free, so a long session never runs them up.
  int id = 1;
  while (std::any_of(_fingers.begin(), _fingers.end(), [id](const FingerSlot& slot) { return slot.id == id; })) ++id;
  _fingers.push_back({touch, finger, id});
  return id;
}

void SdlInputFeed::ForgetFinger(int id) {
  std::erase_if(_fingers, [id](const FingerSlot& slot) { return slot.id == id; });
}

bool SdlInputFeed::Handle(const SDL_Event& event, glm::vec2 pixelsPerPoint, glm::ivec2 drawableSize) {
  switch (event.type) {
    case SDL_MOUSEMOTION: {
      // SDL can also report a touch as a mouse. Such events count as handled but feed nothing, or
      // one finger would act twice.
      if (event.motion.which == SDL_TOUCH_MOUSEID) return true;
      const glm::vec2 position = FromPoints(event.motion.x, event.motion.y, pixelsPerPoint, drawableSize);
      _input.FeedMousePosition(position);
      if (_mouseFingerDown) _input.FeedTouchMoved(MouseFingerId, position);
      return true;
    }
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
      if (event.button.which == SDL_TOUCH_MOUSEID) return true;
      const bool pressed = event.type == SDL_MOUSEBUTTONDOWN;
      const glm::vec2 position = FromPoints(event.button.x, event.button.y, pixelsPerPoint, drawableSize);
      _input.FeedMousePosition(position);
      if (event.button.button == SDL_BUTTON_LEFT) {
        // The flag keeps began and ended in pairs: a release that comes after CancelAll has no
        // touch left to end.
        if (pressed && !_mouseFingerDown) {
          _mouseFingerDown = true;
          _input.FeedTouchBegan(MouseFingerId, position);
        } else if (!pressed && _mouseFingerDown) {
          _mouseFingerDown = false;
          _input.FeedTouchEnded(MouseFingerId, position);
        }
        // The touch drives button 0 already when touches simulate the mouse; this keeps it right when not.
        _input.FeedMouseButton(0, pressed);
      } else if (const int button = EngineButton(event.button.button); button >= 0) {
        _input.FeedMouseButton(button, pressed);
      }
      return true;
    }
    case SDL_MOUSEWHEEL: {
      if (event.wheel.which == SDL_TOUCH_MOUSEID) return true;
      float notches = event.wheel.preciseY;
      // A flipped wheel reports its values with the sign turned, so this turns it back.
      if (event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED) notches = -notches;
      _input.FeedScroll(notches * InputState::ScrollPerWheelNotch);
      return true;
    }
    case SDL_FINGERDOWN: {
      const int id = FingerIdFor(event.tfinger.touchId, event.tfinger.fingerId, true);
      _input.FeedTouchBegan(id, FromNormalised(event.tfinger.x, event.tfinger.y, drawableSize));
      return true;
    }
    case SDL_FINGERMOTION: {
      const int id = FingerIdFor(event.tfinger.touchId, event.tfinger.fingerId, false);
      if (id >= 0) _input.FeedTouchMoved(id, FromNormalised(event.tfinger.x, event.tfinger.y, drawableSize));
      return true;
    }
    case SDL_FINGERUP: {
      const int id = FingerIdFor(event.tfinger.touchId, event.tfinger.fingerId, false);
      if (id >= 0) {
        _input.FeedTouchEnded(id, FromNormalised(event.tfinger.x, event.tfinger.y, drawableSize));
        // The id is freed after the end has been fed, so it cannot pass to a new finger while the
        // old touch is still open.
        ForgetFinger(id);
      }
      return true;
    }
    default:
      return false;
  }
}

void SdlInputFeed::CancelAll() {
  if (_mouseFingerDown) {
    _mouseFingerDown = false;
    _input.FeedTouchCanceled(MouseFingerId);
  }
  for (const FingerSlot& slot : _fingers) _input.FeedTouchCanceled(slot.id);
  _fingers.clear();
  // Buttons are released whether or not they were down, as no record of them is kept here.
  for (int button = 0; button < InputState::MouseButtonCount; ++button) _input.FeedMouseButton(button, false);
}

}  // namespace engine
