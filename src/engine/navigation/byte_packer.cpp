/*
 * Packs a byte buffer by replacing repeats with references back into what came before, and
 * restores it. PackBytes scans forward greedily, finds earlier places through a hash table with
 * chains, and writes literals and matches through PutSequence. UnpackBytes walks the same
 * sequences and rebuilds the output from its own earlier bytes, checking lengths and distances
 * before it copies. The two sides share MinMatch and the 15-plus-extra-bytes length form, so a
 * change to either must be made in both.
 */
#include "engine/navigation/byte_packer.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>

namespace engine {

namespace {

// Subtracted from match lengths when packing and added back when unpacking. It is also the number
// of bytes HashAt reads.
constexpr std::size_t MinMatch = 4;
// The largest distance that fits the three bytes of a sequence.
constexpr std::size_t MaxDistance = (1u << 24) - 1;
// How many earlier places with the same four bytes are tried for a match: enough for these files, whose
// best matches are recent or a whole mesh back.
constexpr int ChainSteps = 64;
constexpr int HashBits = 16;

// Keeps the top 16 bits of the product as an index into `head`. The caller makes sure four bytes
// are readable at `p`.
std::uint32_t HashAt(const unsigned char* p) {
  std::uint32_t word;
  std::memcpy(&word, p, sizeof word);
  return (word * 2654435761u) >> (32 - HashBits);
}

// The last byte must be under 255, as that is what stops GetLength: 300 is written as 255, 45, and
// exactly 255 as 255, 0.
void PutLength(std::vector<unsigned char>& out, std::size_t extra) {
  while (extra >= 255) {
    out.push_back(255);
    extra -= 255;
  }
  out.push_back(static_cast<unsigned char>(extra));
}

void PutSequence(std::vector<unsigned char>& out, std::span<const unsigned char> literals, std::size_t distance,
                 std::size_t matchLength) {
  // A match of 4 also has code 0, so the code alone cannot mark the last sequence; the end of the
  // stream does.
  const std::size_t matchCode = matchLength == 0 ? 0 : matchLength - MinMatch;
  out.push_back(static_cast<unsigned char>((std::min<std::size_t>(literals.size(), 15) << 4) |
                                           std::min<std::size_t>(matchCode, 15)));
  if (literals.size() >= 15) PutLength(out, literals.size() - 15);
  out.insert(out.end(), literals.begin(), literals.end());
  if (matchLength == 0) return;
  out.push_back(static_cast<unsigned char>(distance));
  out.push_back(static_cast<unsigned char>(distance >> 8));
  out.push_back(static_cast<unsigned char>(distance >> 16));
  if (matchCode >= 15) PutLength(out, matchCode - 15);
}

// Reads a length's extra bytes; false when the stream ends inside them.
bool GetLength(std::span<const unsigned char> packed, std::size_t& at, std::size_t& length) {
  while (true) {
    if (at >= packed.size()) return false;
    const unsigned char part = packed[at++];
    length += part;
    if (part < 255) return true;
  }
}

}  // namespace

std::vector<unsigned char> PackBytes(std::span<const unsigned char> bytes) {
  std::vector<unsigned char> out;
  const std::size_t size = bytes.size();
  // `head` holds the latest position for each hash and `previous` links a position to the one
  // before it with the same hash; -1 ends a chain.
  std::vector<std::int64_t> head(std::size_t{1} << HashBits, -1);
  std::vector<std::int64_t> previous(size, -1);
  auto remember = [&](std::size_t at) {
    if (at + MinMatch > size) return;
    const std::uint32_t hash = HashAt(&bytes[at]);
    previous[at] = head[hash];
    head[hash] = static_cast<std::int64_t>(at);
  };

  std::size_t literalStart = 0;
  std::size_t at = 0;
  while (at < size) {
    std::size_t bestLength = 0;
    std::size_t bestDistance = 0;
    if (at + MinMatch <= size) {
      std::int64_t candidate = head[HashAt(&bytes[at])];
      for (int step = 0; step < ChainSteps && candidate >= 0; ++step) {
        const auto from = static_cast<std::size_t>(candidate);
        // Chains run from recent to old, so the rest are farther still.
        if (at - from > MaxDistance) break;
        // Counted from zero because different bytes can share a hash; such a candidate comes out
        // too short and is dropped.
        std::size_t length = 0;
        while (at + length < size && bytes[from + length] == bytes[at + length]) ++length;
        if (length > bestLength) {
          bestLength = length;
          bestDistance = at - from;
        }
        candidate = previous[from];
      }
    }
    if (bestLength < MinMatch) {
      remember(at);
      ++at;
      continue;
    }
    // For "abcabcabc" this writes three literals and a match of length 6 at distance 3, which
    // overlaps itself.
    PutSequence(out, bytes.subspan(literalStart, at - literalStart), bestDistance, bestLength);
    // Positions inside the match are entered too, so later matches can start there.
    for (std::size_t i = 0; i < bestLength; ++i) remember(at + i);
    at += bestLength;
    literalStart = at;
  }
  // Written even with no literals left, since UnpackBytes demands a closing sequence; empty input
  // packs to a single 0 byte.
  PutSequence(out, bytes.subspan(literalStart, size - literalStart), 0, 0);
  return out;
}

std::optional<std::vector<unsigned char>> UnpackBytes(std::span<const unsigned char> packed, std::size_t unpackedSize) {
  std::vector<unsigned char> out;
  out.reserve(unpackedSize);
  std::size_t at = 0;
  bool ended = false;  // by the last sequence, the one without a match: a stream cut after a match is refused
  while (at < packed.size()) {
    const unsigned char token = packed[at++];
    std::size_t literals = token >> 4;
    if (literals == 15 && !GetLength(packed, at, literals)) return std::nullopt;
    // Compares with the room left, which cannot wrap: `at` and the output size never pass their
    // limits.
    if (literals > packed.size() - at || literals > unpackedSize - out.size()) return std::nullopt;
    out.insert(out.end(), packed.begin() + static_cast<std::ptrdiff_t>(at),
               packed.begin() + static_cast<std::ptrdiff_t>(at + literals));
    at += literals;
    if (at == packed.size()) {
      // Only the last sequence has no match, and it says so with a match code of 0.
      if ((token & 15) != 0) return std::nullopt;
      ended = true;
      break;
    }
    if (packed.size() - at < 3) return std::nullopt;
    const std::size_t distance = packed[at] | static_cast<std::size_t>(packed[at + 1]) << 8 |
                                 static_cast<std::size_t>(packed[at + 2]) << 16;
    at += 3;
    std::size_t length = token & 15;
    if (length == 15 && !GetLength(packed, at, length)) return std::nullopt;
    length += MinMatch;
    if (distance == 0 || distance > out.size() || length > unpackedSize - out.size()) return std::nullopt;
    // Byte by byte: a match may overlap the bytes it writes (a run).
    const std::size_t from = out.size() - distance;
    // With distance 1 and length 5, the last byte is repeated five times.
    for (std::size_t i = 0; i < length; ++i) out.push_back(out[from + i]);
  }
  if (!ended || out.size() != unpackedSize) return std::nullopt;
  return out;
}

}  // namespace engine
