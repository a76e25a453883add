#pragma once

#include <cstdint>
#include <memory>
#include <unordered_set>
#include <vector>

#include "engine/core/runtime.h"
#include "engine/core/transform.h"
#include "engine/tween/sequence.h"
#include "engine/tween/tween.h"
#include "engine/tween/tween_slot.h"

namespace engine {

class GameObject;

// Runs every tween in the frame's update phase. Tweens live in a pool of slots that are reused, so
// steady-state playing allocates nothing. One manager serves a Runtime; it registers itself as a
// system and is Current() for its lifetime (the most recent one wins, like the Runtime).
//
// Callbacks (completion, update, step, kill and sequence callbacks) and value setters run inside a
// guard: an exception escaping one is logged as an error and the game goes on; a setter that throws
// ends its tween. A tween made during the tween update first moves in the next frame.
//
// A tween of its own (not in a sequence) on a transform's local position, rotation or scale owes its
// value to the transform rather than writing it each frame; the transform asks for it the moment
// anything looks (Transform::DeferWrites). Arrows turn and bob for minutes where only a renderer looks
// at them, and a game without a window then spends nothing on the turning.
class TweenManager final : public ISystem, private ITransformDriver {
 public:
  // After the game's own per-frame work, so a tween started this frame moves this frame.
  static constexpr int SystemOrder = 100;

  // Registers with the runtime; it may end before or after the manager.
  explicit TweenManager(Runtime& runtime, int order = SystemOrder);
  ~TweenManager() override;
  TweenManager(const TweenManager&) = delete;
  TweenManager& operator=(const TweenManager&) = delete;

  // The most recent manager whose runtime still lives; throws std::logic_error when there is none.
  static TweenManager& Current();
  static bool HasCurrent();

  void Update(float deltaSeconds) override;

  // Kills the tweens (not elements inside sequences) whose target is `target`; returns how many.
  int Kill(const void* target, bool complete = false);
  void KillAll(bool complete = false);
  bool IsTweening(const void* target) const;
  // Running tweens and sequences (their elements not counted).
  int ActiveCount() const;
  // Slots made so far, busy or free.
  int PoolSize() const { return static_cast<int>(_slots.size()); }

  // Making tweens; Tweens:: wraps these for everyday use.
  Tween CreateTransformTween(Transform& transform, detail::TweenChannel channel, glm::vec3 end, float duration,
                             std::uint8_t axisMask = 0b111);
  Tween CreateRotationTween(Transform& transform, bool local, glm::vec3 eulerDegrees, float duration,
                            RotateMode mode);
  Tween CreateJumpTween(Transform& transform, bool local, glm::vec3 end, float jumpPower, int jumpCount,
                        float duration);
  Tween CreateCustomTween(std::function<glm::vec4()> getter, std::function<void(const glm::vec4&)> setter,
                          glm::vec4 end, float duration);
  Tween CreateDelayedCall(float delay, std::function<void()> callback);
  Sequence CreateSequence();

 private:
  friend class Tween;
  friend class Sequence;

  struct RootEntry {
    std::uint32_t index;
    std::uint32_t generation;
  };
  // Defers slot recycling while user code runs further up the stack.
  struct BusyScope {
    explicit BusyScope(TweenManager& manager) : manager(manager) { ++manager._busy; }
    ~BusyScope();
    TweenManager& manager;
  };

  static TweenManager* FromId(std::uint32_t id);
  detail::TweenSlot* Resolve(const Tween& handle);
  const detail::TweenSlot* Resolve(const Tween& handle) const;
  detail::TweenSlot& SlotAt(std::uint32_t index) { return *_slots[index]; }
  Tween HandleOf(std::uint32_t index) const;
  std::uint32_t Allocate(detail::TweenKind kind);
  void Link(detail::TweenSlot& slot, GameObject& object);
  void OnLinkedObjectDestroyed(const GameObject* object);
  bool IsAliveRoot(std::uint32_t index, std::uint32_t generation) const;

  void UpdateRoot(std::uint32_t index, float deltaSeconds);
  // Moves a tween's clock from its current time to `elapsed`, applying values and firing callbacks.
  // Returns false when the tween's root died meanwhile.
  // `mayDefer`: a root's own update, whose local transform write may be owed rather than made.
  bool Advance(std::uint32_t index, double elapsed, std::uint32_t rootIndex, std::uint32_t rootGeneration,
               bool mayDefer = false);
  bool AdvanceSequence(std::uint32_t index, double previous, double elapsed, std::uint32_t rootIndex,
                       std::uint32_t rootGeneration);
  bool PlayForward(std::uint32_t sequenceIndex, double position, std::uint32_t rootIndex,
                   std::uint32_t rootGeneration);
  bool PlayForwardThrough(std::uint32_t sequenceIndex, double from, double to, std::uint32_t rootIndex,
                          std::uint32_t rootGeneration);
  void PlayBackward(std::uint32_t sequenceIndex, double position);
  void Rewind(std::uint32_t sequenceIndex, bool applyStartValues);
  // Takes the start values; false (logged) when a getter threw.
  bool Startup(detail::TweenSlot& slot);
  // Writes the value for a linear fraction of one cycle; false (logged) when the setter threw.
  bool ApplyValue(detail::TweenSlot& slot, float fraction);
  double TotalDuration(const detail::TweenSlot& slot) const;
  // Owes the slot's current value to its transform instead of writing it.
  void DeferWrite(std::uint32_t index);
  void Settle(Transform& transform, std::uint32_t firstOwing) override;
  void Finish(std::uint32_t index);
  void KillSlot(std::uint32_t index, bool complete);
  void MarkDying(std::uint32_t index);
  void Recycle(std::uint32_t index);
  void FlushRecycling();
  bool Invoke(const std::function<void()>& callback, const char* where);
  // Runs one of a slot's callbacks, keeping it safe from being replaced or released while it runs.
  void InvokeMember(std::uint32_t index, std::function<void()> detail::TweenSlot::*member, const char* where);

  // Sequence building.
  void InsertIntoSequence(const Sequence& sequence, float position, const Tween& tween, bool setJoinPoint);
  void InsertCallback(const Sequence& sequence, float position, std::function<void()> callback);
  detail::TweenSlot* EditableSequence(const Sequence& sequence);

  struct RuntimeLink;
  std::shared_ptr<RuntimeLink> _runtime;
  std::uint32_t _id;
  std::vector<std::unique_ptr<detail::TweenSlot>> _slots;
  std::vector<std::uint32_t> _free;
  std::vector<RootEntry> _roots;
  std::vector<std::uint32_t> _pendingRecycle;
  std::uint64_t _nextSerial = 1;
  int _busy = 0;
  // Objects whose destruction we hear of (one subscription per object, kept while it lives).
  std::unordered_set<const GameObject*> _watched;
  std::shared_ptr<TweenManager*> _self;
};

}  // namespace engine
