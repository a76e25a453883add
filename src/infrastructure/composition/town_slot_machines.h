#pragma once

#include "engine/core/scene.h"
#include "infrastructure/composition/scope_objects.h"

namespace Game::Character {
class CharacterPresenter;
}
namespace Game::SlotMachine {
class SlotMachinesController;
}
namespace Screens::MainScreen {
class IMainScreenPresenter;
}

namespace Infrastructure::Composition {

class ApplicationScope;

// The slot machines controller over every SlotMachineView of the scene (inactive ones included), joined
// with its start and end steps. Standing at a machine opens the slot-machine popup with that machine.
Game::SlotMachine::SlotMachinesController& MakeSlotMachinesController(
    ScopeObjects& objects, ApplicationScope& applicationScope, engine::Scene& scene,
    Game::Character::CharacterPresenter& characterPresenter,
    Screens::MainScreen::IMainScreenPresenter& mainScreenPresenter);

}  // namespace Infrastructure::Composition
