#pragma once

#include <array>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <string_view>

#include "utils/truncate_to_int32.h"

// An amount of money: coefficient × 1000^magnitude. Prices grow far past what a 64-bit integer holds, so
// the game keeps a short coefficient and a power of one thousand instead and writes them as 1.50K, 12.3M, 2a.
//
// Every constructor and operator normalises: zero (and an infinite coefficient) is (0, 0); otherwise
// 0.01 <= |coefficient| < 1000. A not-a-number coefficient is kept as it is. FromRaw() takes fields as
// stored (a value read from the save file), without normalising.
//
// The two fields are saved in the save file, in this order; keep the layout.
struct BigNumber {
  double coefficient;
  int32_t magnitude;

  // Two values whose magnitudes are this far apart are too far apart to combine: the smaller one is lost.
  static constexpr int MaxMagnitudeDistance = 16;

  constexpr BigNumber() : coefficient(0.0), magnitude(0) {}
  // Implicit on purpose: prices and rewards are written as plain numbers throughout the game code.
  constexpr BigNumber(double value) : BigNumber(Normalised(value, 0)) {}
  constexpr BigNumber(double coefficient_, int magnitude_) : BigNumber(Normalised(coefficient_, magnitude_)) {}

  // The fields exactly as given (a save file's value is taken as stored).
  static constexpr BigNumber FromRaw(double coefficient_, int32_t magnitude_) {
    BigNumber raw;
    raw.coefficient = coefficient_;
    raw.magnitude = magnitude_;
    return raw;
  }

  static const BigNumber zero;

  constexpr bool isZero() const { return coefficient == 0.0; }

  // Computed in double, so a large value overflows to infinity.
  double ToDouble() const {
    if (magnitude == 0) return coefficient;
    if (coefficient == 0.0) return 0.0;
    return coefficient * std::pow(1000.0, static_cast<double>(magnitude));
  }
  explicit operator double() const { return ToDouble(); }

  // -1, 0 or 1.
  constexpr int CompareTo(const BigNumber& other) const;

  // Approximate: equal when both agree to a thousandth of the smaller magnitude's unit. This is the
  // equality observable properties use to decide whether a new amount is a change.
  constexpr bool Equals(const BigNumber& other) const;

  // The display text (0, 999, 1.50K, 12.3M, 2a, 5Kᵗʰ). Magnitude 0, and magnitude 1 below one thousand,
  // are cut to a plain integer; otherwise three numerals (half to even on the exact stored double, so
  // 1,005 shows 1K) and the magnitude's name. A negative amount beyond those two cases is a minus sign
  // and the text of its size (-1.50M). Values only a damaged save holds still give a finite text
  // ("NaN", "Infinity", an unnormalised zero "0").
  // The view points into the one reusable buffer of the type and stays valid until the next ToString
  // call; main thread only.
  std::string_view ToString() const;
  std::string ToStdString() const { return std::string(ToString()); }

  // "", "K", "M", "B", "T", then "a".."z", "aa".. for magnitudes 5 and up; a negative magnitude is the
  // name of its absolute value followed by "ᵗʰ" (UTF-8). The view stays valid until the next call.
  static std::string_view GetMagnitudeName(int magnitude);

  // Powers of one thousand used to line up two magnitudes: 1000^0 .. 1000^15.
  static constexpr std::array<double, MaxMagnitudeDistance> PowersOfThousand = {
      1e0, 1e3, 1e6, 1e9, 1e12, 1e15, 1e18, 1e21, 1e24, 1e27, 1e30, 1e33, 1e36, 1e39, 1e42, 1e45};

  static constexpr BigNumber Normalised(double c, int64_t m) {
    if (c == 0.0 || c == std::numeric_limits<double>::infinity() ||
        c == -std::numeric_limits<double>::infinity()) {
      return BigNumber();
    }
    // A NaN fails both tests and stays as it is.
    while (c > -0.01 && c < 0.01) {
      c *= 1000.0;
      --m;
    }
    while (c >= 1000.0 || c <= -1000.0) {
      c /= 1000.0;
      ++m;
    }
    // Magnitudes only leave the Int32 range for values no game reaches; wrap rather than misbehave.
    return FromRaw(c, static_cast<int32_t>(m));
  }

  friend constexpr BigNumber operator+(const BigNumber& a, const BigNumber& b) {
    const int64_t d = int64_t{a.magnitude} - b.magnitude;
    if (d == 0) return Normalised(a.coefficient + b.coefficient, a.magnitude);
    if (d > 0) {
      if (d >= MaxMagnitudeDistance) return a;
      return Normalised(a.coefficient + b.coefficient / PowersOfThousand[d], a.magnitude);
    }
    if (d <= -MaxMagnitudeDistance) return b;
    return Normalised(a.coefficient / PowersOfThousand[-d] + b.coefficient, b.magnitude);
  }

