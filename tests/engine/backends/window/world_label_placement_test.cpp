/*
 * Checks how a label at a world position becomes a spot, a cap height and a depth on the screen,
 * and how overlapping label boxes are pushed apart. The placement tests share one fixed camera, so
 * the expected pixels can be worked out by hand. The separation tests run a table of box layouts
 * through one body, which compares the boxes after the call with the untouched layout in the
 * table.
 */
#include "engine/backends/window/world_label_placement.h"

#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/backends/window/camera_matrices.h"

namespace {

// A camera at the origin looking along +Z (the engine's forward) with a 60 degree view, 540x960.
struct LookingAhead {
  // Declared before the matrices because their initializers read it, and members are built in the
  // order they are declared.
  engine::FrameCamera camera;
  glm::vec2 viewport{540.f, 960.f};
  glm::mat4 projection = engine::ProjectionMatrix(camera, 540.f / 960.f);
  glm::mat4 viewProjection = projection * engine::ViewMatrix(camera);

  // The member initializers saw the camera's default settings, so both matrices are built again
  // once its position and angle are set. The projection comes first, as the view projection is
  // made from it.
  LookingAhead() {
    camera.position = glm::vec3(0.f);
    camera.verticalFovDegrees = 60.f;
    projection = engine::ProjectionMatrix(camera, viewport.x / viewport.y);
    viewProjection = projection * engine::ViewMatrix(camera);
  }
  engine::LabelPlacement Place(glm::vec3 position, float height = 1.f) const {
    // In a perspective matrix this element is the cotangent of half the vertical angle, here 1 /
    // tan 30° ≈ 1.732. A height of 1 at depth 10 then covers 1.732 / 10 × 960 / 2 ≈ 83.1 pixels.
    return engine::PlaceLabel(viewProjection, projection[1][1], viewport, position, height);
  }
};

TEST(WorldLabelPlacement, ALabelAheadIsCentredAndSizedByItsDistance) {
  const LookingAhead setup;
  const engine::LabelPlacement near = setup.Place({0.f, 0.f, 10.f});
  ASSERT_TRUE(near.visible);
  EXPECT_NEAR(near.center.x, 270.f, 0.01f);
  EXPECT_NEAR(near.center.y, 480.f, 0.01f);
  // 1 unit at 10 units away with a 60 degree view: 1 / (2 tan 30° × 10) of the screen's height.
  EXPECT_NEAR(near.capHeightPixels, 960.f / (2.f * std::tan(glm::radians(30.f)) * 10.f), 0.01f);
  EXPECT_NEAR(near.depth, 10.f, 1e-4f);

  const engine::LabelPlacement far = setup.Place({0.f, 0.f, 20.f});
  // Twice the distance gives half the height, 83.1 to about 41.6 pixels; half the world height at
  // the first distance must give the same.
  EXPECT_NEAR(far.capHeightPixels, 0.5f * near.capHeightPixels, 0.01f);
  EXPECT_NEAR(setup.Place({0.f, 0.f, 10.f}, 0.5f).capHeightPixels, 0.5f * near.capHeightPixels, 0.01f);
}

TEST(WorldLabelPlacement, ScreenRowsGrowDownwardAndColumnsRightward) {
  const LookingAhead setup;
  const engine::LabelPlacement upRight = setup.Place({1.f, 1.f, 10.f});
  ASSERT_TRUE(upRight.visible);
  // One unit at depth 10 is about 83.1 pixels on both axes, so the centre lands near column 353
  // and row 397.
  EXPECT_GT(upRight.center.x, 270.f);
  EXPECT_LT(upRight.center.y, 480.f);
}

// The hidden list holds a point behind the camera, one exactly at it where the perspective divide
// has no depth to divide by, two some 8300 pixels off to a side, and heights of zero and NaN. The
// visible counterpart at x = 4 has its centre near column 603, past the edge at 540.
TEST(WorldLabelPlacement, LabelsBehindFarOffScreenOrWithoutSizeAreHidden) {
  const LookingAhead setup;
  const struct {
    glm::vec3 position;
    float height;
  } hidden[] = {{{0.f, 0.f, -5.f}, 1.f}, {{0.f, 0.f, 0.f}, 1.f}, {{100.f, 0.f, 10.f}, 1.f},
                {{0.f, -100.f, 10.f}, 1.f}, {{0.f, 0.f, 10.f}, 0.f}, {{0.f, 0.f, 10.f}, std::nanf("")}};
  for (const auto& label : hidden) {
    EXPECT_FALSE(setup.Place(label.position, label.height).visible)
        << label.position.x << "," << label.position.y << "," << label.position.z << " h " << label.height;
  }
  // Just past the edge it is still drawn: part of its text is on the screen.
  EXPECT_TRUE(setup.Place({4.f, 0.f, 10.f}).visible);
}

}  // namespace

