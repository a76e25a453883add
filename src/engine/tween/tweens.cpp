/*
 * Turns each request into a call on the current TweenManager, which holds and runs the tween; no
 * state is kept here. The move and scale calls share one creation path and differ in the channel
 * and axis mask they pass, while jumps and rotations choose world or local space with a flag.
 * Calls that create something let the std::logic_error of Current() through when there is no
 * manager. Kill and IsTweening ask HasCurrent() first and answer 0 or false instead.
 */
#include "engine/tween/tweens.h"

namespace engine {

using detail::TweenChannel;

namespace {
// Bits of the axis mask: only components whose bit is set are written, so tweens on different axes
// of one transform can run side by side.
constexpr std::uint8_t AxisX = 0b001;
constexpr std::uint8_t AxisY = 0b010;
constexpr std::uint8_t AxisZ = 0b100;
}  // namespace

Tween Tweens::Move(Transform& transform, glm::vec3 end, float duration) {
  return TweenManager::Current().CreateTransformTween(transform, TweenChannel::Position, end, duration);
}

Tween Tweens::MoveX(Transform& transform, float end, float duration) {
  // The zeros only fill the vector: the mask leaves y and z out, so an end of 5 moves x to 5 and
  // does not pull the others to 0.
  return TweenManager::Current().CreateTransformTween(transform, TweenChannel::Position, {end, 0.f, 0.f}, duration,
                                                      AxisX);
}

Tween Tweens::MoveY(Transform& transform, float end, float duration) {
  return TweenManager::Current().CreateTransformTween(transform, TweenChannel::Position, {0.f, end, 0.f}, duration,
                                                      AxisY);
}

Tween Tweens::MoveZ(Transform& transform, float end, float duration) {
  return TweenManager::Current().CreateTransformTween(transform, TweenChannel::Position, {0.f, 0.f, end}, duration,
                                                      AxisZ);
}

Tween Tweens::LocalMove(Transform& transform, glm::vec3 end, float duration) {
  return TweenManager::Current().CreateTransformTween(transform, TweenChannel::LocalPosition, end, duration);
}

Tween Tweens::LocalMoveX(Transform& transform, float end, float duration) {
  return TweenManager::Current().CreateTransformTween(transform, TweenChannel::LocalPosition, {end, 0.f, 0.f},
                                                      duration, AxisX);
}

Tween Tweens::LocalMoveY(Transform& transform, float end, float duration) {
  return TweenManager::Current().CreateTransformTween(transform, TweenChannel::LocalPosition, {0.f, end, 0.f},
                                                      duration, AxisY);
}

Tween Tweens::LocalMoveZ(Transform& transform, float end, float duration) {
  return TweenManager::Current().CreateTransformTween(transform, TweenChannel::LocalPosition, {0.f, 0.f, end},
                                                      duration, AxisZ);
}

Tween Tweens::Jump(Transform& transform, glm::vec3 end, float jumpPower, int jumpCount, float duration) {
  return TweenManager::Current().CreateJumpTween(transform, false, end, jumpPower, jumpCount, duration);
}

Tween Tweens::LocalJump(Transform& transform, glm::vec3 end, float jumpPower, int jumpCount, float duration) {
  return TweenManager::Current().CreateJumpTween(transform, true, end, jumpPower, jumpCount, duration);
}

Tween Tweens::Scale(Transform& transform, glm::vec3 end, float duration) {
  return TweenManager::Current().CreateTransformTween(transform, TweenChannel::LocalScale, end, duration);
}

Tween Tweens::Scale(Transform& transform, float end, float duration) {
  // Converting to glm::vec3 picks the vector overload; passing the bare float would call this
  // function again without end.
  return Scale(transform, glm::vec3(end), duration);
}

Tween Tweens::Rotate(Transform& transform, glm::vec3 eulerDegrees, float duration, RotateMode mode) {
  return TweenManager::Current().CreateRotationTween(transform, false, eulerDegrees, duration, mode);
}

Tween Tweens::LocalRotate(Transform& transform, glm::vec3 eulerDegrees, float duration, RotateMode mode) {
  return TweenManager::Current().CreateRotationTween(transform, true, eulerDegrees, duration, mode);
}

Tween Tweens::Float(float from, float to, float duration, std::function<void(float)> setter) {
  // The getter returns the captured start, so the tween begins at `from` whatever value the
  // setter's destination holds by then.
  return TweenManager::Current().CreateCustomTween(
      [from] { return glm::vec4(from, 0.f, 0.f, 0.f); },
      [setter = std::move(setter)](const glm::vec4& value) {
        // Calling an empty std::function throws, and a setter that throws ends its tween; with
        // this check the tween runs its full duration and merely writes nothing.
        if (setter) setter(value.x);
      },
      glm::vec4(to, 0.f, 0.f, 0.f), duration);
}

Tween Tweens::DelayedCall(float delay, std::function<void()> callback) {
  return TweenManager::Current().CreateDelayedCall(delay, std::move(callback));
}

Sequence Tweens::NewSequence() { return TweenManager::Current().CreateSequence(); }

int Tweens::Kill(const void* target, bool complete) {
  // With no manager there is nothing to end, so cleanup code may call this after the manager is
  // gone without meeting an exception.
  if (!TweenManager::HasCurrent()) return 0;
  return TweenManager::Current().Kill(target, complete);
}

bool Tweens::IsTweening(const void* target) {
  return TweenManager::HasCurrent() && TweenManager::Current().IsTweening(target);
}

}  // namespace engine
