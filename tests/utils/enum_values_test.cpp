/*
 * Registers a small enum through an EnumTraits specialisation and checks that GetEnumValues
 * returns its values in the listed order.
 */
#include "utils/enum_values.h"

#include <gtest/gtest.h>

#include <array>
#include <vector>

namespace EnumValuesTest {
enum class Fruit { Cherry = 0, Banana = 1, Coconut = 2 };
}

template <>
struct Utils::EnumTraits<EnumValuesTest::Fruit> {
  // Written by hand, so an enumerator added to Fruit must be added here too.
  static constexpr std::array Values{EnumValuesTest::Fruit::Cherry, EnumValuesTest::Fruit::Banana,
                                     EnumValuesTest::Fruit::Coconut};
};

namespace {

TEST(GetEnumValuesTest, ListsValuesInDeclarationOrder) {
  using EnumValuesTest::Fruit;
  const auto values = Utils::Utils::GetEnumValues<Fruit>();
  EXPECT_EQ(std::vector<Fruit>(values.begin(), values.end()),
            (std::vector<Fruit>{Fruit::Cherry, Fruit::Banana, Fruit::Coconut}));
  // The list must also be usable in constant expressions.
  static_assert(Utils::Utils::GetEnumValues<Fruit>().size() == 3);
}

}  // namespace
