#include "infrastructure/game_state_machine/load_level_state.h"

#include <string>

#include "engine/core/log.h"
#include "engine/core/scheduler.h"
#include "infrastructure/game_state_machine/game_loop_state.h"
#include "infrastructure/game_state_machine/game_state_machine.h"
#include "infrastructure/scene_management/scene_loader.h"
#include "screens/loading_screen/loading_screen_view.h"
#include "screens/navigation/screen_navigation_system.h"
#include "services/analytics/analytics_manager.h"

namespace Infrastructure::GameStateMachine {

LoadLevelState::LoadLevelState(SceneManagement::SceneLoader& sceneLoader, GameStateMachine& gameStateMachine,
                               Screens::ScreenNavigationSystem& screenNavigationSystem,
                               Screens::LoadingScreen::LoadingScreenView& loadingScreenView,
                               engine::Scheduler& scheduler, Analytics::AnalyticsManager& analyticsManager)
    : _sceneLoader(sceneLoader),
      _gameStateMachine(gameStateMachine),
      _screenNavigationSystem(screenNavigationSystem),
      _loadingScreenView(loadingScreenView),
      _scheduler(scheduler),
      _analyticsManager(analyticsManager) {}

void LoadLevelState::Enter(SceneManagement::SceneNames sceneName) {
  // The screens of the scene being left must not be shown once it is gone; the new scene's register
  // themselves as they are created.
  _screenNavigationSystem.ClearAvailableScreens();
  _loadingScreenView.SetLoadingStatus(true);
  _loadingDelay = _scheduler.Timer(LoadingDelay, [this, sceneName] {
    _sceneLoader.Load(sceneName, [this, sceneName] { OnSceneLoaded(sceneName); });
  });
}

void LoadLevelState::OnSceneLoaded(SceneManagement::SceneNames sceneName) {
  // A frame later, so the town's first frame is drawn before the cover lifts.
  _hideLoadingScreen = _scheduler.NextFrame([this] { _loadingScreenView.SetLoadingStatus(false); });
  engine::Log::Info("Loaded " + std::string(SceneManagement::ToString(sceneName)));
  _analyticsManager.TrackEvent(Analytics::AnalyticKey::main_scene_loaded);
  _gameStateMachine.Enter<GameLoopState>();
}

}  // namespace Infrastructure::GameStateMachine
