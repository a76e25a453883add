#include "infrastructure/autoplay/screen_counters.h"

#include "infrastructure/autoplay/bot_layout.h"
#include "infrastructure/autoplay/i_bot_screen.h"
#include "infrastructure/autoplay/screen_texts.h"

namespace Infrastructure::Autoplay {

namespace {

bool IsTokenCounter(std::string_view text) { return ParseAmountPair(text).has_value(); }
bool IsAmount(std::string_view text) { return ParseAmountText(text).has_value(); }

}  // namespace

ScreenCounters ReadScreenCounters(const IBotScreen& screen, const BotLayout& layout) {
  ScreenCounters counters;
  if (auto text = screen.FirstTextBelow(layout.counters, IsTokenCounter)) {
    const AmountPair pair = *ParseAmountPair(*text);
    counters.tokens = static_cast<int>(pair.first);
    counters.capacity = static_cast<int>(pair.second);
  }
  if (auto text = screen.FirstTextBelow(layout.counters, IsAmount)) counters.dollars = ParseAmountText(*text);
  if (!counters.tokens && screen.IsShown(layout.backpack)) counters.tokens = screen.ShownChildCount(layout.backpack);
  return counters;
}

}  // namespace Infrastructure::Autoplay
