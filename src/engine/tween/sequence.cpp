/*
 * Builds a timeline by choosing a position for each element and passing it to the TweenManager, or
 * by editing the slot directly for intervals. The Sequence is only a handle: each call finds its
 * manager by id, and does nothing if that or a slot lookup here yields null. Two slot fields steer
 * placement: duration is where appended elements go, lastInsertPosition where joined ones go.
 */
#include "engine/tween/sequence.h"

#include "engine/tween/tween_manager.h"

namespace engine {

Sequence& Sequence::Append(Tween tween) {
  if (TweenManager* manager = TweenManager::FromId(_managerId)) {
    if (const detail::TweenSlot* slot = manager->Resolve(*this)) {
      manager->InsertIntoSequence(*this, slot->duration, tween, true);
    }
  }
  return *this;
}

Sequence& Sequence::Join(Tween tween) {
  if (TweenManager* manager = TweenManager::FromId(_managerId)) {
    if (const detail::TweenSlot* slot = manager->Resolve(*this)) {
      manager->InsertIntoSequence(*this, slot->lastInsertPosition, tween, false);
    }
  }
  return *this;
}

Sequence& Sequence::Insert(float position, Tween tween) {
  if (TweenManager* manager = TweenManager::FromId(_managerId)) manager->InsertIntoSequence(*this, position, tween, true);
  return *this;
}

Sequence& Sequence::AppendInterval(float seconds) {
  if (TweenManager* manager = TweenManager::FromId(_managerId)) {
    if (detail::TweenSlot* slot = manager->EditableSequence(*this); slot != nullptr && seconds > 0.f) {
      // Must be read before duration grows: with duration 2, a pause of 1 leaves 2 here and 3
      // there, so a following Join() starts with the pause.
      slot->lastInsertPosition = slot->duration;
      slot->duration += seconds;
    }
  }
  return *this;
}

Sequence& Sequence::PrependInterval(float seconds) {
  if (TweenManager* manager = TweenManager::FromId(_managerId)) {
    // Zero and negative lengths are ignored, so the timeline cannot shrink.
    if (detail::TweenSlot* slot = manager->EditableSequence(*this); slot != nullptr && seconds > 0.f) {
      for (std::uint32_t child : slot->children) manager->SlotAt(child).sequenceStart += seconds;
      slot->duration += seconds;
      // Shifted along with the children, so a later Join() still lines up with the element placed
      // last.
      slot->lastInsertPosition += seconds;
    }
  }
  return *this;
}

Sequence& Sequence::AppendCallback(std::function<void()> callback) {
  if (TweenManager* manager = TweenManager::FromId(_managerId)) {
    if (const detail::TweenSlot* slot = manager->Resolve(*this)) {
      manager->InsertCallback(*this, slot->duration, std::move(callback));
    }
  }
  return *this;
}

Sequence& Sequence::InsertCallback(float position, std::function<void()> callback) {
  if (TweenManager* manager = TweenManager::FromId(_managerId)) manager->InsertCallback(*this, position, std::move(callback));
  return *this;
}

}  // namespace engine