namespace {

// Compares each pair once. Boxes closer than the gap count as overlapping even when they do not
// touch.
bool AnyTwoOverlap(const std::vector<engine::LabelBox>& boxes, float gap) {
  for (std::size_t i = 0; i < boxes.size(); ++i) {
    for (std::size_t j = i + 1; j < boxes.size(); ++j) {
      const glm::vec2 distance = glm::abs(boxes[i].center - boxes[j].center);
      // The 0.01 forgives rounding: two boxes of half height 12 with a gap of 2 pass from 25.99
      // pixels apart instead of exactly 26.
      const glm::vec2 reach = boxes[i].halfSize + boxes[j].halfSize + glm::vec2(gap - 0.01f);
      // Both axes must be too close; being clear on one is enough to be apart.
      if (distance.x < reach.x && distance.y < reach.y) return true;
    }
  }
  return false;
}

// Boxes are given as centre and half size, and their order matters: the first one is expected to
// stay where it is.
struct SeparationCase {
  const char* name;
  std::vector<engine::LabelBox> boxes;
};

// Two prices side by side across a narrow street, a pile of four on one point, a row of neighbours seen
// from afar, and labels already apart (which nothing moves).
const SeparationCase SeparationCases[] = {
    {"SideBySide", {{{100.f, 300.f}, {40.f, 12.f}}, {{150.f, 305.f}, {40.f, 12.f}}}},
    {"PileOnOnePoint",
     {{{200.f, 200.f}, {50.f, 10.f}}, {{200.f, 200.f}, {50.f, 10.f}}, {{200.f, 200.f}, {50.f, 10.f}},
      {{205.f, 198.f}, {50.f, 10.f}}}},
    {"RowOfNeighbours",
     {{{100.f, 100.f}, {30.f, 8.f}}, {{150.f, 101.f}, {30.f, 8.f}}, {{200.f, 102.f}, {30.f, 8.f}},
      {{250.f, 103.f}, {30.f, 8.f}}}},
    {"AlreadyApart", {{{100.f, 100.f}, {30.f, 8.f}}, {{300.f, 100.f}, {30.f, 8.f}}, {{100.f, 200.f}, {30.f, 8.f}}}},
};

class LabelSeparation : public ::testing::TestWithParam<SeparationCase> {};

TEST_P(LabelSeparation, NoTwoLabelsOverlapAndTheNearestKeepsItsPlace) {
  std::vector<engine::LabelBox> boxes = GetParam().boxes;
  // Measured before the call, which changes the boxes in place.
  const bool apart = !AnyTwoOverlap(boxes, 2.f);
  engine::SeparateLabels(boxes, 2.f);
  EXPECT_FALSE(AnyTwoOverlap(boxes, 2.f));
  // Compared exactly, since a box that is not moved should keep its very coordinates.
  EXPECT_EQ(boxes.front().center, GetParam().boxes.front().center);
  for (std::size_t i = 0; i < boxes.size(); ++i) {
    EXPECT_EQ(boxes[i].center.x, GetParam().boxes[i].center.x) << "moved only up or down the screen";
    if (apart) {
      EXPECT_EQ(boxes[i].center, GetParam().boxes[i].center) << "labels apart stay put";
    }
  }
}

// The case name becomes part of the test name, so it may hold only letters and digits and must be
// unique in the table.
INSTANTIATE_TEST_SUITE_P(Cases, LabelSeparation, ::testing::ValuesIn(SeparationCases),
                         [](const auto& separation) { return std::string(separation.param.name); });

}  // namespace
