/*
 * Checks BigNumber, which stands for coefficient times 1000 to the power of magnitude, so {1.5, 2}
 * is 1.5 million. Most behaviour is checked by tables of cases run through parameterised tests,
 * and properties that do not fit a table, such as field layout, NaN and buffer reuse, have tests
 * of their own. The constructors normalise what they are given, while FromRaw keeps the fields as
 * they are. Tables therefore use FromRaw to feed in values the constructors would have changed,
 * and expected results are given as plain fields or text.
 */
#include "utils/big_number.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <limits>
#include <string>

namespace {

// Expected fields are kept in a plain pair and not in a BigNumber, whose constructor would
// normalise them and could hide a wrong result.
struct Fields {
  double coefficient;
  int magnitude;
};

// The coefficient may differ by a few units in the last place, because scaling by 1000 rounds; the
// magnitude must match exactly. NaN equals nothing, so NaN results cannot be checked through here.
void ExpectFields(const BigNumber& actual, Fields expected) {
  EXPECT_DOUBLE_EQ(actual.coefficient, expected.coefficient);
  EXPECT_EQ(actual.magnitude, expected.magnitude);
}

// Evaluated at compile time: reordering the fields, adding one before them or making the copy
// non-trivial stops this program from building. Code that reads or copies the fields as raw bytes
// depends on this layout.
TEST(BigNumberTest, KeepsTheSavedFieldLayout) {
  static_assert(offsetof(BigNumber, coefficient) == 0);
  static_assert(offsetof(BigNumber, magnitude) == sizeof(double));
  static_assert(std::is_trivially_copyable_v<BigNumber>);
}

struct NormaliseCase {
  double coefficient;
  int magnitude;
  Fields expected;
};

class BigNumberNormaliseTest : public ::testing::TestWithParam<NormaliseCase> {};

// The cases show the normal range of a non-zero coefficient: absolute value from 0.01 up to, but
// not including, 1000. So 0.5 stays as it is, 1000 becomes {1, 1}, and 0.005 becomes {5, -1}. The
// sign plays no part. Zero and both infinities end as {0, 0}, whatever magnitude was passed in.
TEST_P(BigNumberNormaliseTest, BringsCoefficientIntoRange) {
  const NormaliseCase& c = GetParam();
  ExpectFields(BigNumber(c.coefficient, c.magnitude), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, BigNumberNormaliseTest,
    ::testing::Values(NormaliseCase{500, 0, {500, 0}}, NormaliseCase{1500, 0, {1.5, 1}},
                      NormaliseCase{0.5, 0, {0.5, 0}}, NormaliseCase{0.005, 0, {5, -1}},
                      NormaliseCase{1000, 0, {1, 1}}, NormaliseCase{999.999, 0, {999.999, 0}},
                      NormaliseCase{0.001, 0, {1, -1}}, NormaliseCase{2.5e9, 0, {2.5, 3}},
                      NormaliseCase{-1500, 0, {-1.5, 1}}, NormaliseCase{-0.005, 0, {-5, -1}},
                      NormaliseCase{0.01, 4, {0.01, 4}}, NormaliseCase{1500, -3, {1.5, -2}},
                      NormaliseCase{0, 7, {0, 0}},
                      NormaliseCase{std::numeric_limits<double>::infinity(), 3, {0, 0}},
                      NormaliseCase{-std::numeric_limits<double>::infinity(), -2, {0, 0}}));

// 2.5e6 is divided by 1000 twice, giving {2.5, 2}.
TEST(BigNumberTest, OneArgumentConstructorStartsAtMagnitudeZero) {
  ExpectFields(BigNumber(2.5e6), {2.5, 2});
  ExpectFields(BigNumber(), {0, 0});
  ExpectFields(BigNumber::zero, {0, 0});
  EXPECT_TRUE(BigNumber::zero.isZero());
  EXPECT_FALSE(BigNumber(0.5).isZero());
}

// NaN must not be turned into zero as the infinities are, and its magnitude is left alone. The
// fields are read directly because ExpectFields cannot match NaN.
TEST(BigNumberTest, NotANumberStaysAsItIs) {
  const BigNumber nan(std::numeric_limits<double>::quiet_NaN(), 3);
  EXPECT_TRUE(std::isnan(nan.coefficient));
  EXPECT_EQ(nan.magnitude, 3);
  EXPECT_EQ(nan.ToString(), "NaN");
}

// The normalising constructor would turn these into {5, 3} and {0, 0}.
TEST(BigNumberTest, FromRawKeepsStoredFieldsUnnormalised) {
  ExpectFields(BigNumber::FromRaw(5000, 2), {5000, 2});
  ExpectFields(BigNumber::FromRaw(0, 3), {0, 3});
}

// Zero with magnitude 400 must give 0: multiplying 0 by an overflowed power of 1000 would give
// NaN. A value of 1000 to the power 200 is 1e600, beyond the range of a double, so it becomes
// infinity.
TEST(BigNumberTest, ConvertsToDouble) {
  EXPECT_DOUBLE_EQ(BigNumber(123.5).ToDouble(), 123.5);
  EXPECT_DOUBLE_EQ(static_cast<double>(BigNumber(1.5, 2)), 1.5e6);
  EXPECT_DOUBLE_EQ(BigNumber(2, -1).ToDouble(), 0.002);
  EXPECT_EQ(BigNumber::FromRaw(0, 400).ToDouble(), 0.0);
  EXPECT_TRUE(std::isinf(BigNumber(1, 200).ToDouble()));
}

struct ArithmeticCase {
  // Becomes the end of the test's name, so it must be unique in the table and hold nothing but
  // letters, digits and underscores.
  const char* name;
  // Already computed when the table is built, so the test body does no arithmetic and only
  // compares.
  BigNumber result;
  Fields expected;
};

class BigNumberArithmeticTest : public ::testing::TestWithParam<ArithmeticCase> {};

TEST_P(BigNumberArithmeticTest, GivesNormalisedResult) { ExpectFields(GetParam().result, GetParam().expected); }

// Operands of different magnitude are brought to one scale first: 1000 + 5 is 1 + 0.005 at
// magnitude 1, giving {1.005, 1}. A result is renormalised only when it leaves the normal range,
// so 1,000,000 - 1,000 stays {0.999, 2}, while 50 times 40 at magnitudes 1 and 1 gives 2000 at
// magnitude 2 and then {2, 3}. With magnitudes 20 and 3 the smaller operand leaves no trace, but
// subtracting the larger one must still flip its sign. Dividing by zero gives zero, not infinity.
INSTANTIATE_TEST_SUITE_P(
    Cases, BigNumberArithmeticTest,
    ::testing::Values(
        ArithmeticCase{"SameMagnitudeAdd", BigNumber(1500) + BigNumber(500), {2, 1}},
        ArithmeticCase{"AddCarriesUp", BigNumber(999, 1) + BigNumber(1, 1), {1, 2}},
        ArithmeticCase{"AddSmallerRight", BigNumber(1, 1) + BigNumber(5), {1.005, 1}},
        ArithmeticCase{"AddSmallerLeft", BigNumber(5) + BigNumber(1, 1), {1.005, 1}},
        ArithmeticCase{"AddFifteenApartCounts", BigNumber(1, 15) + BigNumber(1, 0), {1, 15}},
        ArithmeticCase{"AddSixteenApartDropsRight", BigNumber(1, 20) + BigNumber(1, 3), {1, 20}},
        ArithmeticCase{"AddSixteenApartDropsLeft", BigNumber(1, 3) + BigNumber(1, 20), {1, 20}},
        ArithmeticCase{"AddToZero", BigNumber::zero + BigNumber(7, 4), {7, 4}},
        ArithmeticCase{"AddDouble", BigNumber(1, 1) + 500.0, {1.5, 1}},
        ArithmeticCase{"SubtractToZero", BigNumber(1, 2) - BigNumber(1, 2), {0, 0}},
        ArithmeticCase{"SubtractBorrows", BigNumber(1, 2) - BigNumber(1, 1), {0.999, 2}},
        ArithmeticCase{"SubtractGoesNegative", BigNumber(5) - BigNumber(1, 1), {-0.995, 1}},
        ArithmeticCase{"SubtractSixteenApartDropsRight", BigNumber(1, 20) - BigNumber(1, 3), {1, 20}},
        ArithmeticCase{"SubtractSixteenApartNegatesRight", BigNumber(1, 3) - BigNumber(1, 20), {-1, 20}},
        ArithmeticCase{"SubtractDouble", BigNumber(1, 1) - 250.0, {0.75, 1}},
        ArithmeticCase{"Multiply", BigNumber(2, 1) * BigNumber(3, 2), {6, 3}},
        ArithmeticCase{"MultiplyCarries", BigNumber(50, 1) * BigNumber(40, 1), {2, 3}},
        ArithmeticCase{"MultiplyByDouble", BigNumber(1.5, 1) * 2.0, {3, 1}},
        ArithmeticCase{"DoubleTimesNumber", 1000.0 * BigNumber(1.5, 1), {1.5, 2}},
        ArithmeticCase{"MultiplyByZero", BigNumber(5, 9) * 0.0, {0, 0}},
        ArithmeticCase{"Divide", BigNumber(2, 3) / BigNumber(4, 1), {0.5, 2}},
        ArithmeticCase{"DivideDropsBelowHundredth", BigNumber(1, 1) / 1e6, {1, -1}},
        ArithmeticCase{"DivideByDouble", BigNumber(1, 1) / 2.0, {0.5, 1}},
        ArithmeticCase{"DivideByZeroIsZero", BigNumber(5, 1) / BigNumber::zero, {0, 0}},
        ArithmeticCase{"DivideByZeroDoubleIsZero", BigNumber(5, 1) / 0.0, {0, 0}}),
    [](const ::testing::TestParamInfo<ArithmeticCase>& param) { return std::string(param.param.name); });

// Both operands meet at magnitude 1 as 1.5 + 0.5. A step that cannot run at compile time would
// break the build here.
TEST(BigNumberTest, ArithmeticIsConstexpr) {
  constexpr BigNumber sum = BigNumber(1500) + 500.0;
  static_assert(sum.magnitude == 1 && sum.coefficient == 2.0);
}

TEST(BigNumberTest, HugeMagnitudesFromASaveDoNotOverflow) {
  // Values a damaged save could hold; the sums must stay defined (checked under UBSan).
  const BigNumber high = BigNumber::FromRaw(1, INT_MAX);
  // The gap between these two magnitudes does not fit an int, so a plain subtraction of one from
  // the other would overflow.
  const BigNumber low = BigNumber::FromRaw(1, INT_MIN);
  ExpectFields(high + low, {1, INT_MAX});
  ExpectFields(low - high, {-1, INT_MAX});
  EXPECT_GT(high, low);
  EXPECT_FALSE(high == low);
}

struct CompareCase {
  BigNumber left;
  BigNumber right;
  // The sign CompareTo must return: -1, 0 or 1. The test also swaps the operands and expects the
  // negated value.
  int expected;
};

class BigNumberCompareTest : public ::testing::TestWithParam<CompareCase> {};

// The four operators are checked against the same expected value, so they cannot drift apart from
// CompareTo.
TEST_P(BigNumberCompareTest, OrdersByValue) {
  const CompareCase& c = GetParam();
  EXPECT_EQ(c.left.CompareTo(c.right), c.expected);
  EXPECT_EQ(c.right.CompareTo(c.left), -c.expected);
  EXPECT_EQ(c.left < c.right, c.expected == -1);
  EXPECT_EQ(c.left <= c.right, c.expected <= 0);
  EXPECT_EQ(c.left > c.right, c.expected == 1);
  EXPECT_EQ(c.left >= c.right, c.expected >= 0);
}

// Signs have to be settled before magnitudes. Zero has magnitude 0, yet it is less than {1, -20}
// and greater than {-1, 9}-like negatives. Between two negatives the larger magnitude is the
// smaller number, so {-1, 20} sorts below {-999, 3}.
INSTANTIATE_TEST_SUITE_P(
    Cases, BigNumberCompareTest,
    ::testing::Values(CompareCase{BigNumber(999, 1), BigNumber(1, 2), -1},
                      CompareCase{BigNumber(1, 2), BigNumber(1, 2), 0},
                      CompareCase{BigNumber(5), BigNumber(7), -1},
                      CompareCase{BigNumber(1, 20), BigNumber(999, 3), 1},
                      CompareCase{BigNumber(-1, 20), BigNumber(-999, 3), -1},
                      CompareCase{BigNumber(-1, 3), BigNumber(-1, 2), -1},
                      CompareCase{BigNumber(1), BigNumber(-1, 9), 1},
                      CompareCase{BigNumber::zero, BigNumber(-5), 1},
                      CompareCase{BigNumber::zero, BigNumber(5), -1},
                      CompareCase{BigNumber::zero, BigNumber(1, -20), -1},
                      CompareCase{BigNumber::zero, BigNumber(-1, -20), 1},
                      CompareCase{BigNumber::zero, BigNumber::zero, 0},
                      CompareCase{BigNumber(2, -1), BigNumber(1, -1), 1}));

struct EqualityCase {
  BigNumber left;
  BigNumber right;
  bool equal;
};

class BigNumberEqualityTest : public ::testing::TestWithParam<EqualityCase> {};

// Equality is checked from both sides, since the operands may have different magnitudes and the
// result must not depend on which comes first.
TEST_P(BigNumberEqualityTest, AgreesToAThousandthOfTheSmallerUnit) {
  const EqualityCase& c = GetParam();
  EXPECT_EQ(c.left.Equals(c.right), c.equal);
  EXPECT_EQ(c.left == c.right, c.equal);
  EXPECT_EQ(c.right == c.left, c.equal);
  EXPECT_EQ(c.left != c.right, !c.equal);
}

// The cases fit cutting to three decimals at the smaller magnitude, not a tolerance. 1.2341 and
// 1.2349 both cut to 1.234 and are equal. {1, 2} is 1000 at magnitude 1, and 999.9999 cuts to
// 999.999, so they differ although they are only 0.0001 apart. {0.5, 2} and the raw {500, 1} are
// the same 500,000 and must match.
INSTANTIATE_TEST_SUITE_P(
    Cases, BigNumberEqualityTest,
    ::testing::Values(EqualityCase{BigNumber(1.2341, 2), BigNumber(1.2349, 2), true},
                      EqualityCase{BigNumber(1, 2), BigNumber(1, 4), false},
                      EqualityCase{BigNumber(1'000'500), BigNumber(1'000'900), true},
                      EqualityCase{BigNumber(1'000'500), BigNumber(1'001'500), false},
                      EqualityCase{BigNumber(0.5, 2), BigNumber::FromRaw(500, 1), true},
                      EqualityCase{BigNumber(1, 2), BigNumber(999.9999, 1), false},
                      EqualityCase{BigNumber(-3, 1), BigNumber(-3.0004, 1), true},
                      EqualityCase{BigNumber(3, 1), BigNumber(-3, 1), false},
                      EqualityCase{BigNumber::zero, BigNumber::zero, true}));

struct TextCase {
  BigNumber value;
  const char* text;
};

class BigNumberTextTest : public ::testing::TestWithParam<TextCase> {};

// ToString and ToStdString must write the same text.
TEST_P(BigNumberTextTest, WritesDisplayText) {
  EXPECT_EQ(GetParam().value.ToString(), GetParam().text);
  EXPECT_EQ(GetParam().value.ToStdString(), GetParam().text);
}

// Up to three numerals are shown: two decimals below 10, one below 100 and none from 100, so 1500
// is 1.50K, 12,345 is 12.3K and 123,456 is 123K. A whole coefficient drops its decimals, as in 1K.
INSTANTIATE_TEST_SUITE_P(
    Examples, BigNumberTextTest,
    ::testing::Values(TextCase{BigNumber(0), "0"}, TextCase{BigNumber(7), "7"}, TextCase{BigNumber(999), "999"},
                      TextCase{BigNumber(1000), "1K"}, TextCase{BigNumber(1500), "1.50K"},
                      TextCase{BigNumber(12'345), "12.3K"}, TextCase{BigNumber(123'456), "123K"},
                      TextCase{BigNumber(1e6), "1M"}, TextCase{BigNumber(2.5e6), "2.50M"},
                      TextCase{BigNumber(3.2e9), "3.20B"}, TextCase{BigNumber(1e12), "1T"},
                      TextCase{BigNumber(1e15), "1a"}, TextCase{BigNumber(4.56e18), "4.56b"}));

// Rounding applies where decimals are written: 1.999 rounds to 2.00 and becomes 2K, but 999.999 is
// cut to 999K. 1.125 is an exact tie and goes to the even 1.12, while 2.675 is stored slightly
// below its written value and so gives 2.67.
INSTANTIATE_TEST_SUITE_P(
    Edges, BigNumberTextTest,
    ::testing::Values(
        // Magnitude 0 and the below-one case of magnitude 1 are cut to a plain integer.
        TextCase{BigNumber(999.99), "999"}, TextCase{BigNumber(12.5), "12"}, TextCase{BigNumber(0.75), "0"},
        TextCase{BigNumber::FromRaw(0.5, 1), "500"},
        // Three numerals: rounded half to even on the stored double; whole results written alone.
        TextCase{BigNumber(1999), "2K"}, TextCase{BigNumber(1005), "1K"}, TextCase{BigNumber(2001), "2K"},
        TextCase{BigNumber(1290), "1.29K"}, TextCase{BigNumber(1050), "1.05K"},
        TextCase{BigNumber(12'500), "12.5K"}, TextCase{BigNumber(99'960), "100K"},
        TextCase{BigNumber(999'999), "999K"}, TextCase{BigNumber(1125), "1.12K"},
        TextCase{BigNumber(12'250), "12.2K"}, TextCase{BigNumber(2675), "2.67K"},
        TextCase{BigNumber(12'350), "12.3K"},
        // A coefficient below one borrows from the magnitude before the numerals are written.
        TextCase{BigNumber::FromRaw(0.5, 2), "500K"}, TextCase{BigNumber::FromRaw(0.05, 3), "50M"},
        TextCase{BigNumber(0.005), "5Kᵗʰ"}, TextCase{BigNumber::FromRaw(0.5, -1), "500Mᵗʰ"},
        TextCase{BigNumber(1, -5), "1aᵗʰ"},
        // Stored values outside the normal range still write something and stop.
        TextCase{BigNumber::FromRaw(5000, 2), "5000M"}, TextCase{BigNumber::FromRaw(0, 3), "0"},
        TextCase{BigNumber::FromRaw(std::numeric_limits<double>::infinity(), 2), "Infinity"}));

// A value cut to zero loses its minus sign. At magnitude 1 a negative is written as a plain
// integer, so {-1.5, 1} reads -1500 where 1500 reads 1.50K; from magnitude 2 the suffix returns.
INSTANTIATE_TEST_SUITE_P(
    Negatives, BigNumberTextTest,
    ::testing::Values(TextCase{BigNumber(-12.5), "-12"}, TextCase{BigNumber(-0.75), "0"},
                      TextCase{BigNumber(-1.5, 1), "-1500"}, TextCase{BigNumber(-1.5, 2), "-1.50M"},
                      TextCase{BigNumber::FromRaw(-0.5, 3), "-500M"}, TextCase{BigNumber(-5, -1), "-5Kᵗʰ"},
                      TextCase{BigNumber(-4.56e18), "-4.56b"}));

// The returned view is valid only until the next ToString call, which overwrites the same buffer.
// The first text must be copied before the second call, and callers that keep text need to do the
// same.
TEST(BigNumberTest, ToStringReusesOneBuffer) {
  const std::string_view first = BigNumber(1500).ToString();
  const std::string kept(first);
  const std::string_view second = BigNumber(2.5e6).ToString();
  EXPECT_EQ(first.data(), second.data());
  EXPECT_EQ(kept, "1.50K");
  EXPECT_EQ(second, "2.50M");
}

struct NameCase {
  int magnitude;
  const char* name;
};

class MagnitudeNameTest : public ::testing::TestWithParam<NameCase> {};

TEST_P(MagnitudeNameTest, NamesMagnitude) {
  EXPECT_EQ(BigNumber::GetMagnitudeName(GetParam().magnitude), GetParam().name);
}

// From magnitude 5 the names count like spreadsheet columns: 5 to 30 are a to z, 31 starts at aa,
// 706 is zz and 707 is aaa. Negative magnitudes take the name of their absolute value plus a
// suffix. INT_MIN has no positive counterpart in int, so its name comes out one letter after that
// of INT_MAX.
INSTANTIATE_TEST_SUITE_P(
    Cases, MagnitudeNameTest,
    ::testing::Values(NameCase{0, ""}, NameCase{1, "K"}, NameCase{2, "M"}, NameCase{3, "B"}, NameCase{4, "T"},
                      NameCase{5, "a"}, NameCase{6, "b"}, NameCase{30, "z"}, NameCase{31, "aa"},
                      NameCase{32, "ab"}, NameCase{56, "az"}, NameCase{57, "ba"}, NameCase{706, "zz"},
                      NameCase{707, "aaa"}, NameCase{INT_MAX, "fxshrxs"}, NameCase{-1, "Kᵗʰ"},
                      NameCase{-4, "Tᵗʰ"}, NameCase{-5, "aᵗʰ"}, NameCase{-31, "aaᵗʰ"},
                      NameCase{INT_MIN, "fxshrxtᵗʰ"}));

// Spelling the suffix as bytes keeps this check independent of the encoding the source file is
// read in.
TEST(MagnitudeNameTest, SuffixIsUtf8ModifierLetters) {
  EXPECT_EQ(BigNumber::GetMagnitudeName(-1), "K\xE1\xB5\x97\xCA\xB0");
}

}  // namespace
