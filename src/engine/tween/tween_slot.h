#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/tween/ease.h"
#include "engine/tween/tween_options.h"

namespace engine {

class GameObject;
class Transform;

namespace detail {

inline constexpr std::uint32_t NoSlot = 0xFFFFFFFFu;

enum class TweenKind : std::uint8_t { Value, Sequence, Callback };
// What a value tween writes: one of the transform's properties, or a value through a setter.
enum class TweenChannel : std::uint8_t { Position, LocalPosition, LocalScale, Rotation, LocalRotation, Custom };
enum class SlotState : std::uint8_t { Free, Alive, Dying };

// One pooled tween, sequence or sequence callback. Slots are reused: a handle names a slot together with
// the generation it was made in, so a handle of a finished tween never reaches its successor.
struct TweenSlot {
  std::uint32_t generation = 1;
  SlotState state = SlotState::Free;
  TweenKind kind = TweenKind::Value;
  TweenChannel channel = TweenChannel::Custom;
  RotateMode rotateMode = RotateMode::Fast;
  LoopType loopType = LoopType::Restart;
  Ease ease = DefaultEase;
  std::uint8_t axisMask = 0b111;  // components of a vector channel that are written (x, y, z)
  bool started = false;           // start values taken
  bool completedInCycle = false;  // as a sequence element: reached its end in the parent's current cycle
  bool paused = false;
  bool relative = false;
  bool jump = false;

  float duration = 0.f;
  float delayLeft = 0.f;
  int loops = 1;
  double elapsed = 0.0;  // time played after the delay, across loops

  glm::vec4 input{0.f};  // the end value as given (an offset when relative)
  glm::vec4 from{0.f};
  glm::vec4 to{0.f};
  glm::quat fromRotation{1.f, 0.f, 0.f, 0.f};
  glm::quat toRotation{1.f, 0.f, 0.f, 0.f};
  float jumpPower = 0.f;
  int jumpCount = 0;

  Transform* transform = nullptr;
  std::function<glm::vec4()> getter;
  std::function<void(const glm::vec4&)> setter;

  const void* target = nullptr;
  const GameObject* link = nullptr;

  std::function<void()> onComplete;  // also the action of a sequence callback
  std::function<void()> onUpdate;
  std::function<void()> onStepComplete;
  std::function<void()> onKill;

  // Made-in order: the order in which root tweens update, and so write, each frame.
  std::uint64_t serial = 0;
  // A write owed to the transform (see TweenManager::DeferWrite), and the next slot owing it one.
  bool deferred = false;
  std::uint32_t nextDeferred = NoSlot;

  std::uint32_t parent = NoSlot;
  float sequenceStart = 0.f;            // as a sequence element: where it starts in the parent's cycle
  std::vector<std::uint32_t> children;  // of a sequence, ordered by start
  float lastInsertPosition = 0.f;       // where Join puts the next element
};

}  // namespace detail
}  // namespace engine
