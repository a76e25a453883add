/*
 * Starts a 180-second wait on the scheduler and announces its end through _waitingTimerElapsed.
 */
#include "data/proxies/boosters/x2_tokens_booster_data_proxy.h"

namespace Data::DataProxy::Boosters {

void X2TokensBoosterDataProxy::RestartWaitingTimer() {
  _waitingTimer = GetScheduler().Timer(WaitingDuration, [this] { _waitingTimerElapsed.OnNext(true); });
}

}  // namespace Data::DataProxy::Boosters
