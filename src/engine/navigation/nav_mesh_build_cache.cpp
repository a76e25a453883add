/*
 * Keeps packed meshes with the input and settings they came from, and hands out copies on an exact
 * match. A use counter, raised by each hit and each store, orders the entries by age.
 */
#include "engine/navigation/nav_mesh_build_cache.h"

#include <DetourAlloc.h>

#include <algorithm>
#include <cstring>

#include "engine/navigation/nav_mesh_builder.h"

namespace engine {

std::optional<int> NavMeshBuildCache::Find(const NavMeshInput& input, const NavMeshSettings& settings,
                                           NavMeshData& data) {
  for (Entry& entry : _entries) {
    if (entry.settings != settings || entry.input != input) continue;
    // The receiver frees its buffer with dtFree, so the copy must come from dtAlloc.
    auto* copy = static_cast<unsigned char*>(dtAlloc(static_cast<int>(entry.bytes.size()), DT_ALLOC_PERM));
    if (copy == nullptr) return std::nullopt;  // out of memory: the caller builds, and fails as a build does
    std::memcpy(copy, entry.bytes.data(), entry.bytes.size());
    data.Reset(copy, static_cast<int>(entry.bytes.size()));
    entry.lastUse = ++_uses;
    return entry.polygons;
  }
  return std::nullopt;
}

void NavMeshBuildCache::Store(const NavMeshInput& input, const NavMeshSettings& settings, const NavMeshData& data,
                              int polygons) {
  // Capacity 0 turns the cache off; past this point a full cache has at least one entry to evict.
  if (_capacity == 0 || data.Data() == nullptr || data.Size() <= 0) return;
  Entry* slot = nullptr;
  if (_entries.size() < _capacity) {
    slot = &_entries.emplace_back();
  } else {
    // The smallest lastUse goes: of 5, 2 and 9, the entry with 2 is overwritten.
    slot = &*std::min_element(_entries.begin(), _entries.end(),
                              [](const Entry& a, const Entry& b) { return a.lastUse < b.lastUse; });
  }
  slot->input = input;
  slot->settings = settings;
  slot->bytes.assign(data.Data(), data.Data() + data.Size());
  slot->polygons = polygons;
  slot->lastUse = ++_uses;
}

}  // namespace engine
