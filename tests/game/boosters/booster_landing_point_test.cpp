/*
 * Checks where a booster pickup lands when thrown from a character at a given angle over a
 * navigation mesh. On open ground it lands one unit away, near a wall it stops at the edge of the
 * walkable area, and with no mesh under the character it stays put. The fixture builds the ground,
 * one wall and the surface that the tests hand to FindBoosterLandingPoint.
 */
#include "game/boosters/booster_landing_point.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/game_object.h"
#include "engine/navigation/nav_mesh_source.h"
#include "engine/navigation/nav_mesh_surface.h"
#include "support/runtime_fixture.h"

namespace game_test {
namespace {

using Game::Boosters::FindBoosterLandingPoint;

// Walkable ground 20 × 20 round the origin with a wall whose face is at x = 2 (the mesh keeps the agent's
// radius, 0.5, away from it: walkable up to x = 1.5).
class BoosterLandingPointTest : public support::RuntimeFixture {
 protected:
  static constexpr float WalkableEdgeX = 1.5f;

  BoosterLandingPointTest() {
    engine::GameObject& ground = engine::GameObject::Create("Ground");
    // A box one unit high centred at -0.5 has its top at y = 0, the height the landings are
    // compared with.
    ground.GetTransform().SetPosition({0.f, -0.5f, 0.f});
    ground.AddComponent<engine::NavMeshSource>().SetSize({20.f, 1.f, 20.f});
    engine::GameObject& wall = engine::GameObject::Create("Wall");
    wall.GetTransform().SetPosition({3.f, 1.f, 0.f});
    auto& obstacle = wall.AddComponent<engine::NavMeshSource>();
    obstacle.SetKind(engine::NavMeshSourceKind::Obstacle);
    // Centred at x = 3 and 2 wide, the wall covers x from 2 to 4, and z from -4 to 4.
    obstacle.SetSize({2.f, 2.f, 8.f});
    surface = &engine::GameObject::Create("NavMesh").AddComponent<engine::NavMeshSurface>();
  }

  engine::NavMeshSurface* surface = nullptr;
};

// Leaves height out, since the mesh may lie slightly above the ground.
float GroundDistance(glm::vec3 a, glm::vec3 b) { return glm::length(glm::vec2(a.x - b.x, a.z - b.z)); }

TEST_F(BoosterLandingPointTest, OnOpenGroundThePickupLandsOneUnitAwayAtTheAngleCountedCounterClockwise) {
  struct Case {
    glm::vec3 character;
    float angle;
    glm::vec3 expected;
  };
  // Seen from above, the expected offset is (cos, -sin) in x and z, so 90 degrees points to
  // negative z. From (-4, 3), 45 degrees gives about (-3.29, 2.29).
  const std::vector<Case> cases = {
      {{-4.f, 0.f, 0.f}, 0.f, {-3.f, 0.f, 0.f}},
      {{-4.f, 0.f, 0.f}, 90.f, {-4.f, 0.f, -1.f}},
      {{-4.f, 0.f, 0.f}, 180.f, {-5.f, 0.f, 0.f}},
      {{-4.f, 0.f, 0.f}, 270.f, {-4.f, 0.f, 1.f}},
      {{-4.f, 0.f, 3.f}, 45.f, {-4.f + std::sqrt(0.5f), 0.f, 3.f - std::sqrt(0.5f)}},
      {{-4.f, 0.f, 3.f}, 359.9f, {-3.f, 0.f, 3.f}},
      // Beside the wall but facing away from it.
      {{1.f, 0.f, 0.f}, 180.f, {0.f, 0.f, 0.f}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "angle " << c.angle << " from (" << c.character.x << ", " << c.character.z << ")");
    const glm::vec3 landing = FindBoosterLandingPoint(surface, c.character, c.angle);
    EXPECT_NEAR(landing.x, c.expected.x, 0.01f);
    EXPECT_NEAR(landing.z, c.expected.z, 0.01f);
    EXPECT_NEAR(landing.y, 0.f, 0.15f) << "on the mesh, which lies a cell height over the ground at most";
  }
}

TEST_F(BoosterLandingPointTest, NextToAWallThePickupLandsAtTheEdgeOfTheWalkableGroundNotBeyondIt) {
  const glm::vec3 character{1.f, 0.f, 0.f};
  // The edge is 0.5 away in x, so these throws meet it after 0.5 / cos(angle): 0.5 straight ahead
  // and about 0.71 at 45 degrees, all short of the full unit.
  for (const float angle : {0.f, 30.f, -30.f, 45.f}) {
    SCOPED_TRACE(testing::Message() << "angle " << angle);
    const glm::vec3 landing = FindBoosterLandingPoint(surface, character, angle);
    EXPECT_NEAR(landing.x, WalkableEdgeX, 0.05f) << "stopped at the edge";
    EXPECT_LT(GroundDistance(landing, character), 1.f);
    // Still on the line the pickup was thrown along.
    const float direction = std::atan2(-(landing.z - character.z), landing.x - character.x);
    // z is negated in the atan2 to match the counter-clockwise angle, so the result compares
    // directly with the input.
    EXPECT_NEAR(glm::degrees(direction), angle, 1.f);
    ASSERT_TRUE(surface->SamplePosition(landing, 0.2f).has_value()) << "reachable: it lies on the mesh";
  }
}

TEST_F(BoosterLandingPointTest, WithoutAMeshUnderTheCharacterThePickupStaysAtTheCharacter) {
  struct Case {
    const char* name;
    bool withMesh;
    glm::vec3 character;
  };
  // The ground ends 10 units from the origin, so (60, 60) has no mesh anywhere near it.
  for (const Case& c : {Case{"no navigation mesh", false, {-4.f, 0.f, 0.f}},
                        Case{"character far off the mesh", true, {60.f, 0.f, 60.f}}}) {
    SCOPED_TRACE(c.name);
    // Exact equality: the character's position must come back untouched, height included.
    EXPECT_EQ(FindBoosterLandingPoint(c.withMesh ? surface : nullptr, c.character, 90.f), c.character);
  }
}

}  // namespace
}  // namespace game_test
