/*
 * Gathers ground and obstacle shapes into the flat arrays a navigation mesh is built from. The
 * public calls differ in the walkable flag they hand to AddBox or AddTriangles, which check a
 * whole shape before storing any of it, so a refused shape leaves the input as it was. A box is
 * kept twice, as surface triangles and as a solid record in _boxes. Each three entries of _indices
 * share one entry of _walkable, and _groundTriangles counts the true ones.
 */
#include "engine/navigation/nav_mesh_input.h"

#include <cmath>
#include <string>

#include "engine/core/log.h"

namespace engine {

namespace {

bool IsFinite(glm::vec3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

}  // namespace

void NavMeshInput::AddGroundBox(glm::vec3 center, glm::vec3 halfExtents, glm::quat rotation) {
  AddBox(center, halfExtents, rotation, true);
}

void NavMeshInput::AddObstacleBox(glm::vec3 center, glm::vec3 halfExtents, glm::quat rotation) {
  AddBox(center, halfExtents, rotation, false);
}

bool NavMeshInput::AddGroundTriangles(std::span<const glm::vec3> vertices, std::span<const std::uint32_t> indices) {
  return AddTriangles(vertices, indices, true);
}

bool NavMeshInput::AddObstacleTriangles(std::span<const glm::vec3> vertices, std::span<const std::uint32_t> indices) {
  return AddTriangles(vertices, indices, false);
}

void NavMeshInput::Clear() {
  _vertices.clear();
  _indices.clear();
  _walkable.clear();
  _boxes.clear();
  _groundTriangles = 0;
}

// Three floats make a vertex, so the size before the insert gives the new index: with 24 floats
// stored, the next vertex is number 8.
int NavMeshInput::AddVertex(glm::vec3 vertex) {
  const int index = static_cast<int>(_vertices.size() / 3);
  _vertices.insert(_vertices.end(), {vertex.x, vertex.y, vertex.z});
  return index;
}

void NavMeshInput::AddBox(glm::vec3 center, glm::vec3 halfExtents, glm::quat rotation, bool walkable) {
  if (!IsFinite(center) || !IsFinite(halfExtents) || !(halfExtents.x > 0.f && halfExtents.y > 0.f && halfExtents.z > 0.f)) {
    Log::Error("NavMeshInput: ignored a box that is not finite or has no volume");
    return;
  }
  const float length = glm::length(rotation);
  // A unit quaternion turns the corners without scaling them. One of near-zero or non-finite
  // length has no usable direction and becomes the identity (w comes first), so the box is kept,
  // unturned.
  rotation = length > 1e-6f && std::isfinite(length) ? rotation / length : glm::quat(1.f, 0.f, 0.f, 0.f);
  _boxes.push_back(Box{center, halfExtents, rotation, walkable});

  // Each face is a quad spanned by two axes u, v with u × v along the outward normal, so both of its
  // triangles face out: the top faces up, as Recast expects of ground.
  const glm::vec3 axes[3] = {{halfExtents.x, 0.f, 0.f}, {0.f, halfExtents.y, 0.f}, {0.f, 0.f, halfExtents.z}};
  for (int axis = 0; axis < 3; ++axis) {
    // The cyclic order gives u × v along the positive axis: for axis 1 (y), u is z and v is x, and
    // z × x = y. The negative face swaps them, which reverses the product.
    const glm::vec3 u = axes[(axis + 1) % 3];
    const glm::vec3 v = axes[(axis + 2) % 3];
    for (const float sign : {1.f, -1.f}) {
      const glm::vec3 normal = axes[axis] * sign;
      const glm::vec3 first = sign > 0.f ? u : v;
      const glm::vec3 second = sign > 0.f ? v : u;
      const glm::vec3 corners[4] = {normal - first - second, normal + first - second, normal + first + second,
                                    normal - first + second};
      int index[4];
      // Faces do not share corners, so a box adds 24 vertices and 12 triangles.
      for (int i = 0; i < 4; ++i) index[i] = AddVertex(center + rotation * corners[i]);
      _indices.insert(_indices.end(), {index[0], index[1], index[2], index[0], index[2], index[3]});
      _walkable.insert(_walkable.end(), 2, walkable);
      if (walkable) _groundTriangles += 2;
    }
  }
}

bool NavMeshInput::AddTriangles(std::span<const glm::vec3> vertices, std::span<const std::uint32_t> indices,
                                bool walkable) {
  if (indices.size() % 3 != 0) {
    Log::Error("NavMeshInput: refused triangles: " + std::to_string(indices.size()) +
               " indices is not a whole number of triangles");
    return false;
  }
  for (const std::uint32_t index : indices) {
    if (index >= vertices.size()) {
      Log::Error("NavMeshInput: refused triangles: index " + std::to_string(index) + " is past the " +
                 std::to_string(vertices.size()) + " vertices");
      return false;
    }
  }
  for (const glm::vec3& vertex : vertices) {
    if (!IsFinite(vertex)) {
      Log::Error("NavMeshInput: refused triangles: a vertex is not finite");
      return false;
    }
  }
  // The caller's indices count from the start of its own span and are shifted past the vertices
  // already held: with 24 stored, index 2 becomes 26. The base has to be taken before the new
  // vertices go in.
  const int base = static_cast<int>(_vertices.size() / 3);
  for (const glm::vec3& vertex : vertices) AddVertex(vertex);
  for (const std::uint32_t index : indices) _indices.push_back(base + static_cast<int>(index));
  const std::size_t triangles = indices.size() / 3;
  _walkable.insert(_walkable.end(), triangles, walkable);
  if (walkable) _groundTriangles += triangles;
  return true;
}

}  // namespace engine
