/*
 * Sends bursts of dollar icons across the screen, one icon per tick of a scheduler interval.
 * SpawnDollars fills a burst slot and starts its interval, Launch sends one icon per tick until
 * the burst is full, and Arrived reports each landing and, at the last one, frees the slot. Timers
 * and flights carry the slot's index and look the burst up again each time.
 */
#include "game/floating_dollars/floating_dollars_factory.h"

#include <algorithm>
#include <utility>

#include "engine/core/scheduler.h"

namespace Game::FloatingDollars {

FloatingDollarsFactory::FloatingDollarsFactory(FloatingDollarView& dollarTemplate, engine::Transform& poolRoot,
                                               engine::Scheduler& scheduler, int initialSize)
    : _pool(initialSize, dollarTemplate, poolRoot), _scheduler(scheduler) {}

FloatingDollarView& FloatingDollarsFactory::Create() {
  FloatingDollarView& view = _pool.Create();
  view.OnSpawned();
  return view;
}

void FloatingDollarsFactory::SpawnDollars(int amount, glm::vec3 startPosition, glm::vec3 targetPosition,
                                          std::function<void()> dollarMovedCallback,
                                          std::function<void()> allDollarsMovedCallback, float delay) {
  // Finished slots are used again, so the list grows only when every burst in it is still running.
  auto free = std::find_if(_bursts.begin(), _bursts.end(), [](const Burst& burst) { return !burst.inUse; });
  if (free == _bursts.end()) free = _bursts.emplace(_bursts.end());
  const int index = static_cast<int>(free - _bursts.begin());
  Burst& burst = *free;
  burst.inUse = true;
  burst.maxCount = std::min(amount, MaxFloatingDollarsCount);
  burst.currentCount = 0;
  burst.startPosition = startPosition;
  burst.targetPosition = targetPosition;
  burst.dollarMovedCallback = std::move(dollarMovedCallback);
  burst.allDollarsMovedCallback = std::move(allDollarsMovedCallback);
  burst.interval = _scheduler.Interval(delay, [this, index] { Launch(index); });
}

void FloatingDollarsFactory::Launch(int burstIndex) {
  Burst& burst = _bursts[static_cast<std::size_t>(burstIndex)];
  // The landing callback gets this number by value, because currentCount will have moved on by the
  // time the icon lands.
  const int count = ++burst.currentCount;
  Create().Move(burst.startPosition, burst.targetPosition, [this, burstIndex, count] { Arrived(burstIndex, count); });
  // The scheduler keeps a running callback alive, so the interval may end itself here.
  if (burst.currentCount >= burst.maxCount) burst.interval.Dispose();
}

void FloatingDollarsFactory::Arrived(int burstIndex, int count) {
  Burst& burst = _bursts[static_cast<std::size_t>(burstIndex)];
  if (burst.dollarMovedCallback) burst.dollarMovedCallback();
  // All icons fly equally long, so the last one launched stands for the end of the burst: with a
  // maxCount of 3, icons 1 and 2 return here and icon 3 goes on.
  if (count < burst.maxCount) return;
  // Moved out, and the slot freed, before it is called: the callback may itself call SpawnDollars
  // and be given this same slot. For that reason the burst must not be touched after the call.
  std::function<void()> allMoved = std::move(burst.allDollarsMovedCallback);
  burst.dollarMovedCallback = nullptr;
  burst.inUse = false;
  if (allMoved) allMoved();
}

}  // namespace Game::FloatingDollars
