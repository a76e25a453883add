#include "data/proxies/mini_helper/mini_helper_data_proxy.h"

#include "utils/invalid_operation.h"

namespace Data::DataProxy::MiniHelper {

void MiniHelperDataProxy::AddToWithheldDollars(const BigNumber& dollars) {
  // Written so that a not-a-number amount is refused as well.
  if (!(dollars.ToDouble() > 0.0)) throw ::Utils::InvalidOperation();
  _withheldDollars.SetValue(_withheldDollars.Value() + dollars);
}

void MiniHelperDataProxy::RemoveFromWithheldDollars(const BigNumber& dollars) {
  const BigNumber rest = _withheldDollars.Value() - dollars;
  _withheldDollars.SetValue(rest.ToDouble() < 0.0 ? BigNumber::zero : rest);
}

}  // namespace Data::DataProxy::MiniHelper
