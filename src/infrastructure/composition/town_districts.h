#pragma once

#include "engine/core/scene.h"
#include "infrastructure/composition/scope_objects.h"

namespace Game::Character {
class CharacterPresenter;
}
namespace Game::District {
class DistrictsController;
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

// The objects of the town scope the districts and their buildings work with.
struct TownDistrictsCollaborators {
  Game::Character::CharacterPresenter& characterPresenter;
  Game::Token::TokenFactory& tokenFactory;
  Game::InteractionArea::PurchasingInteractionAreasController& interactionAreasController;
  Game::MiniHelper::MiniHelperPresenter& miniHelperPresenter;
};

// The districts controller over every DistrictView of the scene, enlisted for its start and end steps;
// its activation is the activatables queue's to run (ScopeObjects::ActivationOf).
Game::District::DistrictsController& MakeDistrictsController(ScopeObjects& objects, ApplicationScope& applicationScope,
                                                             engine::Scene& scene,
                                                             const TownDistrictsCollaborators& collaborators);

}  // namespace Infrastructure::Composition
