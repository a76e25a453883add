#pragma once

#include <functional>
#include <type_traits>
#include <utility>

#include <glm/glm.hpp>

#include "engine/core/transform.h"
#include "engine/tween/sequence.h"
#include "engine/tween/tween.h"
#include "engine/tween/tween_manager.h"
#include "engine/tween/tween_value.h"

namespace engine {

// Starting tweens on the current TweenManager. Every tween starts from the value its target has when
// the tween first updates, uses DefaultEase (OutQuad) unless told otherwise, and ends itself when done.
// Transform tweens target their Transform (Kill(&transform) stops them) and are linked to its object.
class Tweens {
 public:
  static Tween Move(Transform& transform, glm::vec3 end, float duration);
  static Tween MoveX(Transform& transform, float end, float duration);
  static Tween MoveY(Transform& transform, float end, float duration);
  static Tween MoveZ(Transform& transform, float end, float duration);
  static Tween LocalMove(Transform& transform, glm::vec3 end, float duration);
  static Tween LocalMoveX(Transform& transform, float end, float duration);
  static Tween LocalMoveY(Transform& transform, float end, float duration);
  static Tween LocalMoveZ(Transform& transform, float end, float duration);
  // Moves to `end` while hopping `jumpCount` times `jumpPower` high along the up axis.
  static Tween Jump(Transform& transform, glm::vec3 end, float jumpPower, int jumpCount, float duration);
  static Tween LocalJump(Transform& transform, glm::vec3 end, float jumpPower, int jumpCount, float duration);
  static Tween Scale(Transform& transform, glm::vec3 end, float duration);
  static Tween Scale(Transform& transform, float end, float duration);
  // Euler angles in degrees. With FastBeyond360 and SetRelative, {0, 360, 0} is one full turn.
  static Tween Rotate(Transform& transform, glm::vec3 eulerDegrees, float duration,
                      RotateMode mode = RotateMode::Fast);
  static Tween LocalRotate(Transform& transform, glm::vec3 eulerDegrees, float duration,
                           RotateMode mode = RotateMode::Fast);

  // Any value through a getter (read once, when the tween starts) and a setter (every update).
  // T is float, glm::vec2, glm::vec3, glm::vec4 or Color. The tween has no target or link of its own:
  // give it SetTarget and SetLink when the setter reaches into a scene object.
  template <class T, class Getter, class Setter>
  static Tween To(Getter getter, Setter setter, T end, float duration) {
    static_assert(std::is_invocable_r_v<T, Getter&>, "the getter returns the tweened value");
    static_assert(std::is_invocable_v<Setter&, T>, "the setter takes the tweened value");
    return TweenManager::Current().CreateCustomTween(
        [getter = std::move(getter)]() mutable { return detail::ToTweenVector(static_cast<T>(getter())); },
        [setter = std::move(setter)](const glm::vec4& value) mutable {
          setter(detail::FromTweenVector<T>(value));
        },
        detail::ToTweenVector(end), duration);
  }
  // From `from` to `to` through a setter.
  static Tween Float(float from, float to, float duration, std::function<void(float)> setter);

  // Calls back once after `delay` seconds of game time (a tween, so Kill and SetTarget work on it).
  static Tween DelayedCall(float delay, std::function<void()> callback);
  static Sequence NewSequence();

  // Ends every tween (not the elements inside sequences) targeting `target`, without completion unless
  // asked; returns how many ended.
  static int Kill(const void* target, bool complete = false);
  static bool IsTweening(const void* target);
};

}  // namespace engine
