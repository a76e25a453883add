#pragma once

#include <glm/vec3.hpp>

#include "engine/core/component.h"
#include "engine/core/field_table.h"

namespace engine {
class ObjectRemap;
class SceneReader;
class Transform;
}  // namespace engine

namespace Screens::Tutorial {

// The bouncing arrow over a button of a screen. The object is placed where the arrow points; only the
// child `arrowTransform` (the picture) moves, bobbing up and back so the eye finds it.
class TutorialUIArrow final : public engine::ComponentOf<TutorialUIArrow> {
 public:
  static constexpr float BobHeight = 50.f;
  static constexpr float BobDuration = 0.4f;

  // Set in the scene: the moving child.
  engine::Transform* arrowTransform = nullptr;

  // Moves the arrow to `position` (world, that is screen units under the canvas) and starts the endless
  // bob afresh from the child's rest.
  void SetPosition(glm::vec3 position);
  // Switches the arrow off (it is then free in its pool) with the child back at rest.
  void Dispose();
  bool IsBobbing() const { return _bobbing; }

  void Awake() override;
  // The scene fields: read from scene files, remapped by Instantiate.
  static constexpr auto Fields() {
    return std::tuple{engine::Field("arrowTransform", &TutorialUIArrow::arrowTransform)};
  }
  void RemapReferences(const engine::ObjectRemap& remap) override;

 private:
  // The rest is taken once, before anything moved the child: a copy may be used before its Awake.
  void RememberRestPosition();
  void StopBobbing();

  glm::vec3 _defaultArrowLocalPosition{0.f};
  bool _hasRestPosition = false;
  bool _bobbing = false;
};

}  // namespace Screens::Tutorial