  friend constexpr BigNumber operator-(const BigNumber& a, const BigNumber& b) {
    const int64_t d = int64_t{a.magnitude} - b.magnitude;
    if (d == 0) return Normalised(a.coefficient - b.coefficient, a.magnitude);
    if (d > 0) {
      if (d >= MaxMagnitudeDistance) return a;
      return Normalised(a.coefficient - b.coefficient / PowersOfThousand[d], a.magnitude);
    }
    if (d <= -MaxMagnitudeDistance) return FromRaw(-b.coefficient, b.magnitude);
    return Normalised(a.coefficient / PowersOfThousand[-d] - b.coefficient, b.magnitude);
  }

  friend constexpr BigNumber operator*(const BigNumber& a, const BigNumber& b) {
    return Normalised(a.coefficient * b.coefficient, int64_t{a.magnitude} + b.magnitude);
  }
  // Dividing by zero gives an infinite coefficient, which normalises to zero.
  friend constexpr BigNumber operator/(const BigNumber& a, const BigNumber& b) {
    return Normalised(a.coefficient / b.coefficient, int64_t{a.magnitude} - b.magnitude);
  }

  friend constexpr BigNumber operator+(const BigNumber& a, double x) { return a + BigNumber(x); }
  friend constexpr BigNumber operator-(const BigNumber& a, double x) { return a - BigNumber(x); }
  friend constexpr BigNumber operator*(const BigNumber& a, double x) {
    return Normalised(a.coefficient * x, a.magnitude);
  }
  friend constexpr BigNumber operator*(double x, const BigNumber& a) {
    return Normalised(a.coefficient * x, a.magnitude);
  }
  friend constexpr BigNumber operator/(const BigNumber& a, double x) {
    return Normalised(a.coefficient / x, a.magnitude);
  }

  friend constexpr bool operator<(const BigNumber& a, const BigNumber& b) { return a.CompareTo(b) == -1; }
  friend constexpr bool operator<=(const BigNumber& a, const BigNumber& b) { return a.CompareTo(b) <= 0; }
  friend constexpr bool operator>(const BigNumber& a, const BigNumber& b) { return a.CompareTo(b) == 1; }
  friend constexpr bool operator>=(const BigNumber& a, const BigNumber& b) { return a.CompareTo(b) >= 0; }
  friend constexpr bool operator==(const BigNumber& a, const BigNumber& b) { return a.Equals(b); }
  friend constexpr bool operator!=(const BigNumber& a, const BigNumber& b) { return !a.Equals(b); }

 private:
  static constexpr int Sign(double v) { return v > 0.0 ? 1 : (v < 0.0 ? -1 : 0); }
};

inline constexpr BigNumber BigNumber::zero{};

constexpr int BigNumber::CompareTo(const BigNumber& other) const {
  const double a = coefficient;
  const double b = other.coefficient;
  const int64_t d = int64_t{magnitude} - other.magnitude;
  if (d < MaxMagnitudeDistance && d > -MaxMagnitudeDistance) {
    // Scale the side with the larger magnitude to the other's unit and compare. Scaling keeps signs, so
    // this also orders a positive against a negative or zero value. Written without branches: in a list
    // of prices the sign of d is as good as random, and mispredictions would cost more than the work.
    const double left = a * PowersOfThousand[d > 0 ? d : 0];
    const double right = b * PowersOfThousand[d < 0 ? -d : 0];
    return static_cast<int>(left > right) - static_cast<int>(left < right);
  }

  // Too far apart to line up: signs first, then the larger magnitude decides by its own sign.
  if (a > 0.0 && b <= 0.0) return 1;
  if (a < 0.0 && b >= 0.0) return -1;
  // A zero on the dominant side (only possible unnormalised) defers to the sign of the other.
  if (d > 0) return a != 0.0 ? Sign(a) : -Sign(b);
  return b != 0.0 ? -Sign(b) : Sign(a);
}

constexpr bool BigNumber::Equals(const BigNumber& other) const {
  const int64_t d = int64_t{magnitude} - other.magnitude;
  if (d > 1 || d < -1) return false;
  double a = coefficient * 1000.0;
  double b = other.coefficient * 1000.0;
  if (d == 1) a *= 1000.0;
  if (d == -1) b *= 1000.0;
  return ::Utils::TruncateToInt32(a) == ::Utils::TruncateToInt32(b);
}
