#include "engine/navigation/nav_mesh_key.h"

#include <cstddef>
#include <vector>

#include "engine/core/bit_cast.h"
#include "engine/navigation/nav_mesh_input.h"
#include "engine/navigation/nav_mesh_settings.h"

namespace engine {

namespace {

// Raised with any change to what the key covers, so that keys written before no longer match.
constexpr std::uint64_t KeyVersion = 1;

// A word-at-a-time multiply-rotate hash closed by SplitMix64's finaliser: fast over the tens of
// kilobytes of a town's input, and every input bit reaches every key bit.
class KeyHasher {
 public:
  void Add(std::uint64_t word) {
    _state = (_state ^ word) * 0x9E3779B97F4A7C15ull;
    _state = (_state << 31) | (_state >> 33);
  }
  void Add(float value) { Add(static_cast<std::uint64_t>(BitCast<std::uint32_t>(value))); }
  void Add(int value) { Add(static_cast<std::uint64_t>(static_cast<std::uint32_t>(value))); }
  void Add(bool value) { Add(static_cast<std::uint64_t>(value ? 1 : 0)); }

  // Two floats a word: the vertices are most of the input.
  void AddAll(const std::vector<float>& values) {
    Add(static_cast<std::uint64_t>(values.size()));
    std::size_t i = 0;
    for (; i + 1 < values.size(); i += 2) {
      Add(static_cast<std::uint64_t>(BitCast<std::uint32_t>(values[i])) |
          static_cast<std::uint64_t>(BitCast<std::uint32_t>(values[i + 1])) << 32);
    }
    if (i < values.size()) Add(values[i]);
  }
  template <class T>
  void AddAll(const std::vector<T>& values) {
    Add(static_cast<std::uint64_t>(values.size()));
    for (const T value : values) Add(value);
  }

  std::uint64_t Finish() const {
    std::uint64_t z = _state;
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
  }

 private:
  std::uint64_t _state = 0x6A09E667F3BCC909ull;
};

void AddSettings(KeyHasher& hasher, const NavMeshSettings& s) {
  for (const float value : {s.cellSize, s.cellHeight, s.agentRadius, s.agentHeight, s.agentMaxClimb,
                            s.agentMaxSlopeDegrees, s.regionMinSize, s.regionMergeSize, s.edgeMaxLength,
                            s.edgeMaxError, s.detailSampleDistance, s.detailSampleMaxError}) {
    hasher.Add(value);
  }
  hasher.Add(s.maxVertsPerPoly);
  // The query settings do not change the mesh; they are part of the settings all the same, so that a key
  // stands for everything a build is asked with.
  hasher.Add(s.queryExtents.x);
  hasher.Add(s.queryExtents.y);
  hasher.Add(s.queryExtents.z);
  hasher.Add(s.maxSearchNodes);
}

}  // namespace

NavMeshKey NavMeshKeyOf(const NavMeshInput& input, const NavMeshSettings& settings) {
  KeyHasher hasher;
  hasher.Add(KeyVersion);
  AddSettings(hasher, settings);
  hasher.AddAll(input.Vertices());
  hasher.AddAll(input.Indices());
  hasher.AddAll(input.Walkable());
  hasher.Add(static_cast<std::uint64_t>(input.Boxes().size()));
  for (const NavMeshInput::Box& box : input.Boxes()) {
    for (const float value : {box.center.x, box.center.y, box.center.z, box.halfExtents.x, box.halfExtents.y,
                              box.halfExtents.z, box.rotation.x, box.rotation.y, box.rotation.z, box.rotation.w}) {
      hasher.Add(value);
    }
    hasher.Add(box.walkable);
  }
  return NavMeshKey{hasher.Finish()};
}

}  // namespace engine
