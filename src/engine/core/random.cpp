#include "engine/core/random.h"

#include <cmath>

#include "engine/core/runtime.h"

namespace engine {

namespace {

std::uint64_t SplitMix64(std::uint64_t& state) {
  std::uint64_t z = (state += 0x9e3779b97f4a7c15ULL);
  z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
  z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
  return z ^ (z >> 31);
}

std::uint64_t RotateLeft(std::uint64_t value, int bits) { return (value << bits) | (value >> (64 - bits)); }

}  // namespace

void Random::Seed(std::uint64_t seed) {
  // splitmix64 spreads any seed (0 included) over the whole state, which xoshiro needs non-zero.
  std::uint64_t mixer = seed;
  for (std::uint64_t& word : _state) word = SplitMix64(mixer);
}

std::uint64_t Random::NextUInt64() {
  const std::uint64_t result = RotateLeft(_state[1] * 5, 7) * 9;
  const std::uint64_t shifted = _state[1] << 17;
  _state[2] ^= _state[0];
  _state[3] ^= _state[1];
  _state[1] ^= _state[2];
  _state[0] ^= _state[3];
  _state[2] ^= shifted;
  _state[3] = RotateLeft(_state[3], 45);
  return result;
}

std::uint64_t Random::Below(std::uint64_t bound) {
  // Values under the threshold would make some residues more likely than others.
  const std::uint64_t threshold = (0 - bound) % bound;
  while (true) {
    const std::uint64_t value = NextUInt64();
    if (value >= threshold) return value % bound;
  }
}

int Random::Range(int minInclusive, int maxExclusive) {
  if (maxExclusive <= minInclusive) return minInclusive;
  const auto width = static_cast<std::uint64_t>(static_cast<std::int64_t>(maxExclusive) - minInclusive);
  return static_cast<int>(minInclusive + static_cast<std::int64_t>(Below(width)));
}

float Random::Value() {
  // The top 24 bits: every float in [0, 1) on a 2^-24 grid, equally likely.
  return static_cast<float>(NextUInt64() >> 40) * 0x1.0p-24f;
}

float Random::Range(float min, float max) {
  if (!(max > min)) return min;
  const float value = min + (max - min) * Value();
  // Rounding can land exactly on max; the range is half-open.
  return value < max ? value : std::nextafter(max, min);
}

Random& DefaultRandom() {
  if (Runtime::HasCurrent()) return Runtime::Current().GetRandom();
  static Random fallback(1);
  return fallback;
}

}  // namespace engine
