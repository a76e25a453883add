#pragma once

#include <string_view>

#include "utils/big_number.h"

namespace Game::InteractionArea {

// ceil(amount ÷ package): the packages that pay `amount`; 0 when there is nothing to pay or the package
// is empty, and at most a billion (a runaway price must not become an endless loop of notes).
int PackagesFor(const BigNumber& amount, const BigNumber& package);

// "paid/price" in whole dollars (halves to even), as a purchase area shows it. Written into a buffer of
// its own: the text changes with every package that lands.
class PaidOfPriceText {
 public:
  PaidOfPriceText(const BigNumber& paid, const BigNumber& price);
  std::string_view View() const { return {_buffer, _length}; }

 private:
  char _buffer[96];
  std::size_t _length = 0;
};

}  // namespace Game::InteractionArea
