/*
 * Checks clockwise rotation of a 2D point about a centre, by an angle in radians, and the
 * reduction of a 3D point to x and z.
 */
#include "utils/vector_extensions.h"

#include <gtest/gtest.h>

#include <numbers>

namespace {

using Utils::Extensions::RotateAroundClockwise;

// Allows a small error, since a float quarter turn does not give an exact sine and cosine.
void ExpectNear(glm::vec2 actual, glm::vec2 expected) {
  EXPECT_NEAR(actual.x, expected.x, 1e-5f);
  EXPECT_NEAR(actual.y, expected.y, 1e-5f);
}

TEST(RotateAroundClockwiseTest, TurnsClockwiseAboutTheOrigin) {
  const float quarter = std::numbers::pi_v<float> / 2;
  ExpectNear(RotateAroundClockwise({1, 0}, {0, 0}, quarter), {0, -1});
  ExpectNear(RotateAroundClockwise({0, 1}, {0, 0}, quarter), {1, 0});
  // The offset (1, 0) from the centre turns to (0, -1); adding (2, 2) back gives (2, 1).
  ExpectNear(RotateAroundClockwise({3, 2}, {2, 2}, quarter), {2, 1});
  ExpectNear(RotateAroundClockwise({3, 2}, {2, 2}, 0), {3, 2});
  ExpectNear(RotateAroundClockwise({1, 0}, {0, 0}, -quarter), {0, 1});
}

TEST(ToXOZTest, KeepsTheGroundPlane) {
  EXPECT_EQ(Utils::Extensions::ToXOZ({1, 2, 3}), glm::vec2(1, 3));
}

}  // namespace
