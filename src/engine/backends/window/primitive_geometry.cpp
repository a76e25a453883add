#include "engine/backends/window/primitive_geometry.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace engine {

namespace {

constexpr float Pi = std::numbers::pi_v<float>;

std::uint16_t Index(std::size_t i) { return static_cast<std::uint16_t>(i); }

void AddTriangle(MeshData& mesh, std::size_t a, std::size_t b, std::size_t c) {
  mesh.indices.push_back(Index(a));
  mesh.indices.push_back(Index(b));
  mesh.indices.push_back(Index(c));
}

// A quad a-b-c-d given counter-clockwise as seen from the side its normal points to.
void AddQuad(MeshData& mesh, std::size_t a, std::size_t b, std::size_t c, std::size_t d) {
  AddTriangle(mesh, a, b, c);
  AddTriangle(mesh, a, c, d);
}

// Flat disc at height y, facing up (+1) or down (-1).
void AddCap(MeshData& mesh, float y, float radius, float facing, int segments) {
  const std::size_t center = mesh.vertices.size();
  const glm::vec3 normal(0.f, facing, 0.f);
  mesh.vertices.push_back({{0.f, y, 0.f}, normal});
  for (int i = 0; i <= segments; ++i) {
    const float angle = 2.f * Pi * static_cast<float>(i) / static_cast<float>(segments);
    mesh.vertices.push_back({{radius * std::cos(angle), y, radius * std::sin(angle)}, normal});
  }
  for (int i = 0; i < segments; ++i) {
    const std::size_t a = center + 1 + static_cast<std::size_t>(i);
    // Angles grow from +X toward +Z; seen from above that turns clockwise, so an upward cap takes the
    // ring in the opposite order.
    if (facing > 0.f) {
      AddTriangle(mesh, center, a + 1, a);
    } else {
      AddTriangle(mesh, center, a, a + 1);
    }
  }
}

// A surface of revolution around Y from a profile of (radius, height, normal radius, normal height)
// points running from the bottom to the top. Rings are joined in profile order.
struct ProfilePoint {
  float radius;
  float y;
  float normalRadius;
  float normalY;
};

void AddRevolution(MeshData& mesh, const std::vector<ProfilePoint>& profile, int segments) {
  const std::size_t first = mesh.vertices.size();
  const std::size_t ringSize = static_cast<std::size_t>(segments) + 1;
  for (const ProfilePoint& point : profile) {
    for (int i = 0; i <= segments; ++i) {
      const float angle = 2.f * Pi * static_cast<float>(i) / static_cast<float>(segments);
      const float c = std::cos(angle);
      const float s = std::sin(angle);
      const glm::vec3 normal = glm::normalize(glm::vec3(point.normalRadius * c, point.normalY, point.normalRadius * s));
      mesh.vertices.push_back({{point.radius * c, point.y, point.radius * s}, normal});
    }
  }
  for (std::size_t ring = 0; ring + 1 < profile.size(); ++ring) {
    for (std::size_t i = 0; i < static_cast<std::size_t>(segments); ++i) {
      const std::size_t below = first + ring * ringSize + i;
      const std::size_t above = below + ringSize;
      // Lower ring, then upper: counter-clockwise seen from outside.
      AddQuad(mesh, below, above, above + 1, below + 1);
    }
  }
}

}  // namespace

MeshData BuildBox() {
  MeshData mesh;
  mesh.vertices.reserve(24);
  mesh.indices.reserve(36);
  const glm::vec3 normals[6] = {{1, 0, 0}, {-1, 0, 0}, {0, 1, 0}, {0, -1, 0}, {0, 0, 1}, {0, 0, -1}};
  for (const glm::vec3& n : normals) {
    // Two axes spanning the face with v × w = n, so the corners below run counter-clockwise around n.
    const glm::vec3 helper = std::abs(n.y) > 0.5f ? glm::vec3(0, 0, 1) : glm::vec3(0, 1, 0);
    const glm::vec3 v = glm::cross(n, helper);
    const glm::vec3 w = glm::cross(n, v);
    const std::size_t base = mesh.vertices.size();
    const glm::vec3 center = n * 0.5f;
    mesh.vertices.push_back({center - 0.5f * v - 0.5f * w, n});
    mesh.vertices.push_back({center + 0.5f * v - 0.5f * w, n});
    mesh.vertices.push_back({center + 0.5f * v + 0.5f * w, n});
    mesh.vertices.push_back({center - 0.5f * v + 0.5f * w, n});
    AddQuad(mesh, base, base + 1, base + 2, base + 3);
  }
  return mesh;
}

MeshData BuildCylinder(int segments) {
  segments = std::max(segments, 3);
  MeshData mesh;
  AddRevolution(mesh, {{0.5f, -0.5f, 1.f, 0.f}, {0.5f, 0.5f, 1.f, 0.f}}, segments);
  AddCap(mesh, 0.5f, 0.5f, 1.f, segments);
  AddCap(mesh, -0.5f, 0.5f, -1.f, segments);
  return mesh;
}

