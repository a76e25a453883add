#pragma once

#include "engine/core/scene.h"
#include "infrastructure/composition/scope_objects.h"

namespace Game::Character {
class CharacterPresenter;
}
namespace Game::Dollar {
class DollarFactory;
}
namespace Game::InteractionArea {
class PurchasingInteractionAreasController;
}
namespace Game::MiniHelper {
class MiniHelperPresenter;
}
namespace Game::Token {
class TokenFactory;
}

namespace Infrastructure::Composition {

class ApplicationScope;

// The collaborators every building and district area of a town takes.
struct TownWorldCollaborators {
  Game::Character::CharacterPresenter& characterPresenter;
  Game::Token::TokenFactory& tokenFactory;
  Game::Dollar::DollarFactory& dollarFactory;
  Game::InteractionArea::PurchasingInteractionAreasController& interactionAreasController;
  Game::MiniHelper::MiniHelperPresenter& miniHelperPresenter;
};

// The first district's buildings, one per BuildingView under "District1", each bound to the district's
// proxy of its id, and the district's upgrades area. (Until the districts controller makes them per
// opened district.) A view whose id the district does not have, or repeats another's, is logged and left
// out.
void MakeFirstDistrictObjects(ScopeObjects& objects, ApplicationScope& applicationScope, engine::Scene& scene,
                              const TownWorldCollaborators& collaborators);

}  // namespace Infrastructure::Composition
