#include "data/proxies/wallet/pay_part.h"

#include <algorithm>

namespace Data::DataProxy::DollarWallet {

void PayPart(Models::GameStateModel& state, BigNumber& paid, const BigNumber& price, double paymentPart) {
  const double remaining = std::max(0.0, (price - paid).ToDouble());
  double part = std::min(paymentPart, remaining);
  const double wallet = state.Dollars().ToDouble();
  if (part >= wallet) {
    // Paying the whole wallet empties it exactly rather than leaving a subtraction's rounding behind.
    part = wallet;
    state.SetDollars(BigNumber::zero);
  } else {
    state.SetDollars(state.Dollars() - part);
  }
  paid = paid + part;
}

}  // namespace Data::DataProxy::DollarWallet
