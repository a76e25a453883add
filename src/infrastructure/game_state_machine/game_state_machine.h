#pragma once

#include <functional>

#include "utils/state_machine/state_machine.h"

namespace engine {
class Application;
class InputState;
class LocalNotifications;
class Scheduler;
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
namespace Screens {
class ScreenNavigationSystem;
}
namespace Screens::LoadingScreen {
class LoadingScreenView;
}

namespace Infrastructure::GameStateMachine {

// The application's states, from launch to a playable town: BootstrapState, LoadLevelState, then
// GameLoopState, each entered once per run. Initialize() (the application scope's start step) starts it.
class GameStateMachine final : public Utils::StateMachine::StateMachine {
 public:
  // What the states reach. None is owned; all must outlive the machine.
  struct Services {
    SceneManagement::SceneLoader& sceneLoader;
    Data::ApplicationDataScope& dataController;
    SaveSystem::ISaveSystem& saveSystem;
    Screens::ScreenNavigationSystem& screenNavigationSystem;
    Screens::LoadingScreen::LoadingScreenView& loadingScreenView;
    Data::DataProxy::Towns::ITownsDataProxy& townsDataProxy;
    engine::LocalNotifications& gameNotificationsManager;
    engine::SocialSdk& socialSdk;
    Analytics::AnalyticsManager& analyticsManager;
    engine::Application& application;
    engine::Scheduler& scheduler;
    engine::InputState& input;
    // May be empty: a platform without environment lighting to refresh.
    std::function<void()> updateEnvironmentLighting;
  };

  explicit GameStateMachine(Services services);

  void Initialize();
};

}  // namespace Infrastructure::GameStateMachine
