/*
 * Reads the token and dollar counters through the layout's lists of places and the amount parsers.
 * A counter that is not shown, or whose text does not parse, stays empty.
 */
#include "infrastructure/autoplay/screen_counters.h"

#include "infrastructure/autoplay/bot_layout.h"
#include "infrastructure/autoplay/i_bot_screen.h"
#include "infrastructure/autoplay/screen_texts.h"

namespace Infrastructure::Autoplay {

namespace {

// The first of the places that shows a text.
std::optional<std::string_view> ShownText(const IBotScreen& screen, const std::vector<std::string>& places) {
  // The order of the places is their priority; one that is shown but has no text is passed over.
  for (const std::string& place : places) {
    if (!screen.IsShown(place)) continue;
    if (auto text = screen.TextOf(place)) return text;
  }
  return std::nullopt;
}

}  // namespace

ScreenCounters ReadScreenCounters(const IBotScreen& screen, const BotLayout& layout) {
  ScreenCounters counters;
  if (auto text = ShownText(screen, layout.tokenCounterTexts)) {
    // "7 / 20" gives 7 tokens and a capacity of 20; without a slash neither is set.
    if (const std::optional<AmountPair> pair = ParseAmountPair(*text)) {
      counters.tokens = static_cast<int>(pair->first);
      counters.capacity = static_cast<int>(pair->second);
    }
  }
  if (auto text = ShownText(screen, layout.dollarCounterTexts)) counters.dollars = ParseAmountText(*text);
  // Also reached when a token counter is shown but its text is not a pair.
  if (!counters.tokens && screen.IsShown(layout.backpack)) counters.tokens = screen.ShownChildCount(layout.backpack);
  return counters;
}

}  // namespace Infrastructure::Autoplay
