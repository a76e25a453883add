#pragma once

#include <iterator>
#include <ranges>
#include <stdexcept>
#include <vector>

#include "engine/core/random.h"

namespace Utils::Extensions {

namespace detail {

[[noreturn]] inline void ThrowEmptyEnumerable() {
  throw std::invalid_argument("Cannot get random element from empty enumerable (Parameter 'enumerable')");
}

// A sized random-access sequence can be indexed where it is; anything else is copied to a list first.
template <class Range>
concept IndexableRange = std::ranges::random_access_range<Range> && std::ranges::sized_range<Range>;

}  // namespace detail

// An element drawn uniformly with the given generator. Throws std::invalid_argument for an empty sequence.
template <std::ranges::input_range Range>
std::ranges::range_value_t<Range> GetRandomElement(Range&& enumerable, engine::Random& random) {
  if constexpr (detail::IndexableRange<Range>) {
    const auto count = static_cast<int>(std::ranges::size(enumerable));
    if (count == 0) detail::ThrowEmptyEnumerable();
    return *(std::ranges::begin(enumerable) + random.Range(0, count));
  } else {
    std::vector<std::ranges::range_value_t<Range>> list(std::ranges::begin(enumerable),
                                                        std::ranges::end(enumerable));
    if (list.empty()) detail::ThrowEmptyEnumerable();
    return list[static_cast<size_t>(random.Range(0, static_cast<int>(list.size())))];
  }
}

// The same draw from the engine's generator.
template <std::ranges::input_range Range>
std::ranges::range_value_t<Range> GetRandomElement(Range&& enumerable) {
  return GetRandomElement(std::forward<Range>(enumerable), engine::DefaultRandom());
}

// Draws like GetRandomElement, from a fresh copy of the sequence, and takes the element out of that copy:
// the caller's collection is left as it was.
template <std::ranges::input_range Range>
std::ranges::range_value_t<Range> GetRandomElementAndRemove(Range&& enumerable, engine::Random& random) {
  std::vector<std::ranges::range_value_t<Range>> list(std::ranges::begin(enumerable),
                                                      std::ranges::end(enumerable));
  if (list.empty()) detail::ThrowEmptyEnumerable();
  const auto index = static_cast<std::ptrdiff_t>(random.Range(0, static_cast<int>(list.size())));
  auto element = std::move(list[static_cast<size_t>(index)]);
  list.erase(list.begin() + index);
  return element;
}

template <std::ranges::input_range Range>
std::ranges::range_value_t<Range> GetRandomElementAndRemove(Range&& enumerable) {
  return GetRandomElementAndRemove(std::forward<Range>(enumerable), engine::DefaultRandom());
}

}  // namespace Utils::Extensions
