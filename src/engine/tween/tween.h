#pragma once

#include <cstdint>
#include <functional>

#include "engine/tween/ease.h"
#include "engine/tween/tween_options.h"

namespace engine {

class GameObject;
class TweenManager;

// A handle on a running tween (or sequence). It owns nothing: the tween runs to its end and goes back to
// the pool whether or not the handle is kept. A handle of a finished or killed tween is inert: its
// queries say "not active" and its setters do nothing. Setters return the handle, so a tween is
// configured in one expression: Tweens::Move(t, p, 0.5f).SetEase(Ease::Linear).OnComplete(done).
//
// Settings take effect best before the tween's first update (the frame it was made in). A tween that has
// been put into a sequence is driven by the sequence; kill the sequence instead.
class Tween {
 public:
  Tween() = default;

  bool IsActive() const;
  // Active, not paused and not waiting out its delay.
  bool IsPlaying() const;

  Tween& SetEase(Ease ease);
  // Waits this many seconds before the first cycle (once, not before every loop).
  Tween& SetDelay(float seconds);
  // loops < 0 (InfiniteLoops) repeats until killed; 0 counts as 1.
  Tween& SetLoops(int loops, LoopType loopType = LoopType::Restart);
  // The end value is an offset from the start value taken when the tween starts.
  Tween& SetRelative(bool relative = true);
  // What Tweens::Kill(target) finds this tween by. Transform tweens target their Transform.
  Tween& SetTarget(const void* target);
  // Killed (without completion) when this object is destroyed. Transform tweens link their object.
  Tween& SetLink(GameObject& object);
  Tween& OnComplete(std::function<void()> callback);
  Tween& OnUpdate(std::function<void()> callback);
  // After every finished cycle of a looping tween.
  Tween& OnStepComplete(std::function<void()> callback);
  // When the tween ends for any reason: completed, killed, or its linked object destroyed.
  Tween& OnKill(std::function<void()> callback);

  void Pause();
  void Play();
  // Jumps to the end (the end of the current cycle for endless loops), runs the completion callbacks
  // and ends the tween.
  void Complete();
  // Ends the tween where it is, without the completion callback (OnKill still runs), unless `complete`.
  void Kill(bool complete = false);

  // One cycle's length; with includeLoops the whole run (negative for endless loops).
  float Duration(bool includeLoops = false) const;
  // Seconds played after the delay, across loops.
  float Elapsed() const;

  friend bool operator==(const Tween&, const Tween&) = default;

 protected:
  friend class TweenManager;
  friend class Sequence;
  Tween(std::uint32_t managerId, std::uint32_t index, std::uint32_t generation)
      : _managerId(managerId), _index(index), _generation(generation) {}

  std::uint32_t _managerId = 0;
  std::uint32_t _index = 0;
  std::uint32_t _generation = 0;
};

}  // namespace engine
