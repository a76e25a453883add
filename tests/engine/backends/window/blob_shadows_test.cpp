/*
 * Checks how the casters of a frame become round shadows on the ground: where a blob lies, how
 * wide and how dark it is, and which meshes get none. The tests fill a RenderFrame, pass it to
 * ComputeBlobShadows with default settings and read the resulting list. Expected sizes and
 * opacities are written as multiples of the settings instead of fixed numbers.
 */
#include "engine/backends/window/blob_shadows.h"

#include <glm/gtc/matrix_transform.hpp>
#include <gtest/gtest.h>

namespace {

// The scale applies first and the translation last, so for a mesh one unit across, position is the
// centre and the bottom lies at position.y - size.y / 2.
engine::MeshInstance Caster(glm::vec3 position, glm::vec3 size, bool castShadow = true) {
  engine::MeshInstance mesh;
  mesh.model = glm::scale(glm::translate(glm::mat4(1.f), position), size);
  mesh.castShadow = castShadow;
  return mesh;
}

TEST(BlobShadows, ACasterStandingOnTheGroundGetsAFullBlobUnderItsCentre) {
  engine::RenderFrame frame;
  frame.groundHeight = 0.5f;
  frame.meshes.push_back(Caster({2.f, 1.5f, -3.f}, {1.f, 2.f, 0.6f}));  // bottom at 0.5
  const engine::BlobShadowSettings settings;
  std::vector<engine::BlobShadow> blobs;
  engine::ComputeBlobShadows(frame, settings, blobs);
  ASSERT_EQ(blobs.size(), 1u);
  EXPECT_FLOAT_EQ(blobs[0].center.x, 2.f);
  EXPECT_FLOAT_EQ(blobs[0].center.z, -3.f);
  EXPECT_FLOAT_EQ(blobs[0].center.y, 0.5f + settings.lift);
  EXPECT_FLOAT_EQ(blobs[0].radius, settings.spread * 0.5f);  // the wider half of the footprint
  EXPECT_FLOAT_EQ(blobs[0].opacity, settings.opacity);
}

TEST(BlobShadows, BlobsFadeWithHeightAndOnlyCastersHaveThem) {
  engine::RenderFrame frame;
  const engine::BlobShadowSettings settings;
  // A unit box reaches half a unit below its centre, so this one floats at half of fadeHeight and
  // keeps half the opacity.
  frame.meshes.push_back(Caster({0.f, 0.5f + 0.5f * settings.fadeHeight, 0.f}, glm::vec3(1.f)));  // half way up
  frame.meshes.push_back(Caster({0.f, 1.f + settings.fadeHeight, 0.f}, glm::vec3(1.f)));          // too high
  frame.meshes.push_back(Caster({5.f, 0.5f, 0.f}, glm::vec3(1.f), false));                        // no shadow
  engine::MeshInstance invisible = Caster({0.f, 0.5f, 0.f}, glm::vec3(1.f));
  invisible.color.a = 0.f;
  frame.meshes.push_back(invisible);
  std::vector<engine::BlobShadow> blobs;
  engine::ComputeBlobShadows(frame, settings, blobs);
  ASSERT_EQ(blobs.size(), 1u);
  EXPECT_NEAR(blobs[0].opacity, 0.5f * settings.opacity, 1e-5f);
}

TEST(BlobShadows, ARotatedCasterUsesItsFootprintOnTheGround) {
  engine::RenderFrame frame;
  engine::MeshInstance lying;
  // A tall thin pole laid down along X: two units long on the ground.
  lying.model = glm::scale(glm::rotate(glm::translate(glm::mat4(1.f), {0.f, 0.1f, 0.f}), glm::radians(90.f),
                                       glm::vec3(0.f, 0.f, 1.f)),
                           {0.2f, 2.f, 0.2f});
  lying.castShadow = true;
  frame.meshes.push_back(lying);
  const engine::BlobShadowSettings settings;
  std::vector<engine::BlobShadow> blobs;
  engine::ComputeBlobShadows(frame, settings, blobs);
  ASSERT_EQ(blobs.size(), 1u);
  // The two-unit length now lies along X, so half the footprint is 1; the unrotated width would
  // give only 0.1. The centre is at 0.1 and half the thickness is 0.1, so the pole touches the
  // ground and does not fade.
  EXPECT_NEAR(blobs[0].radius, settings.spread * 1.f, 1e-4f);
  EXPECT_NEAR(blobs[0].opacity, settings.opacity, 1e-4f);
}

}  // namespace

namespace {

TEST(BlobShadows, StackedPartsShareOneBlobAndBigOrFlatThingsCastNone) {
  engine::RenderFrame frame;
  const engine::BlobShadowSettings settings;
  frame.meshes.push_back(Caster({0.f, 0.8f, 0.f}, {0.8f, 1.6f, 0.8f}));    // body
  frame.meshes.push_back(Caster({0.f, 1.9f, 0.f}, {0.6f, 0.6f, 0.6f}));    // head above it
  frame.meshes.push_back(Caster({0.1f, 1.0f, -0.2f}, {0.6f, 0.8f, 0.3f})); // backpack, a little off
  frame.meshes.push_back(Caster({10.f, 3.f, 0.f}, {6.f, 6.f, 6.f}));       // a house
  frame.meshes.push_back(Caster({0.f, -0.1f, 0.f}, {60.f, 0.2f, 60.f}));   // the ground slab
  frame.meshes.push_back(Caster({-5.f, 0.01f, 0.f}, {1.f, 0.01f, 1.f}));   // a mark on the ground
  std::vector<engine::BlobShadow> blobs;
  engine::ComputeBlobShadows(frame, settings, blobs);
  ASSERT_EQ(blobs.size(), 1u);
  // The body is 0.8 wide and starts at height 0, which gives the radius of 0.4. The head starts at
  // 1.6 and the backpack at 0.6; neither adds a blob, widens this one or shifts its centre.
  EXPECT_FLOAT_EQ(blobs[0].radius, settings.spread * 0.4f);
  EXPECT_FLOAT_EQ(blobs[0].opacity, settings.opacity);
  EXPECT_FLOAT_EQ(blobs[0].center.x, 0.f);
}

}  // namespace
