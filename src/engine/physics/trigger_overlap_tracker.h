#pragma once

#include <compare>
#include <cstddef>
#include <vector>

#include "engine/physics/collider_id.h"

namespace engine {

struct TriggerOverlap {
  ColliderId trigger;
  ColliderId other;
  friend constexpr auto operator<=>(const TriggerOverlap&, const TriggerOverlap&) = default;
};

struct TriggerEvent {
  ColliderId trigger;
  ColliderId other;
  bool entered = false;  // false: the other collider left the trigger
};

// Turns the overlaps seen in each fixed step into enter and exit events: a pair that appears is entered
// once, a pair that disappears is left once, a pair that stays is quiet. Both lists are kept sorted and
// reused, so a step in steady state allocates nothing.
class TriggerOverlapTracker {
 public:
  void Reserve(std::size_t overlaps);

  void BeginStep() { _current.clear(); }
  void Add(ColliderId trigger, ColliderId other) { _current.push_back({trigger, other}); }
  // Appends this step's events to `events`, exits before entries, so an object moving from one area
  // into the next hears "left A" before "entered B".
  void EndStep(std::vector<TriggerEvent>& events);

  // A removed trigger takes its overlaps with it, without exit events: nobody is left to hear them.
  void ForgetTrigger(ColliderId trigger);

  bool Contains(ColliderId trigger, ColliderId other) const;
  std::size_t Count() const { return _known.size(); }

 private:
  std::vector<TriggerOverlap> _known;
  std::vector<TriggerOverlap> _current;
};

}  // namespace engine
