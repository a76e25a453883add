/*
 * Compares the sorted overlaps of this step with those of the last one and reports the differences
 * as events.
 */
#include "engine/physics/trigger_overlap_tracker.h"

#include <algorithm>

namespace engine {

void TriggerOverlapTracker::Reserve(std::size_t overlaps) {
  _known.reserve(overlaps);
  _current.reserve(overlaps);
}

void TriggerOverlapTracker::EndStep(std::vector<TriggerEvent>& events) {
  // Sorting comes first: unique drops only neighbouring duplicates, and the binary searches need
  // order.
  std::sort(_current.begin(), _current.end());
  _current.erase(std::unique(_current.begin(), _current.end()), _current.end());

  for (const TriggerOverlap& overlap : _known) {
    if (!std::binary_search(_current.begin(), _current.end(), overlap)) {
      events.push_back({overlap.trigger, overlap.other, false});
    }
  }
  for (const TriggerOverlap& overlap : _current) {
    if (!std::binary_search(_known.begin(), _known.end(), overlap)) {
      events.push_back({overlap.trigger, overlap.other, true});
    }
  }
  // This step becomes the known state; the old list keeps its memory for the next step.
  _known.swap(_current);
}

void TriggerOverlapTracker::ForgetTrigger(ColliderId trigger) {
  // Erasing keeps the remaining order, so Contains can still search.
  std::erase_if(_known, [trigger](const TriggerOverlap& overlap) { return overlap.trigger == trigger; });
}

bool TriggerOverlapTracker::Contains(ColliderId trigger, ColliderId other) const {
  return std::binary_search(_known.begin(), _known.end(), TriggerOverlap{trigger, other});
}

}  // namespace engine
