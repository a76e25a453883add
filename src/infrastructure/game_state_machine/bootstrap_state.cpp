/*
 * Carries a run from launch to the loading of the player's town. Enter reports the launch and
 * requests the boot scene, and the remaining work waits for the loader's callback. There the saved
 * state is put in place and the platform services are started before the machine is told to enter
 * LoadLevelState with the scene named by the towns proxy.
 */
#include "infrastructure/game_state_machine/bootstrap_state.h"

#include "data/application_data_scope.h"
#include "data/proxies/towns/i_towns_data_proxy.h"
#include "data/save_system/i_save_system.h"
#include "engine/core/application.h"
#include "engine/core/log.h"
#include "engine/services/local_notifications.h"
#include "engine/services/social_sdk.h"
#include "infrastructure/game_state_machine/game_state_machine.h"
#include "infrastructure/game_state_machine/load_level_state.h"
#include "infrastructure/scene_management/scene_loader.h"
#include "services/analytics/analytics_manager.h"

namespace Infrastructure::GameStateMachine {

BootstrapState::BootstrapState(SceneManagement::SceneLoader& sceneLoader, Data::ApplicationDataScope& dataController,
                               SaveSystem::ISaveSystem& saveSystem, GameStateMachine& gameStateMachine,
                               Data::DataProxy::Towns::ITownsDataProxy& townsDataProxy,
                               engine::LocalNotifications& gameNotificationsManager, engine::SocialSdk& socialSdk,
                               Analytics::AnalyticsManager& analyticsManager, engine::Application& application)
    : _sceneLoader(sceneLoader),
      _dataController(dataController),
      _saveSystem(saveSystem),
      _gameStateMachine(gameStateMachine),
      _townsDataProxy(townsDataProxy),
      _gameNotificationsManager(gameNotificationsManager),
      _socialSdk(socialSdk),
      _analyticsManager(analyticsManager),
      _application(application) {}

void BootstrapState::Enter() {
  // Reported ahead of any loading, so a launch is tracked even if the scene or the saved game then
  // fails to load.
  _analyticsManager.TrackEvent(Analytics::AnalyticKey::app_opened,
                               {{Analytics::AnalyticKey::app_version, _application.Version()}});
  // The callback captures this, so the state must still exist when the load completes. Work that
  // depends on the boot scene belongs in OnBootSceneLoaded, not after this call.
  _sceneLoader.Load(SceneManagement::SceneNames::BootScene, [this] { OnBootSceneLoaded(); });
}

void BootstrapState::OnBootSceneLoaded() {
  engine::Log::Info("Loaded BootScene");
  Initialize();
  // The scene is asked for only after Initialize has handed the saved state to the data
  // controller. Read earlier, the towns proxy would not yet reflect the player's save.
  _gameStateMachine.Enter<LoadLevelState>(_townsDataProxy.GetCurrentLevelScene());
}

void BootstrapState::Initialize() {
  _application.SetSleepTimeout(engine::Application::NeverSleep);
  _dataController.SetGameState(_saveSystem.RetrieveGameState());
  _gameNotificationsManager.Initialize();
  _socialSdk.Init();
}

}  // namespace Infrastructure::GameStateMachine
