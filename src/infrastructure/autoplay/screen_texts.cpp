/*
 * Turns displayed amounts back into numbers: ParseAmountPair splits at the slash and hands both
 * halves to ParseAmountText, which reads a number and looks up the rest as a magnitude name. Text
 * that does not fit gives no value, so callers can tell it from a real zero.
 */
#include "infrastructure/autoplay/screen_texts.h"

#include <charconv>
#include <cmath>
#include <system_error>

#include "engine/core/number_chars.h"
#include "utils/big_number.h"

namespace Infrastructure::Autoplay {

namespace {

// Far beyond any amount the game reaches, and still inside a double.
constexpr int LargestMagnitude = 100;

std::string_view Trim(std::string_view text) {
  while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
  while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
  return text;
}

// Searches the names BigNumber itself supplies, so there is no second table to keep in step; the
// lowest match wins.
std::optional<int> MagnitudeOfName(std::string_view name) {
  for (int magnitude = 0; magnitude <= LargestMagnitude; ++magnitude) {
    if (BigNumber::GetMagnitudeName(magnitude) == name) return magnitude;
  }
  return std::nullopt;
}

}  // namespace

std::optional<double> ParseAmountText(std::string_view text) {
  text = Trim(text);
  if (text.empty()) return std::nullopt;
  double coefficient = 0.0;
  const char* end = text.data() + text.size();
  const auto [at, error] = engine::FromChars(text.data(), end, coefficient);
  if (error != std::errc() || !std::isfinite(coefficient)) return std::nullopt;
  // What follows the number must equal a magnitude name in full. For "1.50K" the coefficient is
  // 1.5 and the rest "K"; as magnitude 1 that makes 1.5 * 1000 = 1500.
  const std::string_view name(at, static_cast<std::size_t>(end - at));
  const std::optional<int> magnitude = MagnitudeOfName(name);
  if (!magnitude) return std::nullopt;
  return coefficient * std::pow(1000.0, *magnitude);
}

std::optional<AmountPair> ParseAmountPair(std::string_view text) {
  const std::size_t slash = text.find('/');
  if (slash == std::string_view::npos) return std::nullopt;
  // "7 / 20" splits into "7 " and " 20"; ParseAmountText trims the spaces.
  const std::optional<double> first = ParseAmountText(text.substr(0, slash));
  const std::optional<double> second = ParseAmountText(text.substr(slash + 1));
  if (!first || !second) return std::nullopt;
  return AmountPair{*first, *second};
}

}  // namespace Infrastructure::Autoplay
