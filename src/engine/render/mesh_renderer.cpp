/*
 * Works out a primitive's final colour and its placement. WorldBounds sends the unit shape's
 * corners through the same ModelMatrix, so the box follows size, centre and object transform
 * alike.
 */
#include "engine/render/mesh_renderer.h"

#include <algorithm>
#include <limits>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/game_object.h"
#include "engine/render/render_world.h"

namespace engine {

Color MeshRenderer::DrawColor() const {
  const Color& tint = _material.color;
  return Color{_color.r * tint.r, _color.g * tint.g, _color.b * tint.b, _color.a * tint.a};
}

glm::mat4 MeshRenderer::ModelMatrix() const {
  glm::mat4 model = GetTransform().LocalToWorldMatrix();
  // glm multiplies on the right, so a vertex is scaled first and then moved: with size 2 and
  // centre 1, x = 0.5 becomes 2 in object space.
  model = glm::translate(model, _center);
  return glm::scale(model, _size);
}

void MeshRenderer::WorldBounds(glm::vec3& min, glm::vec3& max) const {
  const glm::mat4 model = ModelMatrix();
  min = glm::vec3(std::numeric_limits<float>::max());
  max = glm::vec3(std::numeric_limits<float>::lowest());
  // A quad is flat whatever its size says about height.
  const float halfHeight = _mesh == PrimitiveMesh::Quad ? 0.f : 0.5f;
  // The bits of `corner` choose the signs of x, y and z: 5 is +x, -y, +z. Rotation can make any
  // corner the extreme one, so all eight are tried.
  for (int corner = 0; corner < 8; ++corner) {
    const glm::vec3 local((corner & 1) ? 0.5f : -0.5f, (corner & 2) ? halfHeight : -halfHeight, (corner & 4) ? 0.5f : -0.5f);
    const glm::vec3 world = glm::vec3(model * glm::vec4(local, 1.f));
    min = glm::min(min, world);
    max = glm::max(max, world);
  }
}

void MeshRenderer::AddTo(RenderWorld& world) { world.Add(*this); }
void MeshRenderer::RemoveFrom(RenderWorld& world) { world.Remove(*this); }

}  // namespace engine
