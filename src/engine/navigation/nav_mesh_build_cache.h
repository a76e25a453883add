#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

#include "engine/navigation/nav_mesh_input.h"
#include "engine/navigation/nav_mesh_settings.h"

namespace engine {

class NavMeshData;

// The packed meshes of the last few inputs built. A town builds the same few meshes over and over: the
// same scene loaded again for the next town, the same regions opened in the same order, a gate that
// closes again. Recast takes tens of milliseconds for one, a copy of its result microseconds, and the
// result depends on nothing but the input and the settings: an exact match of both gives the very bytes a
// build would. A pair of towns makes some fifteen meshes before its first one comes round again, so the
// cache keeps twice that (a few tens of kilobytes each); least recently used entries make room. Main
// thread only, like the meshes.
class NavMeshBuildCache {
 public:
  static constexpr std::size_t DefaultCapacity = 32;

  explicit NavMeshBuildCache(std::size_t capacity = DefaultCapacity) : _capacity(capacity) {}

  // Fills `data` (allocated as Detour frees it) with the mesh built from exactly this input and these
  // settings, and returns its polygon count; nothing when none is kept.
  std::optional<int> Find(const NavMeshInput& input, const NavMeshSettings& settings, NavMeshData& data);
  // Keeps a copy of a successful build's result.
  void Store(const NavMeshInput& input, const NavMeshSettings& settings, const NavMeshData& data, int polygons);

  std::size_t Size() const { return _entries.size(); }

 private:
  struct Entry {
    NavMeshInput input;
    NavMeshSettings settings;
    std::vector<unsigned char> bytes;
    int polygons = 0;
    std::uint64_t lastUse = 0;
  };

  std::size_t _capacity;
  std::vector<Entry> _entries;
  std::uint64_t _uses = 0;
};

}  // namespace engine
