/*
 * Works out the number of payment packages and the price label of a purchase, both from BigNumber
 * values brought down to double.
 */
#include "game/interaction_area/purchase_progress.h"

#include <cmath>

#include "utils/default_number_text.h"
#include "utils/round_to_even.h"

namespace Game::InteractionArea {

int PackagesFor(const BigNumber& amount, const BigNumber& package) {
  if (!(package > BigNumber::zero) || !(amount > BigNumber::zero)) return 0;
  // An amount of 25 in packages of 10 gives 2.5, so 3 packages.
  const double count = std::ceil((amount / package).ToDouble());
  // Compared as a double first, since casting a value beyond int's range is undefined.
  return count >= 1e9 ? 1'000'000'000 : static_cast<int>(count);
}

PaidOfPriceText::PaidOfPriceText(const BigNumber& paid, const BigNumber& price) {
  // Halves to even; adding 0 turns a rounded -0 into 0, which a price label must never show as "-0".
  const std::string paidText = Utils::Utils::DoubleText(Utils::Extensions::RoundToEven(paid.ToDouble()) + 0.0);
  const std::string priceText = Utils::Utils::DoubleText(Utils::Extensions::RoundToEven(price.ToDouble()) + 0.0);
  // copy cuts what does not fit and returns the length written; holding back one char keeps room
  // for the slash. No terminating null is added, so readers depend on _length.
  _length = paidText.copy(_buffer, sizeof(_buffer) - 1);
  _buffer[_length++] = '/';
  _length += priceText.copy(_buffer + _length, sizeof(_buffer) - _length);
}

}  // namespace Game::InteractionArea
