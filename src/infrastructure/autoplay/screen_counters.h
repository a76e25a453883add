#pragma once

#include <optional>

namespace Infrastructure::Autoplay {

class IBotScreen;
struct BotLayout;

// The main screen's counters as a player reads them: dollars, and tokens carried of the capacity. Without
// a token counter the tokens are those seen on the character's back, and the capacity is unknown.
struct ScreenCounters {
  std::optional<double> dollars;
  std::optional<int> tokens;
  std::optional<int> capacity;
};

ScreenCounters ReadScreenCounters(const IBotScreen& screen, const BotLayout& layout);

}  // namespace Infrastructure::Autoplay
