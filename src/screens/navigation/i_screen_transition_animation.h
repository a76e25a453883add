#pragma once

#include <functional>

namespace Screens {

// A screen's show or hide animation.
class IScreenTransitionAnimation {
 public:
  virtual ~IScreenTransitionAnimation() = default;

  // Starts the animation; onEndCallback runs when it has played to its end (not when it is killed).
  virtual void PerformAnimation(std::function<void()> onEndCallback) = 0;
  // From the start of the animation until it ends or is killed.
  virtual bool IsPlaying() const = 0;
  // Stops the animation where it is, without its end callback.
  virtual void KillAnim() = 0;
};

}  // namespace Screens
