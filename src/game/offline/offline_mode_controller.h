#pragma once

#include <functional>

#include "engine/reactive/disposable.h"
#include "engine/reactive/observable.h"

namespace Data::DataProxy::OfflineMode {
class IOfflineModeDataProxy;
}
namespace Data::DataProxy::Districts {
class IDistrictsDataProxy;
}

namespace Game::Offline {

// The offline bonus: a player who was away for three minutes or more finds every bought building full of
// tokens. Checked when the town starts and each time the application gets the focus back; the time away
// runs from the last loss of focus, which the data controller stamps into the save.
class OfflineModeController {
 public:
  static constexpr float TimeToOfflineMode = 180.f;
  // Told how many tokens the buildings made while the player was away, when they made any (the town
  // welcomes the player back with it).
  using BonusGiven = std::function<void(int tokens)>;

  // Neither proxy is owned. `focusChanged` emits true when the application gets the focus back.
  OfflineModeController(Data::DataProxy::OfflineMode::IOfflineModeDataProxy& offlineModeDataProxy,
                        Data::DataProxy::Districts::IDistrictsDataProxy& districtsDataProxy,
                        engine::Observable<bool> focusChanged, BonusGiven bonusGiven = nullptr);
  OfflineModeController(const OfflineModeController&) = delete;
  OfflineModeController& operator=(const OfflineModeController&) = delete;

  void Initialize();
  void Dispose();

 private:
  // A clock that went back gives a negative time away: below the threshold, so nothing.
  void TryGetOfflineBonus();
  // Tokens waiting in every bought building.
  int WaitingTokens() const;

  Data::DataProxy::OfflineMode::IOfflineModeDataProxy& _offlineModeDataProxy;
  Data::DataProxy::Districts::IDistrictsDataProxy& _districtsDataProxy;
  engine::Observable<bool> _focusChanged;
  engine::CompositeDisposable _compositeDisposable;
  BonusGiven _bonusGiven;
};

}  // namespace Game::Offline
