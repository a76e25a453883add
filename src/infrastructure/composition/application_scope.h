#pragma once

#include <memory>

#include "data/application_data_scope.h"
#include "data/save_system/binary_save_system.h"
#include "engine/core/lifetime_token.h"
#include "engine/reactive/disposable.h"
#include "engine/services/local_notifications.h"
#include "infrastructure/composition/preferences_sound_settings.h"
#include "infrastructure/composition/town_scope_host.h"
#include "infrastructure/engine_services.h"
#include "infrastructure/game_state_machine/game_state_machine.h"
#include "infrastructure/notifications/push_notification_manager.h"
#include "infrastructure/scene_management/scene_loader.h"
#include "input/editor_input_service.h"
#include "input/i_input_service.h"
#include "input/mobile_input_service.h"
#include "screens/loading_screen/loading_screen_view.h"
#include "screens/navigation/screen_navigation_system.h"
#include "services/analytics/analytics_manager.h"
#include "services/haptics/vibration_manager.h"
#include "services/sound/audio_assets.h"
#include "services/sound/music_player.h"
#include "services/sound/sounds_manager.h"

namespace engine {
class GameObject;
}

namespace Infrastructure::Composition {

// The composition root of the application: every object that lives for the whole run, made once and
// eagerly, each from its collaborators. In declaration order:
//    1 GameStateMachine             8 ScreenNavigationSystem (component on a persistent object)
//    2 SceneLoader                  9 SoundsManager (component on a persistent object, with the AudioAssets),
//                                     then the MusicPlayer
//    3 DataController              10 LoadingScreenView (found in the scope's own hierarchy)
//    4 BinarySaveSystem            11 GameBalances
//    5 PushNotificationManager     12 AudioAssets
//    6 the input service           13-21 the nine data proxies (districts, wallet, towns, character,
//    7 the local-notification            double-tokens booster, slot machine, tutorial, mini helper,
//      manager (the platform's,          offline mode)
//      from the engine services)
// An object is made after the ones its constructor needs, so creation order differs from the list; the
// start steps run in the list's order. It also hosts the town scopes, one per loaded town scene.
//
// Must end before its Runtime.
class ApplicationScope {
 public:
  // The phone's input service reads touches; the editor's reads the mouse (for a platform that has no
  // touches to report).
  enum class InputServiceKind { Mobile, Editor };

  explicit ApplicationScope(EngineServices& services, InputServiceKind inputServiceKind = InputServiceKind::Mobile);
  ApplicationScope(const ApplicationScope&) = delete;
  ApplicationScope& operator=(const ApplicationScope&) = delete;
  ~ApplicationScope();

  // The start steps: the state machine starts the game, then the input service starts reading.
  void Initialize();
  // The end steps, once: the town scope first, then the notification manager's, the input service's and
  // the data proxies'.
  void Dispose();

  EngineServices& Services() { return _services; }
  Analytics::AnalyticsManager& GetAnalyticsManager() { return _analyticsManager; }
  Game::VibrationManager& GetVibrationManager() { return _vibrationManager; }
  SceneManagement::SceneLoader& GetSceneLoader() { return _sceneLoader; }
  SaveSystem::BinarySaveSystem& GetSaveSystem() { return _saveSystem; }
  Data::ApplicationDataScope& Data() { return _data; }
  engine::LocalNotifications& GetGameNotificationsManager() { return _gameNotificationsManager; }
  Notifications::PushNotificationManager& GetPushNotificationManager() { return _pushNotificationManager; }
  Input::IInputService& GetInputService() { return *_inputService; }
  Screens::ScreenNavigationSystem& GetScreenNavigationSystem() { return _screenNavigationSystem; }
  // The game's sounds, made on the first frame (empty before).
  const Assets::AudioAssets& GetAudioAssets() const { return _audioAssets; }
  Sounds::SoundsManager& GetSoundsManager() { return _soundsManager; }
  // The towns' music, under the sounds' switch.
  Sounds::MusicPlayer& GetMusicPlayer() { return _musicPlayer; }
  Screens::LoadingScreen::LoadingScreenView& GetLoadingScreenView() { return _loadingScreenView; }
  Infrastructure::GameStateMachine::GameStateMachine& GetGameStateMachine() { return _gameStateMachine; }
  TownScopeHost& GetTownScopeHost() { return _townScopeHost; }
  engine::GameObject& ProjectContextRoot() { return _projectContext; }

  static bool IsTownScene(const engine::Scene& scene);

 private:
  EngineServices& _services;
  Analytics::AnalyticsManager _analyticsManager;
  Game::VibrationManager _vibrationManager;
  SceneManagement::SceneLoader _sceneLoader;
  SaveSystem::BinarySaveSystem _saveSystem;
  Data::ApplicationDataScope _data;
  engine::GameObject& _projectContext;
  engine::LocalNotifications& _gameNotificationsManager;
  Notifications::PushNotificationManager _pushNotificationManager;
  std::unique_ptr<Input::MobileInputService> _mobileInputService;
  std::unique_ptr<Input::EditorInputService> _editorInputService;
  Input::IInputService* _inputService;
  Screens::ScreenNavigationSystem& _screenNavigationSystem;
  // Empty until the first frame (Initialize); the sounds manager is made before its sounds are.
  Assets::AudioAssets _audioAssets;
  PreferencesSoundSettings _soundSettings;
  Sounds::SoundsManager& _soundsManager;
  Sounds::MusicPlayer _musicPlayer;
  Screens::LoadingScreen::LoadingScreenView& _loadingScreenView;
  Infrastructure::GameStateMachine::GameStateMachine _gameStateMachine;
  TownScopeHost _townScopeHost;
  engine::Disposable _makeSounds;
  engine::LifetimeObserver _projectContextAlive;
  bool _disposed = false;
};

}  // namespace Infrastructure::Composition
