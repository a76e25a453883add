#pragma once

#include "data/proxies/towns/scene_names.h"
#include "engine/reactive/disposable.h"
#include "utils/state_machine/i_payloaded_state.h"

namespace engine {
class Scheduler;
}
namespace Analytics {
class AnalyticsManager;
}
namespace Screens {
class ScreenNavigationSystem;
}
namespace Screens::LoadingScreen {
class LoadingScreenView;
}
namespace SceneManagement {
class SceneLoader;
}

namespace Infrastructure::GameStateMachine {

class GameStateMachine;

// Loads the scene of the player's town behind the loading screen, then starts the game loop.
//
// The loading screen stays up at least LoadingDelay seconds and until the frame after the town scene
// is loaded. During the wait the data controller already holds the loaded state, so losing focus then
// saves it.
class LoadLevelState final : public Utils::StateMachine::IPayloadedState<SceneManagement::SceneNames> {
 public:
  static constexpr float LoadingDelay = 2.f;

  // None is owned; all must outlive this state.
  LoadLevelState(SceneManagement::SceneLoader& sceneLoader, GameStateMachine& gameStateMachine,
                 Screens::ScreenNavigationSystem& screenNavigationSystem,
                 Screens::LoadingScreen::LoadingScreenView& loadingScreenView, engine::Scheduler& scheduler,
                 Analytics::AnalyticsManager& analyticsManager);

  void Enter(SceneManagement::SceneNames sceneName) override;
  void Exit() override {}

 private:
  void OnSceneLoaded(SceneManagement::SceneNames sceneName);

  SceneManagement::SceneLoader& _sceneLoader;
  GameStateMachine& _gameStateMachine;
  Screens::ScreenNavigationSystem& _screenNavigationSystem;
  Screens::LoadingScreen::LoadingScreenView& _loadingScreenView;
  engine::Scheduler& _scheduler;
  Analytics::AnalyticsManager& _analyticsManager;
  // Pending waits, cancelled if the state machine goes first.
  engine::Disposable _loadingDelay;
  engine::Disposable _hideLoadingScreen;
};

}  // namespace Infrastructure::GameStateMachine