MeshData BuildCone(int segments) {
  segments = std::max(segments, 3);
  MeshData mesh;
  // The side's normal leans up by the slope: radius 0.5 over height 1.
  const float normalRadius = 1.f;
  const float normalY = 0.5f;
  // The apex is a ring of zero radius so each side facet gets its own smooth normal there.
  AddRevolution(mesh, {{0.5f, -0.5f, normalRadius, normalY}, {0.f, 0.5f, normalRadius, normalY}}, segments);
  AddCap(mesh, -0.5f, 0.5f, -1.f, segments);
  return mesh;
}

MeshData BuildSphere(int segments, int rings) {
  segments = std::max(segments, 3);
  rings = std::max(rings, 2);
  std::vector<ProfilePoint> profile;
  profile.reserve(static_cast<std::size_t>(rings) + 1);
  for (int r = 0; r <= rings; ++r) {
    const float polar = Pi * static_cast<float>(r) / static_cast<float>(rings);  // 0 at the bottom
    const float radius = std::sin(polar);
    const float y = -std::cos(polar);
    profile.push_back({0.5f * radius, 0.5f * y, radius, y});
  }
  MeshData mesh;
  AddRevolution(mesh, profile, segments);
  return mesh;
}

MeshData BuildQuad() {
  MeshData mesh;
  const glm::vec3 corners[4] = {{-0.5f, 0.f, -0.5f}, {0.5f, 0.f, -0.5f}, {0.5f, 0.f, 0.5f}, {-0.5f, 0.f, 0.5f}};
  for (const glm::vec3& corner : corners) mesh.vertices.push_back({corner, {0.f, 1.f, 0.f}});
  for (const glm::vec3& corner : corners) mesh.vertices.push_back({corner, {0.f, -1.f, 0.f}});
  // From +X toward +Z turns clockwise seen from above, so the top face takes the corners backwards.
  AddQuad(mesh, 0, 3, 2, 1);
  AddQuad(mesh, 4, 5, 6, 7);
  return mesh;
}

int CapsuleAspectKey(float heightOverDiameter) {
  if (!std::isfinite(heightOverDiameter)) heightOverDiameter = 1.f;
  const float clamped = std::clamp(heightOverDiameter, 1.f, 64.f);
  return static_cast<int>(std::lround(clamped / CapsuleAspectStep));
}

float CapsuleAspectFromKey(int key) { return static_cast<float>(key) * CapsuleAspectStep; }

MeshData BuildCapsule(float heightOverDiameter, int segments, int capRings) {
  segments = std::max(segments, 3);
  capRings = std::max(capRings, 1);
  const float aspect = std::max(heightOverDiameter, 1.f);
  // Built at its natural proportions (diameter 1, height `aspect`), then squeezed into the unit box.
  const float radius = 0.5f;
  const float halfStraight = 0.5f * aspect - radius;
  std::vector<ProfilePoint> profile;
  for (int r = 0; r <= capRings; ++r) {  // bottom cap, from the pole to the equator
    const float polar = 0.5f * Pi * static_cast<float>(r) / static_cast<float>(capRings);
    profile.push_back({radius * std::sin(polar), -halfStraight - radius * std::cos(polar), std::sin(polar), -std::cos(polar)});
  }
  for (int r = 0; r <= capRings; ++r) {  // top cap, from the equator to the pole
    const float polar = 0.5f * Pi + 0.5f * Pi * static_cast<float>(r) / static_cast<float>(capRings);
    profile.push_back({radius * std::sin(polar), halfStraight - radius * std::cos(polar), std::sin(polar), -std::cos(polar)});
  }
  MeshData mesh;
  AddRevolution(mesh, profile, segments);
  // Into the unit box: y shrinks by 1/aspect. Normals transform by the inverse transpose (y grows by
  // aspect), so the instance scale that brings the height back also brings the normals back.
  for (MeshVertex& vertex : mesh.vertices) {
    vertex.position.y /= aspect;
    vertex.normal = glm::normalize(glm::vec3(vertex.normal.x, vertex.normal.y * aspect, vertex.normal.z));
  }
  return mesh;
}

MeshData BuildShape(PrimitiveMesh shape) {
  switch (shape) {
    case PrimitiveMesh::Box:
      return BuildBox();
    case PrimitiveMesh::Cylinder:
      return BuildCylinder();
    case PrimitiveMesh::Cone:
      return BuildCone();
    case PrimitiveMesh::Capsule:
      return BuildCapsule(2.f);
    case PrimitiveMesh::Sphere:
      return BuildSphere();
    case PrimitiveMesh::Quad:
      return BuildQuad();
  }
  return BuildBox();
}

}  // namespace engine
