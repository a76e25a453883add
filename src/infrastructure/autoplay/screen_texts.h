#pragma once

#include <optional>
#include <string_view>

namespace Infrastructure::Autoplay {

// Reading the game's texts back the way a player reads them off the screen.

// An amount as the game shows it ("0", "999", "1.50K", "12.3M", "2a"); none for any other text. The
// value is as precise as the text: three numerals.
std::optional<double> ParseAmountText(std::string_view text);

// Two amounts with a slash between them: the token counter "7 / 20", a price label "1.20K / 5K".
struct AmountPair {
  double first = 0.0;
  double second = 0.0;
};
std::optional<AmountPair> ParseAmountPair(std::string_view text);

}  // namespace Infrastructure::Autoplay
