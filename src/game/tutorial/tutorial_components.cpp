/*
 * Ties the name TutorialArrow to its component class, in whichever registry the caller hands over.
 */
#include "game/tutorial/tutorial_components.h"

#include "engine/core/component_registry.h"
#include "engine/core/scene_reader.h"
#include "game/tutorial/tutorial_arrow.h"

namespace Game::Tutorial {

void RegisterTutorialComponents(engine::ComponentRegistry& registry) {
  registry.Register<TutorialArrow>("TutorialArrow");
}

}  // namespace Game::Tutorial
