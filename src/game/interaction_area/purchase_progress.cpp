#include "game/interaction_area/purchase_progress.h"

#include <cmath>

#include "utils/double_text.h"

namespace Game::InteractionArea {

int PackagesFor(const BigNumber& amount, const BigNumber& package) {
  if (!(package > BigNumber::zero) || !(amount > BigNumber::zero)) return 0;
  const double count = std::ceil((amount / package).ToDouble());
  return count >= 1e9 ? 1'000'000'000 : static_cast<int>(count);
}

PaidOfPriceText::PaidOfPriceText(const BigNumber& paid, const BigNumber& price) {
  // nearbyint under the default rounding mode rounds halves to even.
  const Utils::DoubleText paidText(std::nearbyint(paid.ToDouble()));
  const Utils::DoubleText priceText(std::nearbyint(price.ToDouble()));
  _length = paidText.View().copy(_buffer, sizeof(_buffer));
  _buffer[_length++] = '/';
  _length += priceText.View().copy(_buffer + _length, sizeof(_buffer) - _length);
}

}  // namespace Game::InteractionArea
