#pragma once

#include <glm/vec3.hpp>

#include "engine/core/component.h"
#include "engine/core/field_table.h"

namespace engine {
class ObjectRemap;
class Transform;
}  // namespace engine

namespace Game::Arrow {

// The bright 3D arrow that points the player at something in the town: it spins about the vertical
// axis and bobs up and down while animating, and grows in from nothing when it appears. Only the child
// `arrowTransform` moves, so the object itself can be placed (and scaled) by its owner. The tutorial's
// pooled arrows derive from it.
class ArrowView : public engine::ComponentOf<ArrowView> {
 public:
  static constexpr float TurnDuration = 3.5f;
  static constexpr float BobHeight = 0.4f;
  static constexpr float BobDuration = 0.62f;
  static constexpr float ScaleUpDuration = 0.2f;

  // Set in the scene: the moving child (the arrow's mesh).
  engine::Transform* arrowTransform = nullptr;

  glm::vec3 Position() const;
  bool IsAnimating() const { return _isActiveAnimation; }

  // Starts the endless turn (a full turn every TurnDuration, linear) and bob (BobHeight up and back over
  // BobDuration each way, InOutQuad); nothing when already animating.
  void StartAnimation();
  // Ends both and puts the child back where it rests.
  void StopAnimation();
  // Grows the arrow from nothing to its full size in ScaleUpDuration.
  void DoScaleUp();

  void Awake() override;
  // The scene fields: read from scene files, remapped by Instantiate.
  static constexpr auto Fields() {
    return std::tuple{engine::Field("arrowTransform", &ArrowView::arrowTransform)};
  }
  void RemapReferences(const engine::ObjectRemap& remap) override;

 private:
  // The child's rest is taken the first time it is needed: an arrow may be started while its object
  // has not yet been active (a machine of a building still for sale), before its Awake.
  void RememberRestPosition();

  glm::vec3 _defaultArrowLocalPosition{0.f};
  bool _hasRestPosition = false;
  bool _isActiveAnimation = false;
};

}  // namespace Game::Arrow
