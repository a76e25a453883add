/*
 * Registers the three application states and starts the first. The states receive only the
 * services they need, and those that move the run onward also get the machine itself.
 */
#include "infrastructure/game_state_machine/game_state_machine.h"

#include <memory>
#include <utility>

#include "infrastructure/game_state_machine/bootstrap_state.h"
#include "infrastructure/game_state_machine/game_loop_state.h"
#include "infrastructure/game_state_machine/load_level_state.h"

namespace Infrastructure::GameStateMachine {

// *this is passed on while the machine is still being built, so state constructors should only
// keep the reference, as BootstrapState's does, and not enter a state.
GameStateMachine::GameStateMachine(Services services) {
  AddNewState(std::make_unique<BootstrapState>(services.sceneLoader, services.dataController, services.saveSystem,
                                               *this, services.townsDataProxy, services.gameNotificationsManager,
                                               services.socialSdk, services.analyticsManager, services.application));
  AddNewState(std::make_unique<LoadLevelState>(services.sceneLoader, *this, services.screenNavigationSystem,
                                               services.loadingScreenView, services.scheduler,
                                               services.analyticsManager));
  // Services was taken by value, so the callback can be moved out of it.
  AddNewState(std::make_unique<GameLoopState>(services.input, std::move(services.updateEnvironmentLighting)));
}

void GameStateMachine::Initialize() { Enter<BootstrapState>(); }

}  // namespace Infrastructure::GameStateMachine
