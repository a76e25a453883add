/*
 * Packs byte sequences of different shapes and unpacks them again, then feeds the unpacker streams
 * that are cut, altered or given the wrong expected size. The caller passes the original size to
 * the unpacker, and a result must have exactly that size or be refused. Inputs are generated from
 * fixed seeds, so a failure repeats.
 */
#include "engine/navigation/byte_packer.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace {

using Bytes = std::vector<unsigned char>;

// Bytes come from the top of a linear congruential state, whose low bits repeat in short cycles.
// `alphabet` must be at least 1: 256 gives noise with little to match, 3 gives plenty of repeats.
Bytes Pattern(std::size_t size, std::uint32_t seed, int alphabet) {
  Bytes bytes(size);
  std::uint32_t state = seed;
  for (unsigned char& byte : bytes) {
    state = state * 1664525u + 1013904223u;
    byte = static_cast<unsigned char>((state >> 24) % static_cast<std::uint32_t>(alphabet));
  }
  return bytes;
}

Bytes Concat(Bytes a, const Bytes& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

TEST(BytePackerTest, UnpacksToWhatWasPacked) {
  struct Case {
    std::string name;
    Bytes bytes;
  };
  const Bytes noise = Pattern(3000, 7, 256);
  // In the far-back case the second copy of the noise starts 73000 bytes after the first, more
  // than a 16-bit distance can express.
  const std::vector<Case> cases = {
      {"nothing", {}},
      {"one byte", {42}},
      {"shorter than a match", {1, 2, 3}},
      {"a long run (overlapping match, long length)", Bytes(5000, 0)},
      {"noise (long literal runs)", noise},
      {"noise repeated far back", Concat(Concat(noise, Pattern(70000, 3, 256)), noise)},
      {"few symbols", Pattern(20000, 11, 3)},
  };
  for (const Case& test : cases) {
    const Bytes packed = engine::PackBytes(test.bytes);
    const auto unpacked = engine::UnpackBytes(packed, test.bytes.size());
    ASSERT_TRUE(unpacked.has_value()) << test.name;
    EXPECT_EQ(*unpacked, test.bytes) << test.name;
  }
  EXPECT_LT(engine::PackBytes(Bytes(5000, 0)).size(), 40u);
  EXPECT_LT(engine::PackBytes(Concat(noise, noise)).size(), noise.size() + 100);
}

TEST(BytePackerTest, RefusesDamagedStreams) {
  // Two equal halves give the packer something to match, so the damage below can hit matches as
  // well as literals.
  const Bytes original = Concat(Pattern(400, 5, 4), Pattern(400, 5, 4));
  const Bytes packed = engine::PackBytes(original);
  ASSERT_GT(packed.size(), 8u);
  EXPECT_FALSE(engine::UnpackBytes(packed, original.size() + 1)) << "shorter than it should be";
  EXPECT_FALSE(engine::UnpackBytes(packed, original.size() - 1)) << "longer than it should be";
  for (std::size_t cut = 0; cut < packed.size(); ++cut) {
    const auto unpacked = engine::UnpackBytes(std::span(packed).first(cut), original.size());
    EXPECT_FALSE(unpacked.has_value()) << "cut at " << cut;
  }
  // A match reaching back before the first byte.
  EXPECT_FALSE(engine::UnpackBytes(Bytes{0x10, 'a', 0x05, 0x00, 0x00}, 5));
  EXPECT_FALSE(engine::UnpackBytes(Bytes{0x10, 'a', 0x00, 0x00, 0x00}, 5)) << "distance 0";
  // Every single damaged byte either unpacks to something of the right size or is refused: never more.
  for (std::size_t at = 0; at < packed.size(); ++at) {
    Bytes damaged = packed;
    // XOR with a nonzero value changes the byte whatever it was.
    damaged[at] ^= 0x5A;
    const auto unpacked = engine::UnpackBytes(damaged, original.size());
    if (unpacked) {
      EXPECT_EQ(unpacked->size(), original.size());
    }
  }
}

}  // namespace
