/*
 * Runs a navigation surface inside a scene, where ground and obstacles come from components on
 * game objects. The fixture sets up ground, a wall and the surface; the tests then query the
 * surface, which builds its mesh when a query needs it and again after a source has changed. The
 * build count tells a reused mesh from a rebuilt one.
 */
#include "engine/navigation/nav_mesh_surface.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/core/game_object.h"
#include "engine/navigation/nav_mesh_source.h"
#include "support/runtime_fixture.h"
#include "support/log_expectations.h"

namespace {

using engine::GameObject;
using engine::NavMeshSource;
using engine::NavMeshSourceKind;
using engine::NavPathStatus;

// The ground is 30 m square with its top at y = 0. The wall covers x from −1 to 1 and z from −10
// to 10, which leaves 5 m to pass at each end. The pointers refer to components owned by their
// game objects.
class SceneNavMeshSurfaceTest : public support::RuntimeFixture {
 protected:
  void SetUp() override {
    GameObject& ground = GameObject::Create("Ground");
    ground.GetTransform().SetPosition({0.f, -0.5f, 0.f});
    auto& groundSource = ground.AddComponent<NavMeshSource>();
    // Sizes here are full extents, unlike the half extents of NavMeshInput boxes.
    groundSource.SetSize({30.f, 1.f, 30.f});

    GameObject& wall = GameObject::Create("Wall");
    wall.GetTransform().SetPosition({0.f, 1.f, 0.f});
    obstacle = &wall.AddComponent<NavMeshSource>();
    obstacle->SetKind(NavMeshSourceKind::Obstacle);
    obstacle->SetSize({2.f, 2.f, 20.f});

    surface = &GameObject::Create("NavMesh").AddComponent<engine::NavMeshSurface>();
  }

  float PathLength(glm::vec3 from, glm::vec3 to) {
    // A length of −1 stands for an incomplete path, so that comparisons with an expected length
    // fail.
    if (surface->FindPath(from, to, corners) != NavPathStatus::Complete) return -1.f;
    float length = 0.f;
    for (std::size_t i = 1; i < corners.size(); ++i) length += glm::distance(corners[i - 1], corners[i]);
    return length;
  }

  NavMeshSource* obstacle = nullptr;
  engine::NavMeshSurface* surface = nullptr;
  std::vector<glm::vec3> corners;
};

TEST_F(SceneNavMeshSurfaceTest, PathsGoRoundObstaclesAndFollowSourcesSwitchedOff) {
  // Setting up the scene builds nothing; the first path query does.
  EXPECT_FALSE(surface->IsUpToDate());
  const float around = PathLength({-5.f, 0.f, 0.f}, {5.f, 0.f, 0.f});
  EXPECT_GT(around, 15.f) << "round the end of the wall";
  EXPECT_EQ(surface->BuildCount(), 1);
  EXPECT_TRUE(surface->IsUpToDate());
  PathLength({-5.f, 0.f, 1.f}, {5.f, 0.f, 1.f});
  EXPECT_EQ(surface->BuildCount(), 1) << "no rebuild while nothing changed";

  // Switching the wall's object off only makes the mesh out of date. The rebuild waits for the
  // next query, which raises the count to 2.
  obstacle->GetGameObject().SetActive(false);
  EXPECT_FALSE(surface->IsUpToDate());
  const float straight = PathLength({-5.f, 0.f, 0.f}, {5.f, 0.f, 0.f});
  EXPECT_NEAR(straight, 10.f, 0.3f);
  EXPECT_EQ(surface->BuildCount(), 2);
}

TEST_F(SceneNavMeshSurfaceTest, RaycastStopsAtTheWallAndSamplingFindsTheGround) {
  const auto hit = surface->Raycast({-5.f, 0.f, 0.f}, {5.f, 0.f, 0.f});
  ASSERT_TRUE(hit.has_value());
  EXPECT_TRUE(hit->blocked);
  // The wall's face is at x = −1.
  EXPECT_LT(hit->position.x, -0.9f);
  const auto sampled = surface->SamplePosition({3.f, 1.f, 3.f}, 2.f);
  ASSERT_TRUE(sampled.has_value());
  EXPECT_NEAR(sampled->y, 0.f, 0.3f);
  EXPECT_EQ(engine::NavMeshSurface::Active(), surface);
}

TEST_F(SceneNavMeshSurfaceTest, NoGroundIsAWarningAndNoPath) {
  support::ExpectLog(engine::LogLevel::Warning, "NavMeshSurface NavMesh: no ground to build a navigation mesh on");
  // This switches off the ground along with the wall, leaving nothing to walk on.
  for (NavMeshSource* source : GameObject::FindObjectsOfType<NavMeshSource>()) source->SetEnabled(false);
  EXPECT_EQ(surface->FindPath({0, 0, 0}, {1, 0, 1}, corners), NavPathStatus::None);
  EXPECT_TRUE(Logs().HasContaining(engine::LogLevel::Warning, "no ground"));
}

}  // namespace
