/*
 * Handle calls turn the stored manager id into a live manager, then the index and generation into
 * a slot, and read or write that slot in place. Either lookup can fail, because the manager is
 * gone or the tween has ended, and the call then changes nothing or returns false or zero. Since
 * no tween state is kept in the handle, copies of it act on the same tween.
 */
#include "engine/tween/tween.h"

#include <algorithm>
#include <cmath>

#include "engine/core/log.h"
#include "engine/tween/tween_manager.h"

namespace engine {

using detail::NoSlot;
using detail::TweenSlot;

bool Tween::IsActive() const {
  TweenManager* manager = TweenManager::FromId(_managerId);
  return manager != nullptr && manager->Resolve(*this) != nullptr;
}

bool Tween::IsPlaying() const {
  TweenManager* manager = TweenManager::FromId(_managerId);
  const TweenSlot* slot = manager != nullptr ? manager->Resolve(*this) : nullptr;
  return slot != nullptr && !slot->paused && slot->delayLeft <= 0.f;
}

Tween& Tween::SetEase(Ease ease) {
  if (TweenManager* manager = TweenManager::FromId(_managerId)) {
    if (TweenSlot* slot = manager->Resolve(*this)) slot->ease = ease;
  }
  return *this;
}

Tween& Tween::SetDelay(float seconds) {
  if (TweenManager* manager = TweenManager::FromId(_managerId)) {
    // Insertion into a sequence has already moved the delay into the element's start position, and
    // sequence playback does not read delayLeft, so a delay set afterwards is ignored.
    if (TweenSlot* slot = manager->Resolve(*this); slot != nullptr && slot->parent == NoSlot) {
      // Negative values, NaN and infinity all become no delay; an infinite one would never run
      // out.
      slot->delayLeft = std::isfinite(seconds) ? std::max(seconds, 0.f) : 0.f;
    }
  }
  return *this;
}

Tween& Tween::SetLoops(int loops, LoopType loopType) {
  if (TweenManager* manager = TweenManager::FromId(_managerId)) {
    if (TweenSlot* slot = manager->Resolve(*this)) {
      if (loops < 0 && slot->parent != NoSlot) {
        Log::Warning("Endless loops are not allowed inside a sequence; the element plays once");
        loops = 1;
      }
      // Stores -5 as InfiniteLoops and 0 as 1, while 3 stays 3.
      slot->loops = loops < 0 ? InfiniteLoops : std::max(loops, 1);
      slot->loopType = loopType;
    }
  }
  return *this;
}

Tween& Tween::SetRelative(bool relative) {
  if (TweenManager* manager = TweenManager::FromId(_managerId)) {
    // Startup reads this once to work out the end value, so a change after the tween has started
    // has no effect.
    if (TweenSlot* slot = manager->Resolve(*this)) slot->relative = relative;
  }
  return *this;
}

Tween& Tween::SetTarget(const void* target) {
  if (TweenManager* manager = TweenManager::FromId(_managerId)) {
    if (TweenSlot* slot = manager->Resolve(*this)) slot->target = target;
  }
  return *this;
}

Tween& Tween::SetLink(GameObject& object) {
  if (TweenManager* manager = TweenManager::FromId(_managerId)) {
    // Goes through the manager because the object must also be given a disposable that reports its
    // destruction.
    if (TweenSlot* slot = manager->Resolve(*this)) manager->Link(*slot, object);
  }
  return *this;
}

Tween& Tween::OnComplete(std::function<void()> callback) {
  if (TweenManager* manager = TweenManager::FromId(_managerId)) {
    if (TweenSlot* slot = manager->Resolve(*this)) slot->onComplete = std::move(callback);
  }
  return *this;
}

Tween& Tween::OnUpdate(std::function<void()> callback) {
  if (TweenManager* manager = TweenManager::FromId(_managerId)) {
    if (TweenSlot* slot = manager->Resolve(*this)) slot->onUpdate = std::move(callback);
  }
  return *this;
}

Tween& Tween::OnStepComplete(std::function<void()> callback) {
  if (TweenManager* manager = TweenManager::FromId(_managerId)) {
    if (TweenSlot* slot = manager->Resolve(*this)) slot->onStepComplete = std::move(callback);
  }
  return *this;
}

Tween& Tween::OnKill(std::function<void()> callback) {
  if (TweenManager* manager = TweenManager::FromId(_managerId)) {
    if (TweenSlot* slot = manager->Resolve(*this)) slot->onKill = std::move(callback);
  }
  return *this;
}

void Tween::Pause() {
  if (TweenManager* manager = TweenManager::FromId(_managerId)) {
    // UpdateRoot tests this before it counts the delay down, so pausing a tween also freezes its
    // delay.
    if (TweenSlot* slot = manager->Resolve(*this)) slot->paused = true;
  }
}

void Tween::Play() {
  if (TweenManager* manager = TweenManager::FromId(_managerId)) {
    if (TweenSlot* slot = manager->Resolve(*this)) slot->paused = false;
  }
}

void Tween::Complete() { Kill(true); }

void Tween::Kill(bool complete) {
  TweenManager* manager = TweenManager::FromId(_managerId);
  if (manager == nullptr) return;
  TweenSlot* slot = manager->Resolve(*this);
  if (slot == nullptr) return;
  // The sequence lists this slot by index; recycling the element alone would leave that entry
  // pointing at a slot which may later serve another tween.
  if (slot->parent != NoSlot) {
    Log::Warning("A tween inside a sequence cannot be ended on its own; end the sequence");
    return;
  }
  manager->KillSlot(_index, complete);
}

float Tween::Duration(bool includeLoops) const {
  TweenManager* manager = TweenManager::FromId(_managerId);
  const TweenSlot* slot = manager != nullptr ? manager->Resolve(*this) : nullptr;
  if (slot == nullptr) return 0.f;
  // A 0.5 s cycle with 3 loops gives 1.5 with includeLoops and 0.5 without.
  return includeLoops ? static_cast<float>(manager->TotalDuration(*slot)) : slot->duration;
}

float Tween::Elapsed() const {
  TweenManager* manager = TweenManager::FromId(_managerId);
  const TweenSlot* slot = manager != nullptr ? manager->Resolve(*this) : nullptr;
  return slot != nullptr ? static_cast<float>(slot->elapsed) : 0.f;
}

}  // namespace engine
