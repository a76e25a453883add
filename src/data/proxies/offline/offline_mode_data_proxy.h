#pragma once

#include "data/data_proxy/i_data_proxy.h"
#include "data/proxies/offline/i_offline_mode_data_proxy.h"
#include "engine/reactive/subject.h"

namespace Data::DataProxy::OfflineMode {

// The offline time lives here only; lastSeenAt is stamped by the data controller at every loss of focus.
class OfflineModeDataProxy final : public IDataProxy, public IOfflineModeDataProxy {
 public:
  OfflineModeDataProxy() = default;
  OfflineModeDataProxy(const OfflineModeDataProxy&) = delete;
  OfflineModeDataProxy& operator=(const OfflineModeDataProxy&) = delete;

  float OfflineTime() const override { return _offlineTime; }
  // Refused (Utils::InvalidOperation) before a state has been pushed.
  void UpdateOfflineTime() override;

  // Never raised.
  engine::Observable<> GameStateChanged() const override { return _gameStateChanged.AsObservable(); }
  void UpdateData(Models::GameStateModel& gameStateModel) override { _gameStateModel = &gameStateModel; }
  void ClearData() override {}

 private:
  Models::GameStateModel* _gameStateModel = nullptr;
  float _offlineTime = 0.f;
  engine::Subject<> _gameStateChanged;
};

}  // namespace Data::DataProxy::OfflineMode
