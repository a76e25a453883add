#pragma once

#include "data/models/game_state_model.h"
#include "utils/big_number.h"

namespace Data::DataProxy::DollarWallet {

// Moves up to `paymentPart` dollars from the wallet onto `paid`, a price paid in instalments. The part is
// clamped to what is still owed on `price` and to what the wallet holds; an overpaid record (rounding, or
// an old save) takes nothing, since a negative rest would pay dollars back into the wallet. A payment
// that covers the rest (within half a cent: the rounding of the sum paid so far) but leaves the sum a hair
// below the price sets `paid` to `price`, so the purchase completes; a wallet a cent short of the rest
// pays what it holds and no more.
void PayPart(Models::GameStateModel& state, BigNumber& paid, const BigNumber& price, double paymentPart);

}  // namespace Data::DataProxy::DollarWallet
