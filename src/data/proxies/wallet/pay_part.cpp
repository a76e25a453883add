#include "data/proxies/wallet/pay_part.h"

#include <algorithm>

namespace Data::DataProxy::DollarWallet {

namespace {
// The wallet holds whole cents (its setter rounds every balance to them), so a rest of the price below
// half a cent is not money still owed: it is the rounding that the sum of many packages piles up
// (173 packages of 29 make 4999.999999999988 of 5,000). A wallet one cent short is still short.
constexpr double HalfCent = 0.005;
}  // namespace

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
  // The payment that covered the rest completes the price, though the sum may fall a hair short of it:
  // left there, the purchase would stay unfinished with the wallet emptied.
  if (part >= remaining - HalfCent && paid < price) paid = price;
}

}  // namespace Data::DataProxy::DollarWallet
