/*
 * Advances a pool of tween slots once per frame and writes their interpolated values to transforms
 * or custom setters. Handles carry an index and a generation, so they stop resolving once their
 * slot dies or is reused. Update walks the root list; each root waits out its delay, samples its
 * start values in Startup, moves through Advance and ends in Finish and KillSlot, while a sequence
 * drives its elements recursively. User callbacks may kill or create tweens at almost any point,
 * so liveness is checked again after them, and dead slots are recycled only when the outermost
 * BusyScope closes.
 */
#include "engine/tween/tween_manager.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "engine/core/game_object.h"
#include "engine/core/guarded_call.h"
#include "engine/core/log.h"
#include "engine/core/transform.h"
#include "engine/tween/euler.h"

namespace engine {

using detail::NoSlot;
using detail::SlotState;
using detail::TweenChannel;
using detail::TweenKind;
using detail::TweenSlot;

namespace {

// A loop over cycles is bounded so that a tiny cycle and a huge frame cannot hang the game.
constexpr long MaxCyclesPerAdvance = 10000;

// Room a new pooled slot keeps for a sequence's elements.
constexpr std::size_t SequenceElementsReserved = 8;

// A function-local static exists from its first use, whatever the initialization order of other
// globals. Managers stand in creation order, which Current relies on to prefer the newest.
std::vector<TweenManager*>& LiveManagers() {
  static std::vector<TweenManager*> managers;
  return managers;
}

// Ids start at 1 because FromId takes 0 to mean no manager.
std::uint32_t NextManagerId() {
  static std::uint32_t next = 1;
  return next++;
}

// NaN, infinite, negative and zero times all become 0, so the timeline arithmetic sees only
// finite, non-negative input.
float SanitizedSeconds(float seconds) { return std::isfinite(seconds) && seconds > 0.f ? seconds : 0.f; }

// The cycle a time falls in; a time exactly on a cycle's end belongs to that cycle.
long CycleOf(double elapsed, double duration, int loops) {
  if (elapsed <= 0.0 || duration <= 0.0) return 0;
  // With a duration of 2, time 4 gives ceil(2) - 1 = 1, still the second cycle, while 4.1 gives 2.
  // A finished tween thus rests at its end value instead of jumping to the start of a next cycle.
  long cycle = static_cast<long>(std::ceil(elapsed / duration)) - 1;
  if (loops > 0) cycle = std::min<long>(cycle, loops - 1);
  return std::max<long>(cycle, 0);
}

// Cycle ends reached by a time.
long CompletedCycles(double elapsed, double duration, int loops) {
  // With no length, every cycle is reached at once; an endless tween counts as one.
  if (duration <= 0.0) return elapsed >= 0.0 ? std::max(loops, 1) : 0;
  // The small addition absorbs rounding: 0.3 / 0.1 in doubles falls just short of 3 and would
  // otherwise floor to 2, delaying the step callback.
  long completed = static_cast<long>(std::floor(elapsed / duration + 1e-9));
  if (loops > 0) completed = std::min<long>(completed, loops);
  return std::max<long>(completed, 0);
}

// The linear fraction of one cycle at a time, mirrored on the way back of a yoyo.
float CycleFraction(const TweenSlot& slot, double elapsed) {
  // A zero-length tween is at its end value at once, and this return also avoids dividing by zero.
  if (slot.duration <= 0.f) return 1.f;
  const long cycle = CycleOf(elapsed, slot.duration, slot.loops);
  // For a duration of 2 and time 2.5, the cycle is 1, the local time 0.5 and the fraction 0.25,
  // which a yoyo mirrors to 0.75. A two-loop yoyo at time 4 has fraction 1, mirrored to 0, so it
  // ends where it began.
  const double local = std::clamp(elapsed - static_cast<double>(cycle) * slot.duration, 0.0,
                                  static_cast<double>(slot.duration));
  float fraction = static_cast<float>(local / slot.duration);
  if (slot.loopType == LoopType::Yoyo && cycle % 2 == 1) fraction = 1.f - fraction;
  return fraction;
}

// An element of a sequence plays its loops once through; endless loops are not allowed inside.
double ElementDuration(const TweenSlot& slot) {
  if (slot.kind == TweenKind::Callback) return 0.0;
  return static_cast<double>(slot.duration) * std::max(slot.loops, 1);
}

// Where an element ends in its sequence, rounded as the sequence's own duration was when it was placed,
// so an element that ends the sequence and a callback appended after it share one exact time.
double ElementEnd(const TweenSlot& slot) {
  return static_cast<float>(slot.sequenceStart + ElementDuration(slot));
}

glm::vec3 Xyz(const glm::vec4& value) { return {value.x, value.y, value.z}; }

// Picks the root tweens whose write UpdateRoot lets Advance defer. World channels and custom
// setters are excluded, so they are applied during the update itself.
bool WritesLocalTransform(const TweenSlot& slot) {
  return slot.kind == TweenKind::Value && (slot.channel == TweenChannel::LocalPosition ||
                                           slot.channel == TweenChannel::LocalRotation ||
                                           slot.channel == TweenChannel::LocalScale);
}

}  // namespace

// Whether the runtime still exists: a marker object in its persistent scene is destroyed when it ends.
struct TweenManager::RuntimeLink {
  // Null once the marker is destroyed, which makes Current and HasCurrent pass over the manager
  // and keeps the destructor from touching a runtime that has ended.
  Runtime* runtime = nullptr;
  // Stays null when the manager is made for a runtime that is not the current one.
  GameObject* marker = nullptr;
};

// Scopes nest, and only the outermost one recycles. Code holding a TweenSlot reference across a
// callback depends on this: a slot killed meanwhile keeps its contents until the last scope ends.
TweenManager::BusyScope::~BusyScope() {
  if (--manager._busy == 0) manager.FlushRecycling();
}

TweenManager::TweenManager(Runtime& runtime, int order)
    : _runtime(std::make_shared<RuntimeLink>()), _id(NextManagerId()), _self(std::make_shared<TweenManager*>(this)) {
  LiveManagers().push_back(this);
  runtime.AddSystem(this, order);
  _runtime->runtime = &runtime;
  if (Runtime::HasCurrent() && &Runtime::Current() == &runtime) {
    GameObject& marker = GameObject::Create("[TweenManager]");
    marker.DontDestroyOnLoad();
    _runtime->marker = &marker;
    // The lambda holds a weak pointer because the marker can outlive the manager. Resetting the
    // whole link clears the runtime and the marker pointer together, so neither is used after the
    // runtime's end.
    marker.AddDisposable(Disposable([weak = std::weak_ptr<RuntimeLink>(_runtime)] {
      if (auto link = weak.lock()) *link = RuntimeLink{};
    }));
  }
}

TweenManager::~TweenManager() {
  // Transforms outlive us here and then: nothing may stay owed to a manager that is gone.
  for (auto& slot : _slots) {
    // The transform may still hold this manager as its pending driver, so the owed value is
    // written while the slots exist.
    if (slot->deferred) slot->transform->Settle();
  }
  *_self = nullptr;
  // The runtime pointer is copied first because destroying the marker runs its disposable, which
  // clears the shared link.
  if (Runtime* runtime = _runtime->runtime) {
    runtime->RemoveSystem(this);
    if (_runtime->marker != nullptr) GameObject::DestroyImmediate(*_runtime->marker);
  }
  // From here FromId no longer finds this manager by its id.
  std::erase(LiveManagers(), this);
  // No user code runs from here: the game is being torn down.
  for (auto& slot : _slots) {
    if (slot->state == SlotState::Free) continue;
    slot->onKill = nullptr;
  }
}

// Searches from the newest manager back and takes the first whose runtime still exists; throws
// std::logic_error if there is none.
TweenManager& TweenManager::Current() {
  for (auto it = LiveManagers().rbegin(); it != LiveManagers().rend(); ++it) {
    if ((*it)->_runtime->runtime != nullptr) return **it;
  }
  throw std::logic_error("No TweenManager: make one for the runtime before tweening");
}

bool TweenManager::HasCurrent() {
  for (TweenManager* manager : LiveManagers()) {
    if (manager->_runtime->runtime != nullptr) return true;
  }
  return false;
}

TweenManager* TweenManager::FromId(std::uint32_t id) {
  if (id == 0) return nullptr;
  for (TweenManager* manager : LiveManagers()) {
    if (manager->_id == id) return manager;
  }
  return nullptr;
}

// Returns null for an index out of range, a reused slot or a slot that is dying. A handle to
// generation 1 of a slot, for example, stops resolving when recycling raises the slot to
// generation 2, even though the index is valid again.
TweenSlot* TweenManager::Resolve(const Tween& handle) {
  if (handle._index >= _slots.size()) return nullptr;
  TweenSlot& slot = *_slots[handle._index];
  if (slot.generation != handle._generation || slot.state != SlotState::Alive) return nullptr;
  return &slot;
}

const TweenSlot* TweenManager::Resolve(const Tween& handle) const {
  return const_cast<TweenManager*>(this)->Resolve(handle);
}

Tween TweenManager::HandleOf(std::uint32_t index) const { return Tween(_id, index, _slots[index]->generation); }

// The check to repeat after user code has run. A tween placed in a sequence gets a parent and so
// stops being a root, although its entry stays in _roots until the next Update.
bool TweenManager::IsAliveRoot(std::uint32_t index, std::uint32_t generation) const {
  if (index >= _slots.size()) return false;
  const TweenSlot& slot = *_slots[index];
  return slot.generation == generation && slot.state == SlotState::Alive && slot.parent == NoSlot;
}

std::uint32_t TweenManager::Allocate(TweenKind kind) {
  std::uint32_t index;
  if (_free.empty()) {
    // Each slot is allocated separately, so references to slots stay valid when a callback creates
    // tweens and the vector grows.
    _slots.push_back(std::make_unique<TweenSlot>());
    // Pooled slots serve tweens and sequences alike and keep their element list's capacity: room for a
    // sequence's usual few elements now, while the pool grows anyway, so a tween that later becomes a
    // sequence in this slot allocates nothing.
    _slots.back()->children.reserve(SequenceElementsReserved);
    index = static_cast<std::uint32_t>(_slots.size() - 1);
  } else {
    // The most recently freed slot is reused first; Recycle has already reset it and given it a
    // new generation.
    index = _free.back();
    _free.pop_back();
  }
  TweenSlot& slot = *_slots[index];
  slot.state = SlotState::Alive;
  slot.kind = kind;
  // Serials grow with creation while indices are reused, so only the serial tells DeferWrite which
  // tween was made first.
  slot.serial = _nextSerial++;
  // Every new slot enters as a root, even one about to become a sequence element; gaining a parent
  // is what takes it out of the running.
  _roots.push_back(RootEntry{index, slot.generation});
  return index;
}

void TweenManager::Link(TweenSlot& slot, GameObject& object) {
  slot.link = &object;
  // One disposable per object is enough, since the handler looks through all slots for that
  // object.
  if (!_watched.insert(&object).second) return;
  // The object can outlive the manager. The shared cell holds the manager's address and is nulled
  // in the destructor, so a late destruction finds either no cell or a null pointer and does
  // nothing.
  object.AddDisposable(Disposable([weak = std::weak_ptr<TweenManager*>(_self), watched = &object] {
    if (auto self = weak.lock(); self && *self) (*self)->OnLinkedObjectDestroyed(watched);
  }));
}

void TweenManager::OnLinkedObjectDestroyed(const GameObject* object) {
  // Forgetting the address lets a later object allocated at the same place get its own disposable.
  _watched.erase(object);
  BusyScope busy(*this);
  // The size is read again on each pass because a kill callback may add slots.
  for (std::uint32_t i = 0; i < _slots.size(); ++i) {
    const TweenSlot& slot = *_slots[i];
    if (slot.state != SlotState::Alive || slot.link != object) continue;
    // A sequence cannot go on without one of its elements, so the search climbs to the outermost
    // parent and the whole tree is killed, without completion.
    std::uint32_t root = i;
    while (_slots[root]->parent != NoSlot) root = _slots[root]->parent;
    KillSlot(root, false);
  }
}

// Only the end value is stored here. The start value is read in Startup, after any delay, so the
// tween begins from wherever the transform is by then.
Tween TweenManager::CreateTransformTween(Transform& transform, TweenChannel channel, glm::vec3 end, float duration,
                                         std::uint8_t axisMask) {
  const std::uint32_t index = Allocate(TweenKind::Value);
  TweenSlot& slot = SlotAt(index);
  slot.channel = channel;
  slot.transform = &transform;
  slot.input = glm::vec4(end, 0.f);
  slot.duration = SanitizedSeconds(duration);
  // Bit 0 stands for x, bit 1 for y and bit 2 for z: 0b010 moves only y, and ApplyValue leaves the
  // other axes at their current values.
  slot.axisMask = axisMask;
  slot.target = &transform;
  Link(slot, transform.GetGameObject());
  return HandleOf(index);
}

Tween TweenManager::CreateRotationTween(Transform& transform, bool local, glm::vec3 eulerDegrees, float duration,
                                        RotateMode mode) {
  Tween tween = CreateTransformTween(transform, local ? TweenChannel::LocalRotation : TweenChannel::Rotation,
                                     eulerDegrees, duration);
  SlotAt(tween._index).rotateMode = mode;
  return tween;
}

Tween TweenManager::CreateJumpTween(Transform& transform, bool local, glm::vec3 end, float jumpPower, int jumpCount,
                                    float duration) {
  Tween tween =
      CreateTransformTween(transform, local ? TweenChannel::LocalPosition : TweenChannel::Position, end, duration);
  TweenSlot& slot = SlotAt(tween._index);
  slot.jump = true;
  slot.jumpPower = std::isfinite(jumpPower) ? jumpPower : 0.f;
  // Zero jumps turn this into a plain move, because ApplyValue adds the hop only for a positive
  // count.
  slot.jumpCount = std::max(jumpCount, 0);
  return tween;
}

Tween TweenManager::CreateCustomTween(std::function<glm::vec4()> getter,
                                      std::function<void(const glm::vec4&)> setter, glm::vec4 end, float duration) {
  const std::uint32_t index = Allocate(TweenKind::Value);
  TweenSlot& slot = SlotAt(index);
  slot.channel = TweenChannel::Custom;
  slot.getter = std::move(getter);
  slot.setter = std::move(setter);
  slot.input = end;
  slot.duration = SanitizedSeconds(duration);
  return HandleOf(index);
}

// A tween with neither getter nor setter, so nothing is read or written. UpdateRoot counts the
// delay down and Finish then runs the callback; if it is put into a sequence, the delay becomes
// part of its start time instead.
Tween TweenManager::CreateDelayedCall(float delay, std::function<void()> callback) {
  const std::uint32_t index = Allocate(TweenKind::Value);
  TweenSlot& slot = SlotAt(index);
  slot.channel = TweenChannel::Custom;
  slot.delayLeft = SanitizedSeconds(delay);
  slot.onComplete = std::move(callback);
  return HandleOf(index);
}

Sequence TweenManager::CreateSequence() {
  const std::uint32_t index = Allocate(TweenKind::Sequence);
  return Sequence(_id, index, SlotAt(index).generation);
}

void TweenManager::Update(float deltaSeconds) {
  // A bad or zero delta still updates the tweens with a step of 0, so one without a delay can
  // start and apply its first value.
  const float step = std::isfinite(deltaSeconds) && deltaSeconds > 0.f ? deltaSeconds : 0.f;
  BusyScope busy(*this);
  // The count is fixed up front, so tweens made by callbacks during this pass wait for the next
  // Update.
  const std::size_t count = _roots.size();
  for (std::size_t i = 0; i < count; ++i) {
    // Copied, not referenced, because a callback that creates a tween can reallocate _roots.
    const RootEntry entry = _roots[i];
    if (!IsAliveRoot(entry.index, entry.generation)) continue;
    UpdateRoot(entry.index, step);
  }
  // Removed only after the loop, since erasing earlier would shift the entries still to be
  // visited. Tweens that became sequence elements leave the list here too.
  std::erase_if(_roots, [this](const RootEntry& entry) { return !IsAliveRoot(entry.index, entry.generation); });
}

void TweenManager::UpdateRoot(std::uint32_t index, float deltaSeconds) {
  TweenSlot& slot = SlotAt(index);
  const std::uint32_t generation = slot.generation;
  if (slot.paused) return;
  float step = deltaSeconds;
  // Time beyond the delay is passed on: with 0.1 left and a step of 0.3, the tween starts now and
  // advances by 0.2.
  if (slot.delayLeft > 0.f) {
    if (step < slot.delayLeft) {
      slot.delayLeft -= step;
      return;
    }
    step -= slot.delayLeft;
    slot.delayLeft = 0.f;
  }
  // A failed getter leaves no usable start value, so the tween is killed; its onComplete does not
  // run, but its onKill does.
  if (!slot.started && !Startup(slot)) {
    KillSlot(index, false);
    return;
  }
  // The getter is user code and may have killed this tween.
  if (!IsAliveRoot(index, generation)) return;
  const double total = TotalDuration(slot);
  double elapsed = slot.elapsed + step;
  bool finished = false;
  // A negative total means endless and never finishes here. Otherwise the time is capped, so a
  // total of 1 reached at 1.05 lands exactly on the end value.
  if (total >= 0.0 && elapsed >= total) {
    elapsed = total;
    finished = true;
  }
  if (!Advance(index, elapsed, index, generation, WritesLocalTransform(slot))) return;
  if (slot.onUpdate) InvokeMember(index, &TweenSlot::onUpdate, "tween update callback");
  if (!IsAliveRoot(index, generation)) return;
  if (finished) Finish(index);
}

// Returns -1 for endless loops, so callers must test the sign before using the result as a time.
double TweenManager::TotalDuration(const TweenSlot& slot) const {
  if (slot.kind == TweenKind::Callback) return 0.0;
  if (slot.loops < 0) return -1.0;
  return static_cast<double>(slot.duration) * slot.loops;
}

bool TweenManager::Startup(TweenSlot& slot) {
  slot.started = true;
  if (slot.kind != TweenKind::Value) return true;
  switch (slot.channel) {
    case TweenChannel::Position:
      slot.from = glm::vec4(slot.transform->Position(), 0.f);
      break;
    case TweenChannel::LocalPosition:
      slot.from = glm::vec4(slot.transform->LocalPosition(), 0.f);
      break;
    case TweenChannel::LocalScale:
      slot.from = glm::vec4(slot.transform->LocalScale(), 0.f);
      break;
    case TweenChannel::Rotation:
      // Both forms are kept because ApplyValue slerps between quaternions in Fast mode and mixes
      // Euler angles in the others.
      slot.fromRotation = slot.transform->Rotation();
      slot.from = glm::vec4(slot.transform->EulerAngles(), 0.f);
      break;
    case TweenChannel::LocalRotation:
      slot.fromRotation = slot.transform->LocalRotation();
      slot.from = glm::vec4(slot.transform->LocalEulerAngles(), 0.f);
      break;
    case TweenChannel::Custom:
      if (slot.getter) {
        const bool ok = InvokeGuarded("tween getter", [&slot] { slot.from = slot.getter(); });
        if (!ok) return false;
      }
      break;
  }
  // A relative tween adds its input to the sampled start: from x = 3 with an input of 2 it ends at
  // 5. For rotations the sum is taken in Euler degrees before conversion.
  slot.to = slot.relative ? slot.from + slot.input : slot.input;
  if (slot.channel == TweenChannel::Rotation || slot.channel == TweenChannel::LocalRotation) {
    slot.toRotation = QuatFromEulerDegrees(Xyz(slot.to));
  }
  return true;
}

// Returns false only when a custom setter fails; Advance answers that by killing the root.
bool TweenManager::ApplyValue(TweenSlot& slot, float fraction) {
  // Easing takes the already mirrored fraction, so the way back of a yoyo retraces the same curve.
  const float eased = EvaluateEase(slot.ease, fraction);
  switch (slot.channel) {
    case TweenChannel::Position:
    case TweenChannel::LocalPosition:
    case TweenChannel::LocalScale: {
      glm::vec3 value = glm::mix(Xyz(slot.from), Xyz(slot.to), eased);
      if (slot.jump && slot.jumpCount > 0) {
        // Each hop is a parabola over the linear time, so the hops are even whatever the ease.
        const float phase = fraction * static_cast<float>(slot.jumpCount);
        const float hop = phase - std::floor(phase);
        // The factor 4 makes the peak equal jumpPower, as 4 * 0.5 * 0.5 is 1. With two jumps,
        // fraction 0.25 is the top of the first hop and 0.5 is back on the straight path.
        value.y += slot.jumpPower * 4.f * hop * (1.f - hop);
      }
      Transform& transform = *slot.transform;
      const bool world = slot.channel == TweenChannel::Position;
      if (slot.axisMask != 0b111) {
        // Read at the moment of writing, so an axis left out of the mask keeps whatever other code
        // or another tween gave it.
        const glm::vec3 current = world                                           ? transform.Position()
                                  : slot.channel == TweenChannel::LocalPosition ? transform.LocalPosition()
                                                                                : transform.LocalScale();
        for (int axis = 0; axis < 3; ++axis) {
          if ((slot.axisMask & (1u << axis)) == 0) value[axis] = current[axis];
        }
      }
      if (world) {
        transform.SetPosition(value);
      } else if (slot.channel == TweenChannel::LocalPosition) {
        transform.SetLocalPosition(value);
      } else {
        transform.SetLocalScale(value);
      }
      return true;
    }
    case TweenChannel::Rotation:
    case TweenChannel::LocalRotation: {
      // Slerp takes the short way round, while mixing Euler angles keeps full turns: from 0 to 720
      // degrees spins twice instead of standing still.
      const glm::quat rotation = slot.rotateMode == RotateMode::Fast
                                     ? glm::slerp(slot.fromRotation, slot.toRotation, eased)
                                     : QuatFromEulerDegrees(glm::mix(Xyz(slot.from), Xyz(slot.to), eased));
      if (slot.channel == TweenChannel::Rotation) {
        slot.transform->SetRotation(rotation);
      } else {
        slot.transform->SetLocalRotation(rotation);
      }
      return true;
    }
    case TweenChannel::Custom:
      if (!slot.setter) return true;
      return InvokeGuarded("tween setter", [&slot, eased] { slot.setter(glm::mix(slot.from, slot.to, eased)); });
  }
  return true;
}

// Moves one slot to an absolute time and returns false once the root is no longer alive, upon
// which callers must stop. The root's index and generation are passed down because a callback deep
// in a nested sequence can end the whole tree.
bool TweenManager::Advance(std::uint32_t index, double elapsed, std::uint32_t rootIndex,
                           std::uint32_t rootGeneration, bool mayDefer) {
  TweenSlot& slot = SlotAt(index);
  const double previous = slot.elapsed;
  slot.elapsed = elapsed;
  if (slot.kind == TweenKind::Callback) return true;
  if (slot.kind == TweenKind::Sequence) {
    if (!AdvanceSequence(index, previous, elapsed, rootIndex, rootGeneration)) return false;
  } else if (mayDefer) {
    // Only the elapsed time is recorded now; Settle works the value out from it later, so several
    // updates before a settle cost a single write.
    DeferWrite(index);
  } else if (!ApplyValue(slot, CycleFraction(slot, elapsed))) {
    // A setter failing inside a sequence ends the whole sequence, not just the element.
    KillSlot(rootIndex, false);
    return false;
  }
  if (slot.onStepComplete) {
    // One call per cycle end crossed: with a duration of 1, going from 0.5 to 2.5 gives 2 - 0 = 2
    // calls.
    const long steps = std::min(CompletedCycles(elapsed, slot.duration, slot.loops) -
                                    CompletedCycles(previous, slot.duration, slot.loops),
                                MaxCyclesPerAdvance);
    for (long i = 0; i < steps; ++i) {
      InvokeMember(index, &TweenSlot::onStepComplete, "tween step callback");
      if (!IsAliveRoot(rootIndex, rootGeneration)) return false;
    }
  }
  return true;
}

void TweenManager::DeferWrite(std::uint32_t index) {
  TweenSlot& slot = SlotAt(index);
  Transform& transform = *slot.transform;
  // One driver at a time: what another manager owes is written first.
  if (transform.PendingDriver() != nullptr && transform.PendingDriver() != this) transform.Settle();
  // The transform keeps the index of the first owing slot as its token, and the rest of the list
  // runs through nextDeferred.
  std::uint32_t first = transform.PendingDriver() == this ? transform.PendingToken() : NoSlot;
  // A slot already in the list is not inserted again, as its newer elapsed time is picked up when
  // the list is settled.
  if (!slot.deferred) {
    // In made-in order, the order in which writing every frame would have left its values.
    std::uint32_t* link = &first;
    while (*link != NoSlot && SlotAt(*link).serial < slot.serial) link = &SlotAt(*link).nextDeferred;
    // The pointer refers to whichever link leads to the insertion point, the head included, so no
    // case needs special handling. A slot with serial 5 goes between those with 3 and 7.
    slot.nextDeferred = *link;
    *link = index;
    slot.deferred = true;
  }
  transform.DeferWrites(*this, first);
}

void TweenManager::Settle(Transform& /*transform*/, std::uint32_t firstOwing) {
  for (std::uint32_t index = firstOwing; index != NoSlot;) {
    TweenSlot& slot = SlotAt(index);
    // The next index is read and the slot unlinked before its value is applied, which leaves the
    // slot ready to be deferred again.
    index = slot.nextDeferred;
    slot.nextDeferred = NoSlot;
    slot.deferred = false;
    // The value the tween's last update stopped at; a local channel's setter cannot throw.
    ApplyValue(slot, CycleFraction(slot, slot.elapsed));
  }
}

bool TweenManager::AdvanceSequence(std::uint32_t index, double previous, double elapsed, std::uint32_t rootIndex,
                                   std::uint32_t rootGeneration) {
  TweenSlot& sequence = SlotAt(index);
  const double duration = sequence.duration;
  // With no length there are no cycles to divide into, so everything placed at 0 plays once, at
  // position 0.
  if (duration <= 0.0) return PlayForward(index, 0.0, rootIndex, rootGeneration);
  const bool yoyo = sequence.loopType == LoopType::Yoyo;
  // A previous time exactly on a cycle's end still belongs to that cycle. With a duration of 2,
  // going from 2 to 2.5 visits cycle 0 from 2 to 2, where finished elements are skipped, then
  // rewinds and plays cycle 1 from 0 to 0.5.
  const long first = CycleOf(previous, duration, sequence.loops);
  const long last = std::min(CycleOf(elapsed, duration, sequence.loops), first + MaxCyclesPerAdvance);
  for (long cycle = first; cycle <= last; ++cycle) {
    const bool backward = yoyo && cycle % 2 == 1;
    // A forward cycle after a way back finds everything at its start already; a restart puts it there.
    if (cycle > first && !backward) Rewind(index, !yoyo);
    const double cycleStart = static_cast<double>(cycle) * duration;
    const double from = cycle == first ? std::clamp(previous - cycleStart, 0.0, duration) : 0.0;
    const double to = cycle == last ? std::clamp(elapsed - cycleStart, 0.0, duration) : duration;
    if (backward) {
      // Time on the way back is mirrored: with a duration of 2, an elapsed time of 2.5 is 0.5 into
      // the second cycle and shows position 1.5.
      PlayBackward(index, duration - to);
    } else if (!PlayForwardThrough(index, from, to, rootIndex, rootGeneration)) {
      return false;
    }
  }
  return true;
}

bool TweenManager::PlayForwardThrough(std::uint32_t sequenceIndex, double from, double to, std::uint32_t rootIndex,
                                      std::uint32_t rootGeneration) {
  // A long frame stops at every element's start and end on the way, so callbacks and completions
  // happen in timeline order rather than in the order the elements were placed.
  double cursor = from;
  // Each pass finds the nearest element start or end strictly after the cursor, so the loop always
  // moves on. Elements at 0 to 0.3 and 0.5 to 0.8 make a frame from 0 to 1 stop at 0.3, 0.5, 0.8
  // and 1.
  for (;;) {
    double next = to;
    for (std::uint32_t childIndex : SlotAt(sequenceIndex).children) {
      const TweenSlot& child = SlotAt(childIndex);
      const double start = child.sequenceStart;
      const double end = ElementEnd(child);
      if (start > cursor && start < next) next = start;
      if (end > cursor && end < next) next = end;
    }
    if (!PlayForward(sequenceIndex, next, rootIndex, rootGeneration)) return false;
    if (next >= to) return true;
    cursor = next;
  }
}

bool TweenManager::PlayForward(std::uint32_t sequenceIndex, double position, std::uint32_t rootIndex,
                               std::uint32_t rootGeneration) {
  // Elements cannot be added once a sequence plays, so the list stays put while callbacks run.
  const std::vector<std::uint32_t>& children = SlotAt(sequenceIndex).children;
  for (std::size_t i = 0; i < children.size(); ++i) {
    const std::uint32_t childIndex = children[i];
    TweenSlot& child = SlotAt(childIndex);
    // Elements are sorted by start time, so none after this one has begun either.
    if (position < child.sequenceStart) break;
    if (child.completedInCycle) continue;
    if (child.kind == TweenKind::Callback) {
      // Set before the call, so the callback runs once per forward cycle; Rewind clears the flag.
      child.completedInCycle = true;
      InvokeMember(childIndex, &TweenSlot::onComplete, "sequence callback");
      if (!IsAliveRoot(rootIndex, rootGeneration)) return false;
      continue;
    }
    // An element samples its start values when first reached. A second move of the same transform
    // therefore starts where the first one ended, and later cycles reuse those samples.
    if (!child.started) {
      if (!Startup(child)) {
        KillSlot(rootIndex, false);
        return false;
      }
      if (!IsAliveRoot(rootIndex, rootGeneration)) return false;
    }
    const double total = ElementDuration(child);
    const bool reachedEnd = position >= ElementEnd(child);
    // At the end the exact total is used, because subtracting the start from a rounded position
    // could leave the element just short of its last value.
    const double local = reachedEnd ? total : std::min(position - child.sequenceStart, total);
    if (!Advance(childIndex, local, rootIndex, rootGeneration)) return false;
    if (child.onUpdate) {
      InvokeMember(childIndex, &TweenSlot::onUpdate, "tween update callback");
      if (!IsAliveRoot(rootIndex, rootGeneration)) return false;
    }
    if (reachedEnd) {
      child.completedInCycle = true;
      if (child.onComplete) {
        InvokeMember(childIndex, &TweenSlot::onComplete, "tween completion callback");
        if (!IsAliveRoot(rootIndex, rootGeneration)) return false;
      }
    }
  }
  return true;
}

// Sets the elements to their state at a position without running their step, update or completion
// callbacks.
void TweenManager::PlayBackward(std::uint32_t sequenceIndex, double position) {
  const std::vector<std::uint32_t>& children = SlotAt(sequenceIndex).children;
  // Elements not yet begun at this point go back to their start, latest first; then the begun ones take
  // their state in timeline order, so on a shared target the latest begun element has the last word.
  for (std::size_t i = children.size(); i-- > 0;) {
    TweenSlot& child = SlotAt(children[i]);
    // An element that was not started has no sampled start value to return to, and callback
    // elements do not fire on the way back.
    if (!child.started || child.kind == TweenKind::Callback || child.sequenceStart <= position) continue;
    child.elapsed = 0.0;
    if (child.kind == TweenKind::Sequence) {
      PlayBackward(children[i], 0.0);
    } else {
      ApplyValue(child, CycleFraction(child, 0.0));
    }
  }
  for (std::uint32_t childIndex : children) {
    TweenSlot& child = SlotAt(childIndex);
    if (!child.started || child.kind == TweenKind::Callback || child.sequenceStart > position) continue;
    // The clamp holds elements that ended before this position at their end: one starting at 1 and
    // lasting 0.5 has a local time of 0.5 at position 2.
    const double local = std::clamp(position - child.sequenceStart, 0.0, ElementDuration(child));
    child.elapsed = local;
    if (child.kind == TweenKind::Sequence) {
      PlayBackward(childIndex, child.duration > 0.f ? std::min(local, static_cast<double>(child.duration)) : 0.0);
    } else {
      ApplyValue(child, CycleFraction(child, local));
    }
  }
}

// Readies the elements for another forward cycle. Their started flag and sampled start values are
// kept, so a restart returns to the values of the first run.
void TweenManager::Rewind(std::uint32_t sequenceIndex, bool applyStartValues) {
  const std::vector<std::uint32_t>& children = SlotAt(sequenceIndex).children;
  // Last first, so the earliest element's start value is what stays on a shared target.
  for (std::size_t i = children.size(); i-- > 0;) {
    TweenSlot& child = SlotAt(children[i]);
    child.completedInCycle = false;
    // Advance counts step completions from the previous elapsed time, so a stale one would swallow
    // the next cycle's step callbacks.
    child.elapsed = 0.0;
    if (child.kind == TweenKind::Sequence) {
      Rewind(children[i], applyStartValues);
    } else if (applyStartValues && child.started && child.kind == TweenKind::Value) {
      ApplyValue(child, CycleFraction(child, 0.0));
    }
  }
}

void TweenManager::Finish(std::uint32_t index) {
  // The completion callback may kill this tween, and its slot may even be reused, so the
  // generation is noted before the call.
  const std::uint32_t generation = SlotAt(index).generation;
  if (SlotAt(index).onComplete) InvokeMember(index, &TweenSlot::onComplete, "tween completion callback");
  // Killed with complete set to false because onComplete has just run and must not run twice.
  if (IsAliveRoot(index, generation)) KillSlot(index, false);
}

// Ends a tween and queues its slot for recycling. With complete set it first jumps to the end and
// runs onComplete; if a callback on the way kills the tween, that inner kill has done the rest and
// this one returns.
void TweenManager::KillSlot(std::uint32_t index, bool complete) {
  TweenSlot& slot = SlotAt(index);
  if (slot.state != SlotState::Alive) return;
  BusyScope busy(*this);
  const std::uint32_t generation = slot.generation;
  if (complete) {
    slot.delayLeft = 0.f;
    slot.paused = false;
    if (!slot.started && !Startup(slot)) {
      // Without start values there is no end to jump to, so it falls back to a plain kill.
      KillSlot(index, false);
      return;
    }
    double end = TotalDuration(slot);
    if (end < 0.0) {
      // An endless tween has no last cycle, so it stops at the end of the one under way: with a
      // duration of 2 and 5 elapsed, two cycles are complete and the end is 3 * 2 = 6.
      end = static_cast<double>(CompletedCycles(slot.elapsed, slot.duration, 1000000) + 1) * slot.duration;
    }
    if (!Advance(index, end, index, generation)) return;
    if (!IsAliveRoot(index, generation)) return;
    if (slot.onComplete) InvokeMember(index, &TweenSlot::onComplete, "tween completion callback");
    if (!IsAliveRoot(index, generation) || slot.state != SlotState::Alive) return;
  }
  // What it owes its transform stays there, as a write made at its last update would.
  if (slot.deferred) slot.transform->Settle();
  // Marked first, so the kill callback sees the tween as ended and a second kill does nothing.
  MarkDying(index);
  if (slot.onKill) {
    // Moved out of the slot, so the function being run is owned by this call and not by the slot.
    std::function<void()> onKill = std::move(slot.onKill);
    slot.onKill = nullptr;
    Invoke(onKill, "tween kill callback");
  }
  // The slot is only queued, because callers further up may still hold a reference to it.
  _pendingRecycle.push_back(index);
}

// Marks nested elements as well, so handles to them stop resolving together with the sequence.
void TweenManager::MarkDying(std::uint32_t index) {
  TweenSlot& slot = SlotAt(index);
  slot.state = SlotState::Dying;
  for (std::uint32_t child : slot.children) MarkDying(child);
}

void TweenManager::Recycle(std::uint32_t index) {
  TweenSlot& slot = SlotAt(index);
  // An index freed twice would be handed out to two tweens at once.
  if (slot.state == SlotState::Free) return;
  if (slot.deferred) slot.transform->Settle();
  for (std::uint32_t child : slot.children) Recycle(child);
  // Clearing keeps the vector's capacity, so the list is taken out before the slot is reset and
  // given back afterwards.
  std::vector<std::uint32_t> children = std::move(slot.children);
  children.clear();
  std::uint32_t generation = slot.generation + 1;
  // Skipping 0 on wraparound means no recycled slot has generation 0.
  if (generation == 0) generation = 1;
  // Callbacks are released here; the slot keeps its element list's capacity for its next use.
  slot = TweenSlot{};
  slot.generation = generation;
  slot.children = std::move(children);
  _free.push_back(index);
}

void TweenManager::FlushRecycling() {
  // Holding the count above zero keeps a BusyScope that closes during recycling from starting a
  // second flush; slots queued meanwhile are picked up by the loop.
  ++_busy;
  while (!_pendingRecycle.empty()) {
    const std::uint32_t index = _pendingRecycle.back();
    _pendingRecycle.pop_back();
    Recycle(index);
  }
  --_busy;
}

// An empty callback counts as success. The scope keeps slots killed by the callback from being
// recycled before it returns.
bool TweenManager::Invoke(const std::function<void()>& callback, const char* where) {
  if (!callback) return true;
  BusyScope busy(*this);
  return InvokeGuarded(where, callback);
}

// Runs a callback from outside its slot, so one that replaces itself or kills its tween does not
// destroy the function being executed.
void TweenManager::InvokeMember(std::uint32_t index, std::function<void()> TweenSlot::*member, const char* where) {
  TweenSlot& slot = SlotAt(index);
  const std::uint32_t generation = slot.generation;
  std::function<void()> callback = std::move(slot.*member);
  // A moved-from std::function is left in an unspecified state, so it is emptied explicitly; the
  // test below relies on that to notice a replacement.
  slot.*member = nullptr;
  Invoke(callback, where);
  // Put back for the next cycle unless the callback replaced it or the slot moved on.
  TweenSlot& after = SlotAt(index);
  // If Invoke held the outermost scope, a kill in the callback has already recycled the slot, and
  // the changed generation keeps the old callback out of its next use.
  if (after.generation == generation && after.state != SlotState::Free && !(after.*member)) {
    after.*member = std::move(callback);
  }
}

// Matches only roots, so a sequence counts as one and its elements are not found by their own
// targets. Tweens created by callbacks during the pass lie beyond the fixed count and are spared.
int TweenManager::Kill(const void* target, bool complete) {
  if (target == nullptr) return 0;
  BusyScope busy(*this);
  int killed = 0;
  const std::size_t count = _roots.size();
  for (std::size_t i = 0; i < count; ++i) {
    const RootEntry entry = _roots[i];
    if (!IsAliveRoot(entry.index, entry.generation) || SlotAt(entry.index).target != target) continue;
    KillSlot(entry.index, complete);
    ++killed;
  }
  return killed;
}

void TweenManager::KillAll(bool complete) {
  BusyScope busy(*this);
  const std::size_t count = _roots.size();
  for (std::size_t i = 0; i < count; ++i) {
    const RootEntry entry = _roots[i];
    if (IsAliveRoot(entry.index, entry.generation)) KillSlot(entry.index, complete);
  }
}

// Paused and still delayed tweens count too, but elements inside a sequence do not.
bool TweenManager::IsTweening(const void* target) const {
  if (target == nullptr) return false;
  for (const RootEntry& entry : _roots) {
    if (IsAliveRoot(entry.index, entry.generation) && _slots[entry.index]->target == target) return true;
  }
  return false;
}

int TweenManager::ActiveCount() const {
  int count = 0;
  // Dead entries stay in the list until the next Update, so its size alone would count too many.
  for (const RootEntry& entry : _roots) count += IsAliveRoot(entry.index, entry.generation) ? 1 : 0;
  return count;
}

TweenSlot* TweenManager::EditableSequence(const Sequence& sequence) {
  TweenSlot* slot = Resolve(sequence);
  if (slot == nullptr || slot->kind != TweenKind::Sequence) return nullptr;
  // PlayForward walks the element list while callbacks run, and a parent's length was computed
  // from this sequence's length, so neither may change later. Refusing nested sequences also keeps
  // two sequences from containing each other.
  if (slot->started || slot->parent != NoSlot) {
    Log::Warning("A sequence can only be built before it starts and before it is nested; the element is dropped");
    return nullptr;
  }
  return slot;
}

void TweenManager::InsertIntoSequence(const Sequence& sequence, float position, const Tween& tween,
                                      bool setJoinPoint) {
  TweenSlot* owner = EditableSequence(sequence);
  if (owner == nullptr) return;
  TweenSlot* element = Resolve(tween);
  if (element == nullptr || element == owner) return;
  if (element->parent != NoSlot || element->started || element->elapsed > 0.0) {
    Log::Warning("A tween that already plays or sits in a sequence cannot be added to another one");
    return;
  }
  // An endless element would have no end from which to work out the sequence's duration.
  if (element->loops < 0) {
    Log::Warning("Endless loops are not allowed inside a sequence; the element plays once");
    element->loops = 1;
  }
  const float at = SanitizedSeconds(position);
  element->parent = sequence._index;
  // A delay becomes part of the placement: inserted at 1 with a delay of 0.5, the element starts
  // at 1.5. It is then zeroed so that it does not count twice.
  element->sequenceStart = at + element->delayLeft;
  element->delayLeft = 0.f;
  // Keeps the list sorted by start time, as PlayForward's early break requires. upper_bound puts
  // an element after those with an equal start, so ties play in insertion order.
  const auto place = std::upper_bound(owner->children.begin(), owner->children.end(), element->sequenceStart,
                                      [this](float start, std::uint32_t other) {
                                        return start < SlotAt(other).sequenceStart;
                                      });
  owner->children.insert(place, tween._index);
  owner->duration = std::max(owner->duration, static_cast<float>(ElementEnd(*element)));
  // The join point is the requested position without the element's delay.
  if (setJoinPoint) owner->lastInsertPosition = at;
}

void TweenManager::InsertCallback(const Sequence& sequence, float position, std::function<void()> callback) {
  // Tested before allocating, so a refused callback does not take a slot.
  if (EditableSequence(sequence) == nullptr) return;
  const std::uint32_t index = Allocate(TweenKind::Callback);
  TweenSlot& element = SlotAt(index);
  // PlayForward runs a callback element through its onComplete member.
  element.onComplete = std::move(callback);
  TweenSlot& owner = SlotAt(sequence._index);
  const float at = SanitizedSeconds(position);
  element.parent = sequence._index;
  element.sequenceStart = at;
  const auto place = std::upper_bound(owner.children.begin(), owner.children.end(), at,
                                      [this](float start, std::uint32_t other) {
                                        return start < SlotAt(other).sequenceStart;
                                      });
  owner.children.insert(place, index);
  // A callback past the last tween lengthens the sequence: at 3, after tweens ending at 2, it
  // makes the sequence last 3, so the playhead reaches it.
  owner.duration = std::max(owner.duration, at);
  owner.lastInsertPosition = at;
}

}  // namespace engine
