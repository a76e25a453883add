/*
 * Runs the booster countdown from activation to expiry, publishing each step through reactive
 * properties.
 */
#include "data/proxies/boosters/booster_data_proxy.h"

#include <algorithm>

namespace Data::DataProxy::Boosters {

namespace {
constexpr float TickSeconds = 1.f;
}

void BoosterDataProxy::ActivateBooster() {
  _remainingTime.SetValue(BoosterDuration);
  _isActive.SetValue(true);
  _boosterTimer = _scheduler.Interval(TickSeconds, [this] { CountDown(); });
}

void BoosterDataProxy::CountDown() {
  _remainingTime.SetValue(std::max(_remainingTime.Value() - TickSeconds, 0.f));
  if (_remainingTime.Value() > 0.f) return;
  // Stopped before observers are told, so a booster they start again in response keeps its new
  // timer.
  _boosterTimer.Dispose();
  _isActive.SetValue(false);
  _boosterTimerElapsed.OnNext(true);
}

}  // namespace Data::DataProxy::Boosters
