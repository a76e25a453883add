/*
 * Checks the distance, normal and sweep calculations for capsules against oriented boxes and other
 * capsules. Separation tests compare single placements with distances worked out by hand; sweep
 * tests move a capsule along a motion and look at the fraction of it covered at first touch.
 * Distances are measured between surfaces and turn negative on overlap, and normals point from the
 * second shape towards the first.
 */
#include <cmath>

#include <glm/gtc/quaternion.hpp>
#include <gtest/gtest.h>

#include "engine/physics/capsule_separation.h"

namespace {

using engine::Capsule;
using engine::OrientedBox;

// An upright capsule of radius 0.5 whose axis runs from y = 0.5 to 1.5 at (x, z).
Capsule UprightAt(float x, float z, float y = 0.f) { return Capsule{{x, y + 0.5f, z}, {x, y + 1.5f, z}, 0.5f}; }

// The rotation is written w first, so this is the identity. The last vector holds half extents:
// the wall is 1 m thick, 3 m high and 20 m long.
const OrientedBox Wall{{5.f, 1.5f, 0.f}, {1.f, 0.f, 0.f, 0.f}, {0.5f, 1.5f, 10.f}};  // faces x = 4.5 and 5.5

// A placement with its expected result. The distance is the gap between the surfaces, or minus the
// depth of overlap, and the normal is the direction that moves the capsule out of the box.
struct SeparationCase {
  const char* name;
  Capsule capsule;
  OrientedBox box;
  float distance;
  glm::vec3 normal;
};

TEST(CapsuleSeparationTest, DistanceAndNormalAgainstABox) {
  const glm::quat quarterTurn = glm::angleAxis(glm::radians(90.f), glm::vec3(0.f, 1.f, 0.f));
  const glm::quat eighthTurn = glm::angleAxis(glm::radians(45.f), glm::vec3(0.f, 1.f, 0.f));
  // With the axis inside at x = 5.2, the nearest face is 0.3 m away at 5.5; adding the radius
  // gives a depth of 0.8. Off the corner, (3.5, 11) is √2 from (4.5, 10), less the radius. At 45°
  // the axis is √8 from the wall's middle plane, less half the thickness and the radius, 0.5 each.
  const SeparationCase cases[] = {
      {"clear of the face", UprightAt(3.f, 0.f), Wall, 1.f, {-1.f, 0.f, 0.f}},
      {"just into the face", UprightAt(4.1f, 0.f), Wall, -0.1f, {-1.f, 0.f, 0.f}},
      {"beyond the far face", UprightAt(6.5f, 0.f), Wall, 0.5f, {1.f, 0.f, 0.f}},
      {"axis inside: out the nearest face", UprightAt(5.2f, 0.f), Wall, -0.8f, {1.f, 0.f, 0.f}},
      {"above the top", UprightAt(5.f, 0.f, 3.5f), Wall, 0.5f, {0.f, 1.f, 0.f}},
      {"off a corner edge", UprightAt(3.5f, 11.f), Wall, std::sqrt(2.f) - 0.5f, glm::normalize(glm::vec3(-1.f, 0.f, 1.f))},
      // A wall turned a quarter lies along x: its faces are z = ±0.5.
      {"turned wall", UprightAt(0.f, -2.f), OrientedBox{{0.f, 1.5f, 0.f}, quarterTurn, {0.5f, 1.5f, 10.f}}, 1.f, {0.f, 0.f, -1.f}},
      {"wall at 45°", UprightAt(-2.f, 2.f), OrientedBox{{0.f, 1.5f, 0.f}, eighthTurn, {0.5f, 1.5f, 10.f}},
       std::sqrt(8.f) - 1.f, glm::normalize(glm::vec3(-1.f, 0.f, 1.f))},
  };
  for (const SeparationCase& c : cases) {
    const engine::Separation separation = engine::SeparateCapsuleFromBox(c.capsule, c.box);
    EXPECT_NEAR(separation.distance, c.distance, 1e-4f) << c.name;
    EXPECT_NEAR(glm::distance(separation.normal, c.normal), 0.f, 1e-4f) << c.name;
  }
}

TEST(CapsuleSeparationTest, RimOfALedgeRestsOnItsTopFace) {
  const OrientedBox curb{{3.f, 0.1f, 0.f}, {1.f, 0.f, 0.f, 0.f}, {1.f, 0.1f, 5.f}};  // top y = 0.2, from x = 2
  // The capsule's round bottom touches the curb's edge from outside and above.
  const engine::Separation separation = engine::SeparateCapsuleFromBox(UprightAt(1.7f, 0.f, 0.2f), curb);
  // The lower sphere's centre is at (1.7, 0.7) and the edge at (2, 0.2), so the offset is (−0.3,
  // 0.5) and the normal's y is 0.5 / 0.583, about 0.86.
  EXPECT_LT(separation.normal.y, 0.9f);   // the contact itself is slanted...
  EXPECT_GT(separation.normal.y, 0.1f);
  EXPECT_NEAR(glm::distance(separation.surfaceNormal, glm::vec3(0.f, 1.f, 0.f)), 0.f, 1e-5f);  // ...the face is flat
}

TEST(CapsuleSeparationTest, CapsulesSeparateAlongTheLineBetweenTheirAxes) {
  // The axes are 5 m apart (3, 4, 5), less two radii of 0.5.
  const engine::Separation apart = engine::SeparateCapsules(UprightAt(0.f, 0.f), UprightAt(3.f, 4.f));
  EXPECT_NEAR(apart.distance, 4.f, 1e-5f);
  EXPECT_NEAR(glm::distance(apart.normal, glm::vec3(-0.6f, 0.f, -0.8f)), 0.f, 1e-5f);
  // The upper axis starts at y = 3 and the lower one ends at 1.5: 1.5 m between them, less both
  // radii.
  const engine::Separation stacked = engine::SeparateCapsules(UprightAt(0.f, 0.f, 2.5f), UprightAt(0.f, 0.f));
  EXPECT_NEAR(stacked.distance, 0.5f, 1e-5f);
  EXPECT_NEAR(stacked.normal.y, 1.f, 1e-5f);
  // Coinciding axes have no line between them to give a direction, so the test asks only for some
  // unit normal and the full depth of 1 m.
  const engine::Separation same = engine::SeparateCapsules(UprightAt(1.f, 1.f), UprightAt(1.f, 1.f));
  EXPECT_NEAR(same.distance, -1.f, 1e-5f);
  EXPECT_NEAR(glm::length(same.normal), 1.f, 1e-5f);
}

TEST(CapsuleSeparationTest, SweepStopsAtTheFirstTouchWhateverTheSpeed) {
  const OrientedBox thin{{5.f, 1.5f, 0.f}, {1.f, 0.f, 0.f, 0.f}, {0.05f, 1.5f, 200.f}};  // near face x = 4.95
  for (const float length : {0.5f, 5.f, 50.f, 500.f}) {
    const glm::vec3 motion = glm::vec3(1.f, 0.f, 1.f) * length;
    const auto impact = engine::SweepCapsuleAgainstBox(UprightAt(0.f, 0.f), motion, thin, 1e-4f);
    // The capsule touches after 4.95 − 0.5 = 4.45 m along x. Of the lengths tried, only 0.5 falls
    // short of that.
    if (length < 4.45f) {
      EXPECT_FALSE(impact.has_value()) << length;
      continue;
    }
    ASSERT_TRUE(impact.has_value()) << length;
    EXPECT_NEAR(motion.x * impact->fraction, 4.45f, 1e-3f) << length;
    // Beyond being close, the stop must not lie past the surface, even when the motion is far
    // longer than the wall is thick.
    EXPECT_LE(motion.x * impact->fraction, 4.45f) << length;
    EXPECT_NEAR(impact->separation.normal.x, -1.f, 1e-5f) << length;
  }
}

TEST(CapsuleSeparationTest, TouchingSweepOnlyStopsAMoveIntoTheSurface) {
  // The capsule's side is at x = 4.49999, closer to the wall than the tolerance of 1e-4, so each
  // sweep starts in contact and its direction decides the result.
  const Capsule touching = UprightAt(4.f - 1e-5f, 0.f);
  EXPECT_TRUE(engine::SweepCapsuleAgainstBox(touching, {0.1f, 0.f, 0.1f}, Wall, 1e-4f).has_value());
  EXPECT_FALSE(engine::SweepCapsuleAgainstBox(touching, {0.f, 0.f, 1.f}, Wall, 1e-4f).has_value());   // along it
  EXPECT_FALSE(engine::SweepCapsuleAgainstBox(touching, {-1.f, 0.f, 0.f}, Wall, 1e-4f).has_value());  // away
  // Passing a corner at a distance never touches.
  EXPECT_FALSE(engine::SweepCapsuleAgainstBox(UprightAt(3.f, 11.f), {0.f, 0.f, -20.f}, Wall, 1e-4f).has_value());
}

TEST(CapsuleSeparationTest, SweepAgainstACapsule) {
  const auto impact = engine::SweepCapsuleAgainstCapsule(UprightAt(0.f, 0.f), {10.f, 0.f, 0.f}, UprightAt(5.f, 0.f), 1e-4f);
  ASSERT_TRUE(impact.has_value());
  // Centres 5 m apart touch when they are 1 m apart, after 4 m of the 10, a fraction of 0.4.
  EXPECT_NEAR(impact->fraction * 10.f, 4.f, 1e-3f);
  // Passing at 1.5 m to the side stays outside the summed radii of 1 m.
  EXPECT_FALSE(engine::SweepCapsuleAgainstCapsule(UprightAt(0.f, 0.f), {10.f, 0.f, 0.f}, UprightAt(5.f, 1.5f), 1e-4f));
}

}  // namespace
