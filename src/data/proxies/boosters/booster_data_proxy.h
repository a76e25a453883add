#pragma once

#include "data/data_proxy/i_data_proxy.h"
#include "data/proxies/boosters/i_booster_data_proxy.h"
#include "engine/core/scheduler.h"
#include "engine/reactive/disposable.h"
#include "engine/reactive/reactive_property.h"
#include "engine/reactive/subject.h"

namespace Data::DataProxy::Boosters {

// A booster's countdown, ticking once a second on the game's timers. Nothing of it is saved.
class BoosterDataProxy : public virtual IBoosterDataProxy, public IDataProxy {
 public:
  static constexpr float BoosterDuration = 60.f;

  // The scheduler must outlive this proxy.
  explicit BoosterDataProxy(engine::Scheduler& scheduler) : _scheduler(scheduler) {}
  BoosterDataProxy(const BoosterDataProxy&) = delete;
  BoosterDataProxy& operator=(const BoosterDataProxy&) = delete;

  float GetDuration() const override { return BoosterDuration; }
  const engine::ReadOnlyReactiveProperty<float>& RemainingTime() const override { return _remainingTime; }
  const engine::ReadOnlyReactiveProperty<bool>& IsActive() const override { return _isActive; }
  engine::Observable<bool> BoosterTimerElapsed() const override { return _boosterTimerElapsed.AsObservable(); }
  void ActivateBooster() override;

  // Never raised: the booster is not part of the saved state.
  engine::Observable<> GameStateChanged() const override { return _gameStateChanged.AsObservable(); }
  void UpdateData(Models::GameStateModel&) override {}
  // Stops a running countdown where it is.
  void ClearData() override { _boosterTimer.Dispose(); }

 protected:
  engine::Scheduler& GetScheduler() const { return _scheduler; }

 private:
  void CountDown();

  engine::Scheduler& _scheduler;
  engine::Disposable _boosterTimer;
  engine::ReactiveProperty<float> _remainingTime{0.f};
  engine::ReactiveProperty<bool> _isActive{false};
  engine::Subject<bool> _boosterTimerElapsed;
  engine::Subject<> _gameStateChanged;
};

}  // namespace Data::DataProxy::Boosters
