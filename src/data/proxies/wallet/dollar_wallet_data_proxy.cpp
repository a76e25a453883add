/*
 * Changes the balance inside the pushed state and signals each change; the observed amount is
 * refreshed from the state by UpdateData, not by the change itself.
 */
#include "data/proxies/wallet/dollar_wallet_data_proxy.h"

#include <cmath>

#include "engine/core/time.h"
#include "utils/invalid_operation.h"

namespace Data::DataProxy::DollarWallet {

int DollarWalletDataProxy::ComputeDollarPackagesPerSecond(float fixedDeltaTime) {
  // A step of 0.02f gives 50: the single-precision quotient rounds to exactly 50, while in double
  // precision the slight excess would make ceil return 51. The step must not be zero.
  return static_cast<int>(std::ceil(1.f / fixedDeltaTime));
}

const int DollarWalletDataProxy::DollarPackagesPerSecond =
    DollarWalletDataProxy::ComputeDollarPackagesPerSecond(engine::Time::FixedDeltaTime);

Models::GameStateModel& DollarWalletDataProxy::RequireGameState() const {
  if (_gameStateModel == nullptr) throw ::Utils::InvalidOperation();
  return *_gameStateModel;
}

void DollarWalletDataProxy::AddToWallet(const BigNumber& value) {
  Models::GameStateModel& state = RequireGameState();
  state.SetDollars(state.Dollars() + value);
  _gameStateChanged.OnNext();
}

void DollarWalletDataProxy::ResetWallet() {
  Models::GameStateModel& state = RequireGameState();
  state.SetDollars(BigNumber(0.0));
  _gameStateChanged.OnNext();
}

void DollarWalletDataProxy::UpdateData(Models::GameStateModel& gameStateModel) {
  _gameStateModel = &gameStateModel;
  // Forced: the counter listens for every push, not only for changes of the amount.
  _dollars.SetValueAndForceNotify(gameStateModel.Dollars());
}

// Zeroes only the observed amount; the state pointer and the balance in the state stay.
void DollarWalletDataProxy::ClearData() { _dollars.SetValue(BigNumber::zero); }

}  // namespace Data::DataProxy::DollarWallet
