#pragma once

#include "data/proxies/boosters/i_booster_data_proxy.h"
#include "engine/reactive/observable.h"

namespace Data::DataProxy::Boosters {

// The double-tokens booster, which is offered again some time after the last offer.
class IX2TokensBoosterDataProxy : public virtual IBoosterDataProxy {
 public:
  // Emits true when a wait is over.
  virtual engine::Observable<bool> WaitingTimerElapsed() const = 0;
  // Starts the wait, or starts it over.
  virtual void RestartWaitingTimer() = 0;
};

}  // namespace Data::DataProxy::Boosters
