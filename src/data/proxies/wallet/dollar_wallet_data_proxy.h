#pragma once

#include "data/data_proxy/i_data_proxy.h"
#include "data/proxies/wallet/i_dollar_wallet_data_proxy.h"
#include "engine/reactive/reactive_property.h"
#include "engine/reactive/subject.h"
#include "utils/big_number.h"

namespace Data::DataProxy::DollarWallet {

// Owns the balance of the current game state. Prices are taken from the balance directly by the
// building, district, town and character proxies; the push that follows refreshes Dollars here.
class DollarWalletDataProxy final : public IDataProxy, public IDollarWalletDataProxy {
 public:
  // Dollar packages that flow per second while the player pays: one per physics step.
  static const int DollarPackagesPerSecond;
  // ceil(1 ÷ step), in single precision.
  static int ComputeDollarPackagesPerSecond(float fixedDeltaTime);

  DollarWalletDataProxy() = default;
  DollarWalletDataProxy(const DollarWalletDataProxy&) = delete;
  DollarWalletDataProxy& operator=(const DollarWalletDataProxy&) = delete;

  const engine::ReadOnlyReactiveProperty<BigNumber>& Dollars() const override { return _dollars; }
  // Both refuse (Utils::InvalidOperation) before a state has been pushed.
  void AddToWallet(const BigNumber& value) override;
  void ResetWallet() override;

  engine::Observable<> GameStateChanged() const override { return _gameStateChanged.AsObservable(); }
  void UpdateData(Models::GameStateModel& gameStateModel) override;
  void ClearData() override;

 private:
  Models::GameStateModel& RequireGameState() const;

  engine::ReactiveProperty<BigNumber> _dollars;
  Models::GameStateModel* _gameStateModel = nullptr;
  engine::Subject<> _gameStateChanged;
};

}  // namespace Data::DataProxy::DollarWallet
