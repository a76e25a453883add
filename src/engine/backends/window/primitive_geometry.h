#pragma once

#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

#include "engine/render/primitive_mesh.h"

namespace engine {

// The vertices of the scene's primitive shapes. Every mesh fills the box from -0.5 to 0.5 on each axis
// (the quad is flat in it), so an instance's scale is simply its size in world units.
inline constexpr int PrimitiveMeshCount = 6;

struct MeshVertex {
  glm::vec3 position;
  glm::vec3 normal;
};

struct MeshData {
  std::vector<MeshVertex> vertices;
  std::vector<std::uint16_t> indices;  // triangles; cross(b - a, c - a) points out of the surface
};

// Faces are flat (24 vertices), so edges stay crisp under the flat-colour look.
MeshData BuildBox();
// Upright along Y, smooth sides and flat caps.
MeshData BuildCylinder(int segments = 24);
// Base at y = -0.5, apex at y = +0.5.
MeshData BuildCone(int segments = 24);
MeshData BuildSphere(int segments = 24, int rings = 16);
// The XZ plane facing up (+Y), with a face on its underside too so it never vanishes when seen from below.
MeshData BuildQuad();
// Upright along Y. A capsule's caps must stay round whatever its size, so there is one mesh per
// height-to-diameter ratio (at least 1; see CapsuleAspectKey). Scaled by (diameter, height, diameter) it
// has round caps of radius diameter / 2.
MeshData BuildCapsule(float heightOverDiameter, int segments = 24, int capRings = 6);

// Capsule ratios are rounded to eighths so that similar capsules share one mesh.
inline constexpr float CapsuleAspectStep = 0.125f;
int CapsuleAspectKey(float heightOverDiameter);
float CapsuleAspectFromKey(int key);

MeshData BuildShape(PrimitiveMesh shape);

}  // namespace engine
