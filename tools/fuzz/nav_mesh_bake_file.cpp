// Feeds arbitrary bytes to the reader of baked navigation meshes, as a damaged assets/navigation/ file
// would reach it; the unpacker runs before the checksum is known, so it sees every input whole.
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "engine/navigation/byte_packer.h"
#include "engine/navigation/nav_mesh_bake_file.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::span<const unsigned char> bytes(data, size);
  std::vector<engine::BakedNavMesh> meshes;
  std::string error;
  (void)engine::nav_mesh_bake_file::Read(bytes, meshes, error);
  // The packed stream alone, unpacked to a few sizes around what it could hold.
  for (const std::size_t unpacked : {std::size_t{0}, size, size * 4 + 16}) (void)engine::UnpackBytes(bytes, unpacked);
  return 0;
}
