/*
 * Compares the refreshed offline time with a threshold, once at Initialize and again on each focus
 * gain. When enough time has passed it has the districts proxy fill the buildings, and reports the
 * growth in waiting tokens through the callback. The focus subscription captures this controller
 * and runs until Dispose.
 */
#include "game/offline/offline_mode_controller.h"

#include <utility>

#include "data/models/building_model.h"
#include "data/models/district_model.h"
#include "data/proxies/districts/i_districts_data_proxy.h"
#include "data/proxies/offline/i_offline_mode_data_proxy.h"

namespace Game::Offline {

OfflineModeController::OfflineModeController(Data::DataProxy::OfflineMode::IOfflineModeDataProxy& offlineModeDataProxy,
                                             Data::DataProxy::Districts::IDistrictsDataProxy& districtsDataProxy,
                                             engine::Observable<bool> focusChanged, BonusGiven bonusGiven)
    : _offlineModeDataProxy(offlineModeDataProxy),
      _districtsDataProxy(districtsDataProxy),
      _focusChanged(std::move(focusChanged)),
      _bonusGiven(std::move(bonusGiven)) {}

void OfflineModeController::Initialize() {
  TryGetOfflineBonus();
  _focusChanged
      .Subscribe([this](bool hasFocus) {
        if (hasFocus) TryGetOfflineBonus();
      })
      .AddTo(_compositeDisposable);
}

void OfflineModeController::Dispose() { _compositeDisposable.Dispose(); }

void OfflineModeController::TryGetOfflineBonus() {
  _offlineModeDataProxy.UpdateOfflineTime();
  // The threshold itself counts: 179 seconds gives nothing, 180 gives the bonus.
  if (_offlineModeDataProxy.OfflineTime() < TimeToOfflineMode) return;
  // Counted before the fill, so that tokens already waiting are not reported: 12 before and 40
  // after gives 28. Buildings that were already full give 0 and no callback.
  const int before = WaitingTokens();
  _districtsDataProxy.GenerateMaxTokensNumberInBuildings();
  const int made = WaitingTokens() - before;
  if (made > 0 && _bonusGiven) _bonusGiven(made);
}

int OfflineModeController::WaitingTokens() const {
  int tokens = 0;
  for (const Data::Models::DistrictModel* district : _districtsDataProxy.GetDistrictModels()) {
    if (district == nullptr) continue;
    for (const auto& building : district->buildingModels) {
      if (building != nullptr && building->isPurchased) tokens += building->tokens;
    }
  }
  return tokens;
}

}  // namespace Game::Offline
