#pragma once

#include "engine/core/scene.h"
#include "infrastructure/composition/scope_objects.h"

namespace Game::Character {
class CharacterPresenter;
}
namespace Game::SlotMachine {
class SlotMachinesController;
}

namespace Infrastructure::Composition {

class ApplicationScope;

// The slot machines controller over every SlotMachineView of the scene (inactive ones included), joined
// with its start and end steps. The slot-machine popup is the screens' to show; until it joins the town,
// the machines' show and close requests are written to the log.
Game::SlotMachine::SlotMachinesController& MakeSlotMachinesController(
    ScopeObjects& objects, ApplicationScope& applicationScope, engine::Scene& scene,
    Game::Character::CharacterPresenter& characterPresenter);

}  // namespace Infrastructure::Composition
