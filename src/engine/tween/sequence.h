#pragma once

#include <functional>

#include "engine/tween/tween.h"

namespace engine {

// A timeline of tweens, pauses and callbacks played as one tween. Elements are placed while the sequence
// is built, before it first updates; a tween put into a sequence takes its start values only when the
// sequence reaches it, so a move appended after another starts from where the first one ended.
// The sequence's own timeline runs linearly (SetEase on it warps nothing; each element has its own ease).
// Callbacks fire when the timeline passes them going forward.
class Sequence : public Tween {
 public:
  Sequence() = default;

  // At the current end of the sequence.
  Sequence& Append(Tween tween);
  // At the same start as the element placed last.
  Sequence& Join(Tween tween);
  // At `position` seconds into the sequence.
  Sequence& Insert(float position, Tween tween);
  Sequence& AppendInterval(float seconds);
  // Moves everything placed so far later by `seconds`.
  Sequence& PrependInterval(float seconds);
  Sequence& AppendCallback(std::function<void()> callback);
  Sequence& InsertCallback(float position, std::function<void()> callback);

 private:
  friend class TweenManager;
  Sequence(std::uint32_t managerId, std::uint32_t index, std::uint32_t generation)
      : Tween(managerId, index, generation) {}
};

}  // namespace engine
