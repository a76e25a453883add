#pragma once

#include "data/proxies/boosters/booster_data_proxy.h"
#include "data/proxies/boosters/i_x2_tokens_booster_data_proxy.h"
#include "engine/core/scheduler.h"
#include "engine/reactive/disposable.h"
#include "engine/reactive/subject.h"

namespace Data::DataProxy::Boosters {

// The double-tokens booster: the countdown of a taken booster, and the wait before the next offer.
class X2TokensBoosterDataProxy final : public BoosterDataProxy, public IX2TokensBoosterDataProxy {
 public:
  static constexpr float WaitingDuration = 180.f;

  explicit X2TokensBoosterDataProxy(engine::Scheduler& scheduler) : BoosterDataProxy(scheduler) {}

  engine::Observable<bool> WaitingTimerElapsed() const override { return _waitingTimerElapsed.AsObservable(); }
  void RestartWaitingTimer() override;

  // Ends a pending wait; a running countdown is ended only by ClearData.
  void Dispose() { _waitingTimer.Dispose(); }

 private:
  engine::Disposable _waitingTimer;
  engine::Subject<bool> _waitingTimerElapsed;
};

}  // namespace Data::DataProxy::Boosters
