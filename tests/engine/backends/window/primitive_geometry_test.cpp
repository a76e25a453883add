/*
 * Checks the built-in shapes that the renderer scales into place. Each is built once inside a unit
 * box around the origin, so the tests look at its extent, its indices, the direction of its
 * triangles and its normals. The shared list from AllMeshes feeds the general checks, with
 * exceptions for the flat quad. Capsules get tests of their own, because their caps stay round
 * only when the mesh matches the proportions it is scaled to.
 */
#include "engine/backends/window/primitive_geometry.h"

#include <cmath>
#include <string>
#include <vector>

#include <glm/gtc/matrix_transform.hpp>
#include <gtest/gtest.h>

namespace {

using engine::MeshData;
using engine::PrimitiveMesh;

// The name labels failures and also picks out the quad, which has no height and is exempt from
// some checks.
struct NamedMesh {
  std::string name;
  MeshData mesh;
};

std::vector<NamedMesh> AllMeshes() {
  return {{"box", engine::BuildBox()},
          {"cylinder", engine::BuildCylinder()},
          {"cone", engine::BuildCone()},
          {"sphere", engine::BuildSphere()},
          {"quad", engine::BuildQuad()},
          {"capsule 1", engine::BuildCapsule(1.f)},
          {"capsule 2", engine::BuildCapsule(2.f)},
          {"capsule 3.5", engine::BuildCapsule(3.5f)}};
}

TEST(PrimitiveMesh, EveryShapeFillsTheUnitBoxWithValidTriangles) {
  for (const NamedMesh& named : AllMeshes()) {
    const MeshData& mesh = named.mesh;
    ASSERT_FALSE(mesh.vertices.empty()) << named.name;
    ASSERT_EQ(mesh.indices.size() % 3, 0u) << named.name;
    // Starts with the bounds inside out, so the first vertex replaces both.
    glm::vec3 low(1e9f);
    glm::vec3 high(-1e9f);
    for (const auto& vertex : mesh.vertices) {
      low = glm::min(low, vertex.position);
      high = glm::max(high, vertex.position);
      EXPECT_NEAR(glm::length(vertex.normal), 1.f, 1e-4f) << named.name;
    }
    for (std::uint16_t index : mesh.indices) ASSERT_LT(index, mesh.vertices.size()) << named.name;
    EXPECT_NEAR(low.x, -0.5f, 1e-4f) << named.name;
    EXPECT_NEAR(high.x, 0.5f, 1e-4f) << named.name;
    EXPECT_NEAR(low.z, -0.5f, 1e-3f) << named.name;
    EXPECT_NEAR(high.z, 0.5f, 1e-3f) << named.name;
    // The quad lies at y = 0, so it cannot reach the top and bottom of the box.
    if (named.name != "quad") {
      EXPECT_NEAR(low.y, -0.5f, 1e-4f) << named.name;
      EXPECT_NEAR(high.y, 0.5f, 1e-4f) << named.name;
    }
  }
}

// The renderer culls back faces, so every triangle must wind counter-clockwise around its outside:
// its geometric normal agrees with the vertex normals and, for these convex shapes, points away from
// the centre.
TEST(PrimitiveMesh, TrianglesWindAroundTheirOutwardNormals) {
  for (const NamedMesh& named : AllMeshes()) {
    const MeshData& mesh = named.mesh;
    int degenerate = 0;
    for (std::size_t i = 0; i < mesh.indices.size(); i += 3) {
      const auto& a = mesh.vertices[mesh.indices[i]];
      const auto& b = mesh.vertices[mesh.indices[i + 1]];
      const auto& c = mesh.vertices[mesh.indices[i + 2]];
      // With counter-clockwise corners this points to the outside, and its length is twice the
      // triangle's area. A zero-width triangle has no direction to test, so it is counted and
      // skipped.
      const glm::vec3 face = glm::cross(b.position - a.position, c.position - a.position);
      if (glm::length(face) < 1e-7f) {
        ++degenerate;  // the zero-width triangles at poles and apexes
        continue;
      }
      const glm::vec3 averageNormal = a.normal + b.normal + c.normal;
      EXPECT_GT(glm::dot(face, averageNormal), 0.f) << named.name << " triangle " << i / 3;
      // The shapes are centred on the origin, so the centroid is itself a vector pointing
      // outwards. The quad passes through the origin, where this product would be zero.
      if (named.name != "quad") {
        const glm::vec3 centroid = (a.position + b.position + c.position) / 3.f;
        EXPECT_GT(glm::dot(face, centroid), 0.f) << named.name << " triangle " << i / 3;
      }
    }
    // indices / 6 is half the number of triangles. Without this bound a mesh made up of collapsed
    // triangles would pass, since the loop skips them.
    EXPECT_LT(degenerate, static_cast<int>(mesh.indices.size() / 6)) << named.name;
  }
}

TEST(PrimitiveMesh, TheQuadLiesFlatFacingUpWithAnUndersideToo) {
  const MeshData quad = engine::BuildQuad();
  // Twelve indices are four triangles; the upper side comes first and the underside starts at
  // index 6.
  ASSERT_EQ(quad.indices.size(), 12u);
  EXPECT_EQ(quad.vertices[quad.indices[0]].normal, glm::vec3(0.f, 1.f, 0.f));
  EXPECT_EQ(quad.vertices[quad.indices[6]].normal, glm::vec3(0.f, -1.f, 0.f));
  for (const auto& vertex : quad.vertices) EXPECT_EQ(vertex.position.y, 0.f);
}

TEST(PrimitiveMesh, ACapsuleScaledToItsSizeHasRoundCapsAndTrueNormals) {
  const float diameter = 0.8f;
  const float height = 2.4f;  // ratio 3
  const MeshData capsule = engine::BuildCapsule(height / diameter);
  const glm::mat3 scale = glm::mat3(glm::scale(glm::mat4(1.f), glm::vec3(diameter, height, diameter)));
  const float radius = 0.5f * diameter;
  // With a radius of 0.4 and half the height at 1.2, the top cap is a half sphere around y = 0.8.
  const glm::vec3 topCentre(0.f, 0.5f * height - radius, 0.f);
  int capVertices = 0;
  for (const auto& vertex : capsule.vertices) {
    const glm::vec3 world = scale * vertex.position;
    // What the shader does: the linear part applied to the normal divided by the squared scale.
    const glm::vec3 normal = glm::normalize(scale * (vertex.normal / glm::vec3(diameter * diameter, height * height,
                                                                               diameter * diameter)));
    if (world.y > topCentre.y + 1e-4f) {
      ++capVertices;
      EXPECT_NEAR(glm::length(world - topCentre), radius, 1e-4f);
      EXPECT_NEAR(glm::dot(normal, glm::normalize(world - topCentre)), 1.f, 1e-4f);
    } else if (std::abs(world.y) < topCentre.y - 1e-4f) {
      EXPECT_NEAR(normal.y, 0.f, 1e-4f);  // the straight part's sides face sideways
    }
  }
  // Guards against passing because no vertex ever reached the cap checks.
  EXPECT_GT(capVertices, 0);
}

TEST(PrimitiveMesh, CapsuleProportionsShareMeshesInEighths) {
  // 2.05 is 16.4 eighths and shares the key of 16/8, while 2.125 is exactly 17/8 and gets the next
  // one.
  EXPECT_EQ(engine::CapsuleAspectKey(2.f), engine::CapsuleAspectKey(2.05f));
  EXPECT_NE(engine::CapsuleAspectKey(2.f), engine::CapsuleAspectKey(2.125f));
  EXPECT_FLOAT_EQ(engine::CapsuleAspectFromKey(engine::CapsuleAspectKey(2.5f)), 2.5f);
  // Squatter than a sphere, or nonsense, is a sphere-like capsule.
  EXPECT_EQ(engine::CapsuleAspectKey(0.3f), engine::CapsuleAspectKey(1.f));
  EXPECT_EQ(engine::CapsuleAspectKey(std::nanf("")), engine::CapsuleAspectKey(1.f));
  // The upper limit is 64, so an extreme ratio cannot ask for ever more meshes.
  EXPECT_EQ(engine::CapsuleAspectKey(1e9f), engine::CapsuleAspectKey(64.f));
}

TEST(PrimitiveMesh, BuildShapeCoversEveryShape) {
  for (int shape = 0; shape < engine::PrimitiveMeshCount; ++shape) {
    EXPECT_FALSE(engine::BuildShape(static_cast<PrimitiveMesh>(shape)).indices.empty()) << shape;
  }
}

}  // namespace
