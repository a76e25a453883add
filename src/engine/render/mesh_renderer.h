#pragma once

#include <glm/glm.hpp>

#include "engine/core/component.h"
#include "engine/render/material.h"
#include "engine/render/primitive_mesh.h"
#include "engine/render/render_component.h"

namespace engine {

// Draws one primitive shape, flat shaded: the unit shape scaled by `Size`, moved by `Center`, in the
// object's space. Its colour is the part's own colour times the material's: a model keeps the colours of
// its parts while one material tints them all (a white material shows them as they are; a grey-blue one
// makes a building look like a plan of itself until it is bought).
class MeshRenderer final : public ComponentOf<MeshRenderer, RenderComponent> {
 public:
  PrimitiveMesh Mesh() const { return _mesh; }
  void SetMesh(PrimitiveMesh mesh) { _mesh = mesh; }
  glm::vec3 Size() const { return _size; }
  void SetSize(glm::vec3 size) { _size = size; }
  glm::vec3 Center() const { return _center; }
  void SetCenter(glm::vec3 center) { _center = center; }
  Color GetColor() const { return _color; }
  void SetColor(Color color) { _color = color; }
  const Material& GetMaterial() const { return _material; }
  void SetMaterial(const Material& material) { _material = material; }
  bool CastShadows() const { return _castShadows; }
  void SetCastShadows(bool cast) { _castShadows = cast; }
  // Seen through whatever hides it, as a flat silhouette: for the player's character, so a roof, an
  // awning or a machine in front never makes it vanish.
  bool ShowsSilhouette() const { return _showsSilhouette; }
  void SetShowsSilhouette(bool shows) { _showsSilhouette = shows; }
  // Drawn after the silhouettes, so none shows over it: for what the character carries on its back.
  bool OverSilhouettes() const { return _overSilhouettes; }
  void SetOverSilhouettes(bool over) { _overSilhouettes = over; }
  bool ReceiveShadows() const { return _receiveShadows; }
  void SetReceiveShadows(bool receive) { _receiveShadows = receive; }
  // How much of a quad is drawn, 0 to 1, swept clockwise from the top edge's middle (a timer filling
  // up); 1 draws the whole shape. Other meshes are drawn whole whatever it says.
  float FillAmount() const { return _fillAmount; }
  // Held to 0..1; NaN (a broken tween or scene value) draws nothing rather than reaching the shader.
  void SetFillAmount(float amount) { _fillAmount = amount > 0.f ? (amount < 1.f ? amount : 1.f) : 0.f; }

  // What the backend paints: colour × material colour.
  Color DrawColor() const;

  // The unit shape's placement in the world: object transform × centre offset × size.
  glm::mat4 ModelMatrix() const;
  // Axis-aligned box around the drawn shape in world space.
  void WorldBounds(glm::vec3& min, glm::vec3& max) const;

 private:
  void AddTo(RenderWorld& world) override;
  void RemoveFrom(RenderWorld& world) override;

  PrimitiveMesh _mesh = PrimitiveMesh::Box;
  glm::vec3 _size{1.f};
  glm::vec3 _center{0.f};
  Color _color{1.f, 1.f, 1.f, 1.f};
  Material _material;
  bool _castShadows = true;
  bool _showsSilhouette = false;
  bool _overSilhouettes = false;
  bool _receiveShadows = true;
  float _fillAmount = 1.f;
};

}  // namespace engine
