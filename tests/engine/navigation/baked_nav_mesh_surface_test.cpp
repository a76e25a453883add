/*
 * Checks how a navigation surface chooses between a mesh baked to file and one built on the spot.
 * The fixture sets up ground, a wall across it and a surface; the tests write a bake file, ask for
 * a path across the wall's line and read the answer from the path's length and the log. A bake is
 * matched by a key computed from the sources and settings, so switching the wall on or off picks
 * another key. The assets directory and the bake cache are global, and both SetUp and TearDown
 * reset them.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include <glm/geometric.hpp>

#include "engine/core/assets_path.h"
#include "engine/core/game_object.h"
#include "engine/core/scene_manager.h"
#include "engine/navigation/baked_nav_meshes.h"
#include "engine/navigation/nav_mesh_bake_file.h"
#include "engine/navigation/nav_mesh_builder.h"
#include "engine/navigation/nav_mesh_input.h"
#include "engine/navigation/nav_mesh_source.h"
#include "engine/navigation/nav_mesh_surface.h"
#include "support/log_expectations.h"
#include "support/runtime_fixture.h"
#include "support/temp_dir.h"

namespace {

using engine::BakedNavMesh;
using engine::GameObject;
using engine::LogLevel;
using engine::NavMeshSource;

// A scene of its own name, with a bake file of that name in assets of its own: ground 30 m across and a
// wall 20 m long across the middle.
class BakedNavMeshSurfaceTest : public support::RuntimeFixture {
 protected:
  void SetUp() override {
    // The folder is switched and the cache emptied before the scene is made, because these tests
    // all use the scene name BakedTown and a bake remembered from one would otherwise answer for
    // the next.
    engine::SetAssetsDirectory(_assets.Path());
    engine::BakedNavMeshes::Global().Forget();
    engine::SceneManager& scenes = GetRuntime().GetScenes();
    scenes.SetActiveScene(scenes.CreateScene("BakedTown"));

    GameObject& ground = GameObject::Create("Ground");
    ground.GetTransform().SetPosition({0.f, -0.5f, 0.f});
    ground.AddComponent<NavMeshSource>().SetSize({30.f, 1.f, 30.f});
    GameObject& wall = GameObject::Create("Wall");
    wall.GetTransform().SetPosition({0.f, 1.f, 0.f});
    _wall = &wall.AddComponent<NavMeshSource>();
    _wall->SetKind(engine::NavMeshSourceKind::Obstacle);
    _wall->SetSize({2.f, 2.f, 20.f});
    _surface = &GameObject::Create("NavMesh").AddComponent<engine::NavMeshSurface>();
  }

  void TearDown() override {
    // The scene goes first, while the assets directory still points at this test's folder; only
    // then are the globals put back.
    support::RuntimeFixture::TearDown();
    engine::BakedNavMeshes::Global().Forget();
    engine::SetAssetsDirectory("");
  }

  // The mesh of the sources as they are now, under `key` (their own key unless another is given).
  BakedNavMesh BakeNow(std::optional<engine::NavMeshKey> key = std::nullopt) const {
    engine::NavMeshInput input;
    engine::NavMeshSurface::CollectInput(input);
    engine::NavMeshData data;
    const engine::NavMeshBuilder::Result result = engine::NavMeshBuilder::Build(input, _surface->Settings(), data);
    // EXPECT rather than ASSERT, since ASSERT returns without a value and cannot be used in a
    // function that returns one.
    EXPECT_TRUE(result.ok) << result.error;
    // The bytes are copied out because `data` ends with this call.
    return BakedNavMesh{key.value_or(engine::NavMeshKeyOf(input, _surface->Settings())), result.polygons,
                        {data.Data(), data.Data() + data.Size()}};
  }

  // The key follows the sources at the moment of the call, so take it before changing the wall if
  // the earlier state is wanted.
  engine::NavMeshKey KeyNow() const {
    engine::NavMeshInput input;
    engine::NavMeshSurface::CollectInput(input);
    return engine::NavMeshKeyOf(input, _surface->Settings());
  }

  void WriteBake(const std::vector<unsigned char>& bytes) const {
    // The file name must match the scene name given in SetUp. Opening it replaces earlier
    // contents, and the stream closes on return, so the next build sees the whole file.
    const std::string folder = _assets.File("navigation");
    std::filesystem::create_directories(folder);
    std::ofstream file(folder + "/BakedTown.navmeshes", std::ios::binary);
    file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  }

  // Along the ground from one side of the wall to the other.
  float CrossingLength() {
    std::vector<glm::vec3> corners;
    // No complete path gives -1, which fails the checks for about 10 as well as those for more
    // than 15.
    if (_surface->FindPath({-5.f, 0.f, 0.f}, {5.f, 0.f, 0.f}, corners) != engine::NavPathStatus::Complete) return -1.f;
    float length = 0.f;
    for (std::size_t i = 1; i < corners.size(); ++i) length += glm::distance(corners[i - 1], corners[i]);
    return length;
  }

  support::TempDir _assets;
  // Both belong to their game objects; the fixture only points at them.
  NavMeshSource* _wall = nullptr;
  engine::NavMeshSurface* _surface = nullptr;
};

TEST_F(BakedNavMeshSurfaceTest, TakesTheMeshBakedForItsInputInsteadOfBuilding) {
  // Baked without the wall, filed under the key of the input with it: only a mesh that came from the
  // file lets the path go straight through.
  const engine::NavMeshKey withWall = KeyNow();
  _wall->SetEnabled(false);
  const BakedNavMesh open = BakeNow(withWall);
  _wall->SetEnabled(true);
  WriteBake(engine::nav_mesh_bake_file::Write({open}));

  // Straight from x = -5 to x = 5 is 10 m. Round the wall's end at z = 10 it would be at least
  // 10.8 + 2 + 10.8, about 23.5 m, so 10 and 15 tell the two meshes apart.
  EXPECT_NEAR(CrossingLength(), 10.f, 0.3f);
  EXPECT_TRUE(Logs().HasContaining(LogLevel::Info, "NavMesh baked: "));
  EXPECT_FALSE(Logs().HasContaining(LogLevel::Info, "NavMesh built: "));
  EXPECT_EQ(_surface->GetNavMesh().PolygonCount(), open.polygons);
}

TEST_F(BakedNavMeshSurfaceTest, AnInputTheBakeDoesNotHaveIsBuiltAndSaysSo) {
  _wall->SetEnabled(false);
  WriteBake(engine::nav_mesh_bake_file::Write({BakeNow()}));
  _wall->SetEnabled(true);

  EXPECT_GT(CrossingLength(), 15.f) << "round the end of the wall";
  EXPECT_TRUE(Logs().HasContaining(LogLevel::Info, "NavMesh bake of BakedTown has no mesh for a state of the scene"));
  EXPECT_TRUE(Logs().HasContaining(LogLevel::Info, "NavMesh built: "));
  // Moving the wall makes a second input that the file lacks, so this build misses again and must
  // not repeat the message.
  _wall->GetTransform().SetPosition({1.f, 1.f, 0.f});
  _surface->Build();
  const std::vector<std::string> info = Logs().Texts(LogLevel::Info);
  const auto misses = std::count_if(info.begin(), info.end(), [](const std::string& line) {
    return line.find("has no mesh") != std::string::npos;
  });
  EXPECT_EQ(misses, 1) << "said once a scene";

  // The wall has moved since the bake, yet the key matches again: a disabled source adds nothing
  // to the input.
  _wall->SetEnabled(false);
  EXPECT_NEAR(CrossingLength(), 10.f, 0.3f) << "the state it has is still taken";
  EXPECT_TRUE(Logs().HasContaining(LogLevel::Info, "NavMesh baked: "));
}

TEST_F(BakedNavMeshSurfaceTest, ADamagedOrTruncatedBakeIsRefusedWithALogLineAndTheMeshBuilt) {
  // Baked with the wall on, as the scene stands, so the key would match. An accepted file would
  // also give the long path, which is why the log lines are checked too.
  const std::vector<unsigned char> good = engine::nav_mesh_bake_file::Write({BakeNow()});
  std::vector<unsigned char> flipped = good;
  // Flipping one bit keeps the length right, so the file has to be caught by its contents and not
  // its size.
  flipped[flipped.size() / 2] ^= 0x10;
  struct Case {
    std::string name;
    std::vector<unsigned char> bytes;
    std::string says;
  };
  const std::vector<Case> cases = {
      {"truncated", {good.begin(), good.begin() + static_cast<std::ptrdiff_t>(good.size() - 7)}, "refused, truncated"},
      {"damaged", flipped, "refused, damaged"},
      {"not a bake", {'{', '}', '\n'}, "refused, truncated"},
  };
  support::ExpectLog(LogLevel::Warning, "BakedTown's meshes are built instead");
  for (const Case& test : cases) {
    // Without this the cache could answer for the previous case's file, and without clearing the
    // log its lines could satisfy this case.
    engine::BakedNavMeshes::Global().Forget();
    Logs().Clear();
    WriteBake(test.bytes);
    _surface->Build();
    const std::string file = _assets.File("navigation/BakedTown.navmeshes");
    EXPECT_TRUE(Logs().HasContaining(LogLevel::Warning, "NavMesh bake " + file + " " + test.says)) << test.name;
    EXPECT_TRUE(Logs().HasContaining(LogLevel::Info, "NavMesh built: ")) << test.name;
    EXPECT_GT(CrossingLength(), 15.f) << test.name;
  }
}

TEST_F(BakedNavMeshSurfaceTest, ASceneWithoutABakeBuildsWithoutAWord) {
  EXPECT_GT(CrossingLength(), 15.f);
  EXPECT_TRUE(Logs().HasContaining(LogLevel::Info, "NavMesh built: "));
  // This prefix covers both "NavMesh baked: " and "NavMesh bake of", so neither a hit nor a miss
  // may be logged.
  EXPECT_FALSE(Logs().HasContaining(LogLevel::Info, "NavMesh bake"));
}

}  // namespace
