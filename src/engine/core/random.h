#pragma once

#include <cstdint>

namespace engine {

// A small seedable generator (xoshiro256**, seeded through splitmix64). The same seed gives the same
// sequence on every platform and compiler, so a seeded run of the game is reproducible.
class Random {
 public:
  explicit Random(std::uint64_t seed = 1) { Seed(seed); }

  void Seed(std::uint64_t seed);

  // Uniform in [minInclusive, maxExclusive); returns minInclusive when the range is empty
  // (maxExclusive <= minInclusive).
  int Range(int minInclusive, int maxExclusive);
  // Uniform in [min, max); returns min when max <= min.
  float Range(float min, float max);
  // Uniform in [0, 1).
  float Value();

  std::uint64_t NextUInt64();

 private:
  // Uniform in [0, bound) without modulo bias; bound > 0.
  std::uint64_t Below(std::uint64_t bound);

  std::uint64_t _state[4] = {};
};

// The current runtime's generator (seeded from RuntimeOptions::seed), or a process-wide one seeded with 1
// when no runtime exists.
Random& DefaultRandom();

}  // namespace engine
