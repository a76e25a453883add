#pragma once

#include <span>

namespace Utils {

// The values of a game enum in declaration order. C++ cannot list an enum's values by itself, so the
// owner of each enum specialises this trait beside the enum, at namespace scope:
//
//   template <>
//   struct Utils::EnumTraits<Data::Types::TownType> {
//     static constexpr std::array Values{Data::Types::TownType::Town1, Data::Types::TownType::Town2};
//   };
//
// An enum without a specialisation fails to compile where its values are asked for.
template <class Enum>
struct EnumTraits;

namespace Utils {

template <class Enum>
constexpr std::span<const Enum> GetEnumValues() {
  return std::span<const Enum>(::Utils::EnumTraits<Enum>::Values);
}

}  // namespace Utils

}  // namespace Utils
