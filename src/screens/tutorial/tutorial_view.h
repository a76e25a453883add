#pragma once

#include <memory>

#include <glm/vec3.hpp>

#include "engine/core/component.h"
#include "engine/core/field_table.h"
#include "engine/core/not_copied.h"
#include "screens/tutorial/tutorial_ui_arrow.h"
#include "utils/pool.h"

namespace engine {
class ObjectRemap;
class SceneReader;
}  // namespace engine

namespace Screens::Tutorial {

// The tutorial's layer of the user interface, drawn above the popups: it hands out the arrows that
// point at a popup's buttons, copies of an inactive template kept under this view.
class TutorialView final : public engine::ComponentOf<TutorialView> {
 public:
  static constexpr int InitialArrowCount = 1;

  // Set in the scene.
  TutorialUIArrow* tutorialUIArrowTemplate = nullptr;

  // A free arrow of the pool (a new copy when all are shown), shown bobbing at `position`. The arrow is
  // given back with its Dispose(). Throws std::logic_error when the scene left the template unset.
  TutorialUIArrow& CreateNewArrow(glm::vec3 position);
  // Arrows made so far, shown or free.
  int ArrowCount() { return *_tutorialArrowPool ? (*_tutorialArrowPool)->Count() : 0; }

  void Awake() override;
  // The scene fields: read from scene files, remapped by Instantiate.
  static constexpr auto Fields() {
    return std::tuple{engine::Field("tutorialUIArrowTemplate", &TutorialView::tutorialUIArrowTemplate)};
  }
  void RemapReferences(const engine::ObjectRemap& remap) override;

 private:
  void MakePool();

  engine::NotCopied<std::unique_ptr<Utils::Pool<TutorialUIArrow>>> _tutorialArrowPool;
};

}  // namespace Screens::Tutorial
