#pragma once

#include "engine/reactive/observable.h"
#include "engine/reactive/reactive_property.h"

namespace Data::DataProxy::Boosters {

// A booster that runs for a fixed time once taken.
class IBoosterDataProxy {
 public:
  virtual ~IBoosterDataProxy() = default;

  // Seconds.
  virtual float GetDuration() const = 0;
  // Seconds left: 60, 59, ..., 1, 0.
  virtual const engine::ReadOnlyReactiveProperty<float>& RemainingTime() const = 0;
  virtual const engine::ReadOnlyReactiveProperty<bool>& IsActive() const = 0;
  // Emits true when a booster has run out.
  virtual engine::Observable<bool> BoosterTimerElapsed() const = 0;
  // Starts the booster, or starts it over at its full duration.
  virtual void ActivateBooster() = 0;
};

}  // namespace Data::DataProxy::Boosters
