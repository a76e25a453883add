#pragma once

#include "engine/reactive/reactive_property.h"
#include "utils/big_number.h"

namespace Data::DataProxy::MiniHelper {

// The dollars the mini helper carries: slot rewards on their way to the helper's stack, and packages on
// their way to a purchase area. Kept apart from the wallet, which already holds them.
class IMiniHelperDataProxy {
 public:
  virtual ~IMiniHelperDataProxy() = default;

  virtual const engine::ReadOnlyReactiveProperty<BigNumber>& WithheldDollars() const = 0;
  // Refused (Utils::InvalidOperation) for an amount that is not above zero.
  virtual void AddToWithheldDollars(const BigNumber& dollars) = 0;
  // Removing more than is held leaves zero.
  virtual void RemoveFromWithheldDollars(const BigNumber& dollars) = 0;
  virtual void ResetWithheldDollars() = 0;
};

}  // namespace Data::DataProxy::MiniHelper
