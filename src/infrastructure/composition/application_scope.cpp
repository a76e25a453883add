/*
 * Builds the objects that live for the whole run, starts them, and ends them in a fixed order. The
 * constructor wires each object to those made before it, and puts the scene components under one
 * persistent root. Initialize starts the state machine and then the input service, and leaves the
 * sounds to the first frame. Dispose runs the end steps once, town first, and the destructor then
 * removes the root's hierarchy before the members go.
 */
#include "infrastructure/composition/application_scope.h"

#include <utility>

#include "data/preferences/preferences_helper.h"
#include "engine/core/game_object.h"
#include "engine/core/scene_manager.h"
#include "engine/services/localisation.h"
#include "infrastructure/composition/project_context.h"
#include "infrastructure/composition/town_scope.h"
#include "services/sound/synthesized_sounds.h"

namespace Infrastructure::Composition {

namespace {

// A scene object of the application scope: a new object under the scope's persistent root.
template <class T, class... Args>
T& NewComponentOnNewObject(engine::GameObject& projectContext, const char* name, Args&&... args) {
  engine::GameObject& object = engine::GameObject::Create(name, &projectContext.GetTransform());
  return object.AddComponent<T>(std::forward<Args>(args)...);
}

// The search includes inactive objects (the true argument), since ProjectContext builds the cover
// switched off and would otherwise seem to have no view.
Screens::LoadingScreen::LoadingScreenView& FindLoadingScreen(engine::GameObject& projectContext) {
  auto* view = projectContext.GetComponentInChildren<Screens::LoadingScreen::LoadingScreenView>(true);
  if (view == nullptr) throw std::logic_error("the application scope's hierarchy has no LoadingScreenView");
  return *view;
}

}  // namespace

// Members are initialised in the header's declaration order, whatever the order written here, so
// moving a declaration can hand a constructor an object that does not exist yet. For example,
// _data needs _saveSystem and _analyticsManager, and the sounds manager takes _audioAssets and
// _soundSettings, which have no entry here but are declared before it. Exactly one of the two
// input services is made for either kind, and _inputService points at that one without owning it.
ApplicationScope::ApplicationScope(EngineServices& services, InputServiceKind inputServiceKind)
    : _services(services),
      _analyticsManager(services.AnalyticsClient()),
      _vibrationManager(services.GetHaptics(), [] { return Helpers::PreferencesHelper::IsVibrationsOn(); }),
      _sceneLoader(services.GetRuntime()),
      _saveSystem(services.GetRuntime().GetApplication().PersistentDataPath()),
      _data(_saveSystem, _analyticsManager, services.GetRuntime().GetScheduler(), services.GetRuntime().GetRandom(),
            services.GetRuntime().GetApplication().FocusChanged()),
      _projectContext(ProjectContext::Build()),
      _gameNotificationsManager(services.GetLocalNotifications()),
      _pushNotificationManager(
          _gameNotificationsManager, services.GetRuntime().GetApplication().PauseChanged(),
          [](std::string_view key) { return engine::Localisation::Instance().GetTranslation(key); }),
      _mobileInputService(inputServiceKind == InputServiceKind::Mobile
                              ? std::make_unique<Input::MobileInputService>(services.Input(),
                                                                            services.GetRuntime().GetScheduler())
                              : nullptr),
      _editorInputService(inputServiceKind == InputServiceKind::Editor
                              ? std::make_unique<Input::EditorInputService>(services.Input(),
                                                                            services.GetRuntime().GetScheduler())
                              : nullptr),
      _inputService(_mobileInputService ? static_cast<Input::IInputService*>(_mobileInputService.get())
                                        : _editorInputService.get()),
      _screenNavigationSystem(
          NewComponentOnNewObject<Screens::ScreenNavigationSystem>(_projectContext, "ScreenNavigationSystem",
                                                                  services.GetRuntime().GetScheduler())),
      _soundsManager(NewComponentOnNewObject<Sounds::SoundsManager>(
          _projectContext, "SoundsManager", _audioAssets, services.Audio(),
          Sounds::SoundsManager::CreateSoundsMixerGroup(services.Audio().Mixer()), _soundSettings)),
      // Composed only where someone listens: a headless run (a test, a bot) renders no music.
      _musicPlayer(services.Audio(), Sounds::SoundsManager::CreateSoundsMixerGroup(services.Audio().Mixer()),
                   services.GetRuntime().GetScheduler(), services.GetRuntime().GetApplication().PauseChanged(),
                   services.AudioIsHeard()),
      _loadingScreenView(FindLoadingScreen(_projectContext)),
      _gameStateMachine(Infrastructure::GameStateMachine::GameStateMachine::Services{
          .sceneLoader = _sceneLoader,
          .dataController = _data,
          .saveSystem = _saveSystem,
          .screenNavigationSystem = _screenNavigationSystem,
          .loadingScreenView = _loadingScreenView,
          .townsDataProxy = _data.GetTownsDataProxy(),
          .gameNotificationsManager = _gameNotificationsManager,
          .socialSdk = services.SocialSdk(),
          .analyticsManager = _analyticsManager,
          .application = services.GetRuntime().GetApplication(),
          .scheduler = services.GetRuntime().GetScheduler(),
          .input = services.Input(),
          .updateEnvironmentLighting = [&render = services.Render()] { render.UpdateEnvironmentLighting(); },
      }),
      _townScopeHost(services.GetRuntime().GetScenes(), &ApplicationScope::IsTownScene,
                     [this](engine::Scene& scene) { return std::make_unique<TownScope>(*this, scene); }) {
  // The view was added as a component in ProjectContext::Build, which has no scheduler or clock to
  // give it, so it receives them here.
  _loadingScreenView.Construct(services.GetRuntime().GetScheduler(), services.GetRuntime().GetTime());
  // The token moves into a disposable that the root holds, so it ends when the root does.
  // _projectContext is a plain reference and cannot tell that its object is gone; the observer
  // can, and the destructor asks it before destroying the root.
  engine::LifetimeToken projectContextLife;
  _projectContextAlive = projectContextLife.Observe();
  _projectContext.AddDisposable(engine::Disposable([life = std::move(projectContextLife)]() mutable { life.End(); }));
}

ApplicationScope::~ApplicationScope() {
  // Does nothing when the owner has already called Dispose. It has to come before the root is
  // destroyed, because the town's end steps may still use the components under it.
  Dispose();
  // The scope's scene objects use the engine services (the sound manager's sources play on the audio
  // engine): they go with the scope rather than with the runtime, which may end later.
  if (_projectContextAlive.Alive()) engine::GameObject::DestroyImmediate(_projectContext);
}

void ApplicationScope::Initialize() {
  _gameStateMachine.Initialize();
  // The sounds are made on the first frame, after the boot scene has put the loading cover up and
  // started its wait: their synthesis (a fiftieth of a second) then holds back neither the cover nor
  // the town, and nothing sounds before the town.
  _makeSounds = _services.GetRuntime().GetScheduler().NextFrame([this] {
    _audioAssets = Sounds::SynthesizedSounds::MakeAudioAssets();
    _soundsManager.AddSounds(_audioAssets);
  });
  // Only the service made by the constructor is non-null, so one of these two calls runs.
  if (_mobileInputService) _mobileInputService->Initialize();
  if (_editorInputService) _editorInputService->Initialize();
}

void ApplicationScope::Dispose() {
  if (_disposed) return;
  // Set before the steps run, so a call that comes back here during one of them returns at once.
  _disposed = true;
  _makeSounds.Dispose();
  // The town goes first: its objects use everything below.
  _townScopeHost.Dispose();
  _pushNotificationManager.Dispose();
  if (_mobileInputService) _mobileInputService->Dispose();
  if (_editorInputService) _editorInputService->Dispose();
  // Ended last, so the town, the notification manager and the input service can still reach the
  // data in their own end steps.
  _data.Dispose();
}

// The town scope host uses this to tell which scenes get a TownScope. The match is on the exact
// scene name, so a further town scene has to be added here as well.
bool ApplicationScope::IsTownScene(const engine::Scene& scene) {
  return scene.Name() == SceneManagement::ToString(SceneManagement::SceneNames::Town1GameScene) ||
         scene.Name() == SceneManagement::ToString(SceneManagement::SceneNames::Town2GameScene);
}

}  // namespace Infrastructure::Composition
