#pragma once

#include <cstddef>
#include <optional>
#include <span>
#include <vector>

namespace engine {

// A small LZ77 packer for the baked navigation meshes. A town's meshes repeat one another (the same
// streets with a district more or less), so matches reach back over the whole buffer: a town's dozen
// meshes pack to under a third. Written here rather than taken from a compression library because the
// browser build would have to compile one from source for this file alone.
//
// The packed stream is a run of sequences: a token byte (literal count in the high four bits, match
// length minus 4 in the low four; 15 in either means more length bytes follow, each adding up to 255,
// the last one under 255), the literals, then, unless the stream ends, a 3-byte little-endian distance
// back to the match's start and its extra length bytes.
std::vector<unsigned char> PackBytes(std::span<const unsigned char> bytes);
// The unpacked bytes, or nothing when the stream is damaged: a distance before the start, a length past
// its end, or a result that is not exactly `unpackedSize` long.
std::optional<std::vector<unsigned char>> UnpackBytes(std::span<const unsigned char> packed, std::size_t unpackedSize);

}  // namespace engine
