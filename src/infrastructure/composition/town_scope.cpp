#include "infrastructure/composition/town_scope.h"

#include "infrastructure/composition/application_scope.h"

namespace Infrastructure::Composition {

// Each object of the town joins at its numbered place. An object needed by one declared before it (the
// tutorial presenter, which the activatables queue takes) is made first with Own() and joins at its place.
TownScope::TownScope(ApplicationScope& applicationScope, engine::Scene& scene)
    : _applicationScope(applicationScope), _scene(scene) {
  // 1. Input.
  // 2. Systems.
  // 3. Controllers.
  // 4. Activation: GameSceneActivatablesQueue(districtsController, tutorialPresenter), then
  //    ActivatablesController(queue, the runtime's scheduler).
  // 5. Scene objects, then the character, booster, tutorial and mini helper view and presenter pairs.
  // 6. Screens.
  // 7. Factories with view pools.
  // 8. The player movement panel.
}

}  // namespace Infrastructure::Composition
