#pragma once

#include <type_traits>

namespace engine {

// std::bit_cast: the bits of one trivially copyable value read as another type of the same size. The
// browser build's standard library lacks it; GCC's and Clang's builtin is what it is made of anyway.
template <class To, class From>
  requires(sizeof(To) == sizeof(From) && std::is_trivially_copyable_v<To> && std::is_trivially_copyable_v<From>)
constexpr To BitCast(const From& from) noexcept {
  return __builtin_bit_cast(To, from);
}

}  // namespace engine
