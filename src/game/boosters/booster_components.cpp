/*
 * Registers the pickup's view type under the name by which scene files refer to it.
 */
#include "game/boosters/booster_components.h"

#include "engine/core/component_registry.h"
#include "game/boosters/x2_tokens_booster_view.h"

namespace Game::Boosters {

void RegisterBoosterComponents(engine::ComponentRegistry& registry) {
  registry.Register<X2TokensBoosterView>("X2TokensBoosterView");
}

}  // namespace Game::Boosters
