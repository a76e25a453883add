/*
 * Turns a list of baked meshes into one block of bytes and back. Write lays the meshes end to end,
 * packs that run as a whole and puts the header in front. Read goes through the same layout with a
 * check before each step: the header before unpacking, the checksum before parsing, each mesh's
 * sizes before its bytes are copied. The two share no state, only the layout, so a change to one
 * side needs the same change on the other.
 */
#include "engine/navigation/nav_mesh_bake_file.h"

#include <DetourNavMesh.h>

#include <array>
#include <cstring>
#include <optional>

#include "engine/navigation/byte_packer.h"

namespace engine::nav_mesh_bake_file {

namespace {

constexpr std::array<unsigned char, 8> Magic = {'T', 'T', 'N', 'A', 'V', 'B', 'A', 'K'};
constexpr std::uint32_t FormatVersion = 1;
// Magic, six u32 fields and the u64 checksum: 8 + 24 + 8 = 40 bytes. Read takes the fields at
// fixed offsets past the magic, so a new field changes this sum, Write's order and those offsets
// together.
constexpr std::size_t HeaderSize = Magic.size() + 6 * 4 + 8;
constexpr std::size_t MeshHeaderSize = 8 + 4 + 4;
// Far above any town's dozen meshes of tens of kilobytes; a header that claims more is damaged.
constexpr std::uint32_t MaxUnpackedSize = 16u << 20;

void PutU32(std::vector<unsigned char>& out, std::uint32_t value) {
  // Shifts rather than a memory copy, so the bytes do not depend on the host's order: 0x01020304
  // goes out as 04 03 02 01.
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<unsigned char>(value >> (8 * i)));
}
void PutU64(std::vector<unsigned char>& out, std::uint64_t value) {
  for (int i = 0; i < 8; ++i) out.push_back(static_cast<unsigned char>(value >> (8 * i)));
}
std::uint32_t GetU32(const unsigned char* p) {
  std::uint32_t value = 0;
  // Widened before the shift: a plain byte promotes to a signed int, and 0x80 or more shifted by
  // 24 would run into its sign bit.
  for (int i = 0; i < 4; ++i) value |= static_cast<std::uint32_t>(p[i]) << (8 * i);
  return value;
}
std::uint64_t GetU64(const unsigned char* p) {
  return static_cast<std::uint64_t>(GetU32(p)) | static_cast<std::uint64_t>(GetU32(p + 4)) << 32;
}

// FNV-1a over the bytes: catches a flipped bit or a swapped block, which is all a checksum has to do.
std::uint64_t Checksum(std::span<const unsigned char> bytes) {
  std::uint64_t hash = 0xCBF29CE484222325ull;
  for (const unsigned char byte : bytes) hash = (hash ^ byte) * 0x100000001B3ull;
  return hash;
}

// 4 or 8 bytes, depending on whether Detour is built with 64-bit references.
constexpr std::uint32_t PolyRefSize = sizeof(dtPolyRef);

}  // namespace

std::vector<unsigned char> Write(const std::vector<BakedNavMesh>& meshes) {
  std::vector<unsigned char> unpacked;
  for (const BakedNavMesh& mesh : meshes) {
    PutU64(unpacked, mesh.key.value);
    // Read accepts 1 to 65535 polygons and at least one byte per mesh; one mesh outside that makes
    // it refuse the whole file.
    PutU32(unpacked, static_cast<std::uint32_t>(mesh.polygons));
    PutU32(unpacked, static_cast<std::uint32_t>(mesh.bytes.size()));
    unpacked.insert(unpacked.end(), mesh.bytes.begin(), mesh.bytes.end());
  }
  const std::vector<unsigned char> packed = PackBytes(unpacked);
  std::vector<unsigned char> file(Magic.begin(), Magic.end());
  PutU32(file, FormatVersion);
  PutU32(file, DT_NAVMESH_VERSION);
  PutU32(file, PolyRefSize);
  PutU32(file, static_cast<std::uint32_t>(meshes.size()));
  PutU32(file, static_cast<std::uint32_t>(packed.size()));
  PutU32(file, static_cast<std::uint32_t>(unpacked.size()));
  // Taken before packing, so a match in Read vouches for the unpacking as well as for the stored
  // bytes.
  PutU64(file, Checksum(unpacked));
  file.insert(file.end(), packed.begin(), packed.end());
  return file;
}

