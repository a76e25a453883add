/*
 * Writes two small real meshes to the bake format in memory, reads them back, and then checks that
 * altered copies are refused with a fitting message. The fixture builds the meshes and the file
 * once for each test, and every damaged case starts from those same good bytes.
 */
#include "engine/navigation/nav_mesh_bake_file.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/navigation/nav_mesh_builder.h"
#include "engine/navigation/nav_mesh_input.h"

namespace {

using engine::BakedNavMesh;
namespace bake_file = engine::nav_mesh_bake_file;

// The obstacle's x changes the input, so the two meshes of the fixture come from different sources
// and are filed under their own keys.
BakedNavMesh Baked(float obstacleAt) {
  engine::NavMeshInput input;
  input.AddGroundBox({0.f, -0.5f, 0.f}, {10.f, 0.5f, 10.f});
  input.AddObstacleBox({obstacleAt, 1.f, 0.f}, {1.f, 1.f, 1.f});
  engine::NavMeshData data;
  const engine::NavMeshBuilder::Result result = engine::NavMeshBuilder::Build(input, {}, data);
  EXPECT_TRUE(result.ok) << result.error;
  return BakedNavMesh{engine::NavMeshKeyOf(input, {}), result.polygons, {data.Data(), data.Data() + data.Size()}};
}

class NavMeshBakeFileTest : public ::testing::Test {
 protected:
  // Must stay declared before `file`: members are initialised in order, and `file` is written from
  // these.
  const std::vector<BakedNavMesh> meshes = {Baked(3.f), Baked(-4.f)};
  const std::vector<unsigned char> file = bake_file::Write(meshes);
};

TEST_F(NavMeshBakeFileTest, ReadsBackWhatWasWrittenPacked) {
  std::vector<BakedNavMesh> read;
  std::string error;
  ASSERT_TRUE(bake_file::Read(file, read, error)) << error;
  EXPECT_EQ(read, meshes);
  EXPECT_LT(file.size(), meshes[0].bytes.size() + meshes[1].bytes.size()) << "packed";
  // `read` still holds two meshes here, so finding it empty afterwards shows that Read replaces
  // its output rather than adding to it.
  EXPECT_TRUE(bake_file::Read(bake_file::Write({}), read, error)) << "no meshes: " << error;
  EXPECT_TRUE(read.empty());
}

TEST_F(NavMeshBakeFileTest, RefusesDamagedTruncatedAndForeignFilesSayingWhy) {
  struct Case {
    std::string name;
    std::vector<unsigned char> bytes;
    std::string says;
  };
  // Works on a copy, so cases do not affect each other. `at` must lie inside the file.
  auto with = [&](std::size_t at, unsigned char value) {
    std::vector<unsigned char> bytes = file;
    bytes[at] = value;
    return bytes;
  };
  std::vector<unsigned char> longer = file;
  longer.push_back(0);
  // The size must match exactly: a byte short counts as truncated, a byte over as damaged. The
  // last two cases alter the meshes and the stored checksum in turn, so a mismatch is noticed from
  // either side.
  const std::vector<Case> cases = {
      {"empty", {}, "truncated"},
      {"header cut", {file.begin(), file.begin() + 20}, "truncated"},
      {"cut halfway", {file.begin(), file.begin() + static_cast<std::ptrdiff_t>(file.size() / 2)}, "truncated"},
      {"one byte short", {file.begin(), file.end() - 1}, "truncated"},
      {"a byte too many", longer, "damaged"},
      {"not ours", with(0, 'X'), "not a baked navigation mesh file"},
      {"newer format", with(8, 2), "format version 2"},
      {"another Detour", with(12, 99), "another Detour"},
      {"a bit flipped in the meshes", with(file.size() - 10, file[file.size() - 10] ^ 1), "damaged"},
      {"a wrong checksum", with(36, file[36] ^ 1), "damaged"},
  };
  for (const Case& test : cases) {
    // Starts filled, so that the check below proves a refused file leaves no old meshes behind.
    std::vector<BakedNavMesh> read = meshes;
    std::string error;
    EXPECT_FALSE(bake_file::Read(test.bytes, read, error)) << test.name;
    EXPECT_TRUE(read.empty()) << test.name;
    EXPECT_NE(error.find(test.says), std::string::npos) << test.name << ": " << error;
  }
}

}  // namespace
