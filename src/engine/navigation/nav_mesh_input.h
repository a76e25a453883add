#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

namespace engine {

// The geometry a navigation mesh is built from: the ground that may be walked on (where it is flat
// enough) and the obstacles that block it. Triangles face up when (b − a) × (c − a) points up.
// Boxes are solid: nothing inside one is walkable, however tall it is (triangles are only surfaces).
class NavMeshInput {
 public:
  struct Box {
    glm::vec3 center;
    glm::vec3 halfExtents;
    glm::quat rotation;
    bool walkable;  // ground (its top may be walked on) or obstacle

    friend bool operator==(const Box&, const Box&) = default;
  };

  void AddGroundBox(glm::vec3 center, glm::vec3 halfExtents, glm::quat rotation = glm::quat(1.f, 0.f, 0.f, 0.f));
  void AddObstacleBox(glm::vec3 center, glm::vec3 halfExtents, glm::quat rotation = glm::quat(1.f, 0.f, 0.f, 0.f));
  // Three indices per triangle into `vertices`. Refused whole, with a log line, when an index is out of
  // range, the index count is not a multiple of three or a vertex is not finite.
  bool AddGroundTriangles(std::span<const glm::vec3> vertices, std::span<const std::uint32_t> indices);
  bool AddObstacleTriangles(std::span<const glm::vec3> vertices, std::span<const std::uint32_t> indices);
  void Clear();

  std::size_t TriangleCount() const { return _walkable.size(); }
  std::size_t GroundTriangleCount() const { return _groundTriangles; }
  bool Empty() const { return _walkable.empty(); }

  // In the layout Recast reads: x, y, z per vertex; three indices per triangle; per triangle whether
  // it may be walked on.
  const std::vector<float>& Vertices() const { return _vertices; }
  const std::vector<int>& Indices() const { return _indices; }
  const std::vector<bool>& Walkable() const { return _walkable; }
  const std::vector<Box>& Boxes() const { return _boxes; }

  // The same geometry, added in the same order.
  friend bool operator==(const NavMeshInput&, const NavMeshInput&) = default;

 private:
  void AddBox(glm::vec3 center, glm::vec3 halfExtents, glm::quat rotation, bool walkable);
  bool AddTriangles(std::span<const glm::vec3> vertices, std::span<const std::uint32_t> indices, bool walkable);
  int AddVertex(glm::vec3 vertex);

  std::vector<float> _vertices;
  std::vector<int> _indices;
  std::vector<bool> _walkable;
  std::vector<Box> _boxes;
  std::size_t _groundTriangles = 0;
};

}  // namespace engine