bool Read(std::span<const unsigned char> file, std::vector<BakedNavMesh>& meshes, std::string& error) {
  meshes.clear();
  // Failures leave through here, so meshes the loop had already appended are dropped with the
  // rest.
  auto refuse = [&](std::string why) {
    meshes.clear();
    error = std::move(why);
    return false;
  };
  // Has to come first: the magic comparison and the field reads below do not check the length
  // themselves.
  if (file.size() < HeaderSize) {
    return refuse("truncated: " + std::to_string(file.size()) + " bytes, shorter than its header");
  }
  if (std::memcmp(file.data(), Magic.data(), Magic.size()) != 0) return refuse("not a baked navigation mesh file");
  const unsigned char* header = file.data() + Magic.size();
  const std::uint32_t version = GetU32(header);
  const std::uint32_t detourVersion = GetU32(header + 4);
  const std::uint32_t polyRefSize = GetU32(header + 8);
  const std::uint32_t count = GetU32(header + 12);
  const std::uint32_t packedSize = GetU32(header + 16);
  const std::uint32_t unpackedSize = GetU32(header + 20);
  const std::uint64_t checksum = GetU64(header + 24);
  if (version != FormatVersion) {
    return refuse("format version " + std::to_string(version) + ", not " + std::to_string(FormatVersion));
  }
  if (detourVersion != DT_NAVMESH_VERSION || polyRefSize != PolyRefSize) {
    return refuse("baked for another Detour (tile version " + std::to_string(detourVersion) + ", " +
                  std::to_string(polyRefSize) + "-byte references)");
  }
  // An exact match, not a minimum. With 60 bytes after the header, a packed size of 80 reads as
  // truncated and one of 50 as damaged. The subtraction cannot wrap after the length check above.
  if (file.size() - HeaderSize != packedSize) {
    return refuse((file.size() - HeaderSize < packedSize ? "truncated: " : "damaged: ") +
                  std::to_string(file.size() - HeaderSize) + " bytes after the header, the header says " +
                  std::to_string(packedSize));
  }
  if (unpackedSize > MaxUnpackedSize) return refuse("damaged: it claims " + std::to_string(unpackedSize) + " bytes");
  const std::optional<std::vector<unsigned char>> unpacked = UnpackBytes(file.subspan(HeaderSize), unpackedSize);
  if (!unpacked) return refuse("damaged: its packed bytes do not unpack");
  // The checksum does not cover the header's mesh count, so the loop below still bounds each read.
  if (Checksum(*unpacked) != checksum) return refuse("damaged: the checksum does not match");

  std::size_t at = 0;
  const std::vector<unsigned char>& bytes = *unpacked;
  for (std::uint32_t i = 0; i < count; ++i) {
    if (bytes.size() - at < MeshHeaderSize) return refuse("damaged: mesh " + std::to_string(i) + " is cut short");
    BakedNavMesh mesh;
    mesh.key.value = GetU64(&bytes[at]);
    const std::uint32_t polygons = GetU32(&bytes[at + 8]);
    const std::uint32_t size = GetU32(&bytes[at + 12]);
    at += MeshHeaderSize;
    // Compared with what is left instead of adding to the offset, so a huge size cannot wrap. In
    // 100 unpacked bytes the first mesh has 84 after its own header, and a size of 85 is refused.
    if (size == 0 || size > bytes.size() - at || polygons == 0 || polygons > 0xFFFF) {
      return refuse("damaged: mesh " + std::to_string(i) + " has impossible sizes");
    }
    mesh.polygons = static_cast<int>(polygons);
    const auto first = bytes.begin() + static_cast<std::ptrdiff_t>(at);
    mesh.bytes.assign(first, first + static_cast<std::ptrdiff_t>(size));
    at += size;
    meshes.push_back(std::move(mesh));
  }
  // A count that is too low ends up here; one that is too high runs into the "cut short" check in
  // the loop.
  if (at != bytes.size()) return refuse("damaged: bytes after the last mesh");
  error.clear();
  return true;
}

}  // namespace engine::nav_mesh_bake_file
