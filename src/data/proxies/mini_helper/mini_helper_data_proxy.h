/*
 * Keeps a running dollar total in memory and publishes it as a reactive property. Additions and
 * removals are checked in the source file, while a reset writes zero directly. State pushes and
 * clears pass it by.
 */
#pragma once

#include "data/data_proxy/i_data_proxy.h"
#include "data/proxies/mini_helper/i_mini_helper_data_proxy.h"
#include "engine/reactive/reactive_property.h"
#include "engine/reactive/subject.h"
#include "utils/big_number.h"

namespace Data::DataProxy::MiniHelper {

// Nothing of it is saved: the withheld dollars start at zero on every launch.
class MiniHelperDataProxy final : public IDataProxy, public IMiniHelperDataProxy {
 public:
  MiniHelperDataProxy() = default;
  MiniHelperDataProxy(const MiniHelperDataProxy&) = delete;
  MiniHelperDataProxy& operator=(const MiniHelperDataProxy&) = delete;

  const engine::ReadOnlyReactiveProperty<BigNumber>& WithheldDollars() const override { return _withheldDollars; }
  void AddToWithheldDollars(const BigNumber& dollars) override;
  void RemoveFromWithheldDollars(const BigNumber& dollars) override;
  // Publishes through the same property as the other changes, so observers need no separate reset
  // signal.
  void ResetWithheldDollars() override { _withheldDollars.SetValue(BigNumber::zero); }

  // Never raised.
  engine::Observable<> GameStateChanged() const override { return _gameStateChanged.AsObservable(); }
  void UpdateData(Models::GameStateModel&) override {}
  // The total outlives a clear; dropping it takes an explicit ResetWithheldDollars.
  void ClearData() override {}

 private:
  engine::ReactiveProperty<BigNumber> _withheldDollars;
  engine::Subject<> _gameStateChanged;
};

}  // namespace Data::DataProxy::MiniHelper
