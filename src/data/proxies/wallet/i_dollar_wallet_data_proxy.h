#pragma once

#include "engine/reactive/reactive_property.h"
#include "utils/big_number.h"

namespace Data::DataProxy::DollarWallet {

// The player's dollar balance as the views see it, and the two ways rewards change it.
class IDollarWalletDataProxy {
 public:
  virtual ~IDollarWalletDataProxy() = default;

  // Notifies on every push of the state, even when the amount is unchanged.
  virtual const engine::ReadOnlyReactiveProperty<BigNumber>& Dollars() const = 0;
  // May be negative; the balance is rounded to cents.
  virtual void AddToWallet(const BigNumber& value) = 0;
  virtual void ResetWallet() = 0;
};

}  // namespace Data::DataProxy::DollarWallet
