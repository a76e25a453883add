#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "engine/navigation/nav_mesh_key.h"

namespace engine {

// One mesh built ahead of time: Detour's packed tile, as NavMeshBuilder writes it for the input and
// settings the key names.
struct BakedNavMesh {
  NavMeshKey key;
  int polygons = 0;
  std::vector<unsigned char> bytes;

  friend bool operator==(const BakedNavMesh&, const BakedNavMesh&) = default;
};

// The file of a scene's baked meshes ("<scene>.navmeshes" under assets/navigation/). Little-endian:
//   "TTNAVBAK", u32 format version, u32 Detour's tile version, u32 the size of Detour's polygon
//   reference, u32 mesh count, u32 packed size, u32 unpacked size, u64 checksum of the unpacked bytes,
//   then the packed bytes (byte_packer.h); unpacked, each mesh is u64 key, u32 polygons, u32 size, its
//   bytes.
// The tile version and the reference size say which Detour the tiles are for: a build of the game on
// another Detour refuses them rather than read them wrong.
namespace nav_mesh_bake_file {

// The file's bytes for these meshes, in the order given.
std::vector<unsigned char> Write(const std::vector<BakedNavMesh>& meshes);

// Reads a whole file. On a file that is damaged, truncated, of another format or another Detour, returns
// false, leaves `meshes` empty and says why in `error` (one phrase for a log line).
bool Read(std::span<const unsigned char> file, std::vector<BakedNavMesh>& meshes, std::string& error);

}  // namespace nav_mesh_bake_file

}  // namespace engine
