#pragma once

#include "engine/core/scene.h"
#include "infrastructure/composition/scope_objects.h"

namespace Game::Character {
class CharacterSpawnPointController;
}
namespace Game::District {
class DistrictsController;
}
namespace Game::SlotMachine {
class SlotMachinesController;
}
namespace Game::Tutorial {
class TutorialPresenter;
}
namespace Screens::SlotMachinePopup {
class SlotMachinePopupPresenter;
}

namespace Infrastructure::Composition {

class ApplicationScope;

// The objects of the town scope the tutorial leads the player through.
struct TownTutorialCollaborators {
  Game::District::DistrictsController& districtsController;
  Game::Character::CharacterSpawnPointController& characterSpawnPointController;
  Screens::SlotMachinePopup::SlotMachinePopupPresenter& slotMachinePopupPresenter;
  Game::SlotMachine::SlotMachinesController& slotMachinesController;
};

// The tutorial presenter over the scene's tutorial view (UI/TutorialView), its camera and its arrows'
// pool (Templates/TutorialArrow copied under Pools/TutorialArrows). The arrows' factory, which has no
// steps, is enlisted here; the presenter is made (Own) without enlisting it: its activation takes its
// place in the activatables queue and it joins the view and presenter pairs.
// Throws std::runtime_error (before anything is made) when the scene lacks one of them.
Game::Tutorial::TutorialPresenter& OwnTutorialPresenter(ScopeObjects& objects, ApplicationScope& applicationScope,
                                                       engine::Scene& scene,
                                                       const TownTutorialCollaborators& collaborators);

}  // namespace Infrastructure::Composition
