/*
 * Refreshes the time away, compares it with a threshold and, from that threshold on, has the
 * districts proxy fill the buildings. The same check runs once at initialisation and again on each
 * focus gain, until disposal ends the focus subscription.
 */
#include "game/offline/offline_mode_controller.h"

#include <utility>

#include "data/proxies/districts/i_districts_data_proxy.h"
#include "data/proxies/offline/i_offline_mode_data_proxy.h"

namespace Game::Offline {

OfflineModeController::OfflineModeController(Data::DataProxy::OfflineMode::IOfflineModeDataProxy& offlineModeDataProxy,
                                             Data::DataProxy::Districts::IDistrictsDataProxy& districtsDataProxy,
                                             engine::Observable<bool> focusChanged)
    : _offlineModeDataProxy(offlineModeDataProxy),
      _districtsDataProxy(districtsDataProxy),
      _focusChanged(std::move(focusChanged)) {}

void OfflineModeController::Initialize() {
  // The start is checked directly, without relying on a focus event to arrive.
  TryGetOfflineBonus();
  _focusChanged
      .Subscribe([this](bool hasFocus) {
        if (hasFocus) TryGetOfflineBonus();
      })
      .AddTo(_compositeDisposable);
}

void OfflineModeController::Dispose() { _compositeDisposable.Dispose(); }

void OfflineModeController::TryGetOfflineBonus() {
  // Has to precede the read below, which would otherwise compare an outdated time.
  _offlineModeDataProxy.UpdateOfflineTime();
  // Strictly less: 179.9 returns here, exactly 180 goes on to the bonus.
  if (_offlineModeDataProxy.OfflineTime() < TimeToOfflineMode) return;
  _districtsDataProxy.GenerateMaxTokensNumberInBuildings();
}

}  // namespace Game::Offline
