/*
 * Keeps one process-wide clock pointer and falls back to a system clock, built on first use, while
 * that pointer is null.
 */
#include "engine/core/utc_clock.h"

#include <chrono>

namespace engine {

namespace {

// Returns the pointer by reference so that SetUtcClock can assign through it.
const IUtcClock*& CurrentClock() {
  static const IUtcClock* clock = nullptr;
  return clock;
}

}  // namespace

double SystemUtcClock::NowSeconds() const {
  const auto sinceEpoch = std::chrono::system_clock::now().time_since_epoch();
  return std::chrono::duration<double>(sinceEpoch).count();
}

const IUtcClock& UtcClock() {
  static const SystemUtcClock systemClock;
  const IUtcClock* current = CurrentClock();
  return current != nullptr ? *current : systemClock;
}

void SetUtcClock(const IUtcClock* clock) { CurrentClock() = clock; }

}  // namespace engine
