#pragma once

#include "utils/state_machine/i_state.h"

namespace engine {
class Application;
class LocalNotifications;
class SocialSdk;
}  // namespace engine
namespace Analytics {
class AnalyticsManager;
}
namespace Data {
class ApplicationDataScope;
}
namespace Data::DataProxy::Towns {
class ITownsDataProxy;
}
namespace SaveSystem {
class ISaveSystem;
}
namespace SceneManagement {
class SceneLoader;
}

namespace Infrastructure::GameStateMachine {

class GameStateMachine;

// The first state of a run: reports the launch, loads the boot scene, reads the saved game (or starts a
// new one) and hands it to the data controller, which pushes it to every data proxy and saves it; then
// starts the platform services and moves on to loading the player's town.
class BootstrapState final : public Utils::StateMachine::IState {
 public:
  // None is owned; all must outlive this state. `dataController` takes the loaded state, mending a save
  // that reads but holds values the game cannot use before any proxy sees it.
  BootstrapState(SceneManagement::SceneLoader& sceneLoader, Data::ApplicationDataScope& dataController,
                 SaveSystem::ISaveSystem& saveSystem, GameStateMachine& gameStateMachine,
                 Data::DataProxy::Towns::ITownsDataProxy& townsDataProxy,
                 engine::LocalNotifications& gameNotificationsManager, engine::SocialSdk& socialSdk,
                 Analytics::AnalyticsManager& analyticsManager, engine::Application& application);

  void Enter() override;
  void Exit() override {}

 private:
  void OnBootSceneLoaded();
  void Initialize();

  SceneManagement::SceneLoader& _sceneLoader;
  Data::ApplicationDataScope& _dataController;
  SaveSystem::ISaveSystem& _saveSystem;
  GameStateMachine& _gameStateMachine;
  Data::DataProxy::Towns::ITownsDataProxy& _townsDataProxy;
  engine::LocalNotifications& _gameNotificationsManager;
  engine::SocialSdk& _socialSdk;
  Analytics::AnalyticsManager& _analyticsManager;
  engine::Application& _application;
};

}  // namespace Infrastructure::GameStateMachine
