#include "infrastructure/composition/town_scope.h"

#include "engine/core/runtime.h"
#include "engine/navigation/nav_mesh_surface.h"
#include "game/boosters/x2_tokens_booster_presenter.h"
#include "game/boosters/x2_tokens_booster_view.h"
#include "game/camera/camera_distance_controller.h"
#include "game/camera/game_camera.h"
#include "game/character/character_presenter.h"
#include "game/character/character_spawn_point_controller.h"
#include "game/character/character_view.h"
#include "game/character/first_spawn_point.h"
#include "game/character/move_system.h"
#include "game/town/night_controller.h"
#include "game/town/towns_controller.h"
#include "game/offline/offline_mode_controller.h"
#include "screens/main_screen/welcome_back_toast_view.h"
#include "screens/tutorial/drag_hint_view.h"
#include "game/tutorial/drag_hint_presenter.h"
#include "data/proxies/towns/scene_names.h"
#include "services/sound/music_player.h"
#include "game/district/districts_controller.h"
#include "game/dollar/dollar_factory.h"
#include "game/floating_dollars/floating_dollars_factory.h"
#include "game/interaction_area/purchasing_interaction_area_view.h"
#include "game/interaction_area/purchasing_interaction_areas_controller.h"
#include "game/mini_helper/mini_helper_presenter.h"
#include "game/mini_helper/mini_helper_view.h"
#include "game/token/token_factory.h"
#include "game/tutorial/tutorial_presenter.h"
#include "infrastructure/activatable_queues/game_scene_activatables_queue.h"
#include "infrastructure/composition/activate_step.h"
#include "infrastructure/composition/application_scope.h"
#include "infrastructure/composition/town_districts.h"
#include "infrastructure/composition/input_state_keyboard_move_source.h"
#include "infrastructure/composition/scene_objects_lookup.h"
#include "infrastructure/composition/scene_path_lookup.h"
#include "infrastructure/composition/scope_steps.h"
#include "infrastructure/composition/slot_machine_popup_binding.h"
#include "infrastructure/scene_management/town_scene_loader.h"
#include "infrastructure/composition/town_slot_machines.h"
#include "infrastructure/composition/town_screens.h"
#include "infrastructure/composition/town_tutorial.h"
#include "infrastructure/interfaces/activate/activatables_controller.h"
#include "input/player_movement_panel.h"
#include "input/touch_input_handler.h"

namespace Infrastructure::Composition {

namespace {
using Game::Boosters::X2TokensBoosterPresenter;
using Game::Boosters::X2TokensBoosterView;
using Game::Camera::CameraDistanceController;
using Game::Camera::GameCamera;
using Game::Character::CharacterPresenter;
using Game::Character::CharacterSpawnPointController;
using Game::Character::CharacterView;
using Game::Character::FirstSpawnPoint;
using Game::Character::MoveSystem;
using Game::Town::NightController;
using Game::Town::TownsController;
using Game::Dollar::DollarFactory;
using Game::FloatingDollars::FloatingDollarsFactory;
using Game::InteractionArea::PurchasingInteractionAreasController;
using Game::InteractionArea::PurchasingInteractionAreaView;
using Game::MiniHelper::MiniHelperPresenter;
using Game::MiniHelper::MiniHelperView;
using Game::Token::TokenFactory;
}  // namespace

// Each object of the town joins at its numbered place. An object needed by one declared before it (the
// character presenter, which the move system takes; the tutorial presenter, which the activatables queue
// takes) is made first with Own() and joins at its place. Scene objects are looked up before anything is
// made, so a scene that lacks one stops the scope before any object has started.
TownScope::TownScope(ApplicationScope& applicationScope, engine::Scene& scene)
    : _applicationScope(applicationScope), _scene(scene) {
  auto& characterDataProxy = _applicationScope.Data().GetCharacterDataProxy();
  auto& playerMovementPanel = FindInScene<Input::PlayerMovementPanel>(_scene, "PlayerMovementPanel");
  auto& firstSpawnPoint = FindInScene<FirstSpawnPoint>(_scene, "FirstSpawnPoint");
  // The tutorial switches its cameras (found again there); a town without it has no view.
  FindInScene<GameCamera>(_scene, "GameCamera");
  auto& characterView = FindInScene<CharacterView>(_scene, "CharacterView");
  auto& miniHelperView = FindAtPath<MiniHelperView>(_scene, "MiniHelper");
  auto& navMeshSurface = FindAtPath<engine::NavMeshSurface>(_scene, "Environment/NavMesh");
  auto& tokenTemplate = FindAtPath<Game::Token::TokenView>(_scene, "Templates/Token");
  auto& tokensRoot = FindObjectAtPath(_scene, "Pools/Tokens").GetTransform();
  auto& dollarTemplate = FindAtPath<Game::Dollar::DollarView>(_scene, "Templates/Dollar");
  auto& dollarsRoot = FindObjectAtPath(_scene, "Pools/Dollars").GetTransform();
  auto& floatingDollarTemplate = FindAtPath<Game::FloatingDollars::FloatingDollarView>(_scene, "UI/Templates/FloatingDollar");
  auto& floatingDollarsRoot = FindObjectAtPath(_scene, "UI/FloatingDollarsRoot").GetTransform();
  auto& data = _applicationScope.Data();
  auto& sounds = _applicationScope.GetSoundsManager();
  auto& vibration = _applicationScope.GetVibrationManager();
  auto& scheduler = _applicationScope.Services().GetRuntime().GetScheduler();
  const TownScreenViews screenViews = FindTownScreenViews(_scene);
  auto& x2TokensBoosterView = FindInScene<X2TokensBoosterView>(_scene, "X2TokensBoosterView");

  // The town's objects hold the main screen presenter, so it is made before them.
  auto& mainScreenPresenter = OwnMainScreenPresenter(_objects, _applicationScope, screenViews);
  _mainScreenPresenter = &mainScreenPresenter;

  auto& characterPresenter = _objects.Own<CharacterPresenter>(characterView, characterDataProxy, sounds, vibration,
                                                              &mainScreenPresenter);
  // Made before the places that use them (7. below).
  auto& tokenFactory = _objects.Own<TokenFactory>(tokenTemplate, tokensRoot);
  auto& dollarFactory = _objects.Own<DollarFactory>(dollarTemplate, dollarsRoot);
  auto& floatingDollarsFactory = _objects.Own<FloatingDollarsFactory>(floatingDollarTemplate, floatingDollarsRoot,
                                                                      scheduler);
  auto& miniHelperPresenter = _objects.Own<MiniHelperPresenter>(
      miniHelperView, characterPresenter, characterDataProxy, dollarFactory, data.GetDollarWalletDataProxy(),
      data.GetMiniHelperDataProxy(), sounds, navMeshSurface, scheduler,
      _applicationScope.Services().GetRuntime().GetTime());

  // 1. Input. The keyboard steers too where the backend feeds one (a desktop window).
  auto& keyboard = _objects.Own<InputStateKeyboardMoveSource>(_applicationScope.Services().Input());
  auto& touchInputHandler = _objects.Make<Input::TouchInputHandler>(playerMovementPanel, &keyboard);

  // 2. Systems.
  auto& moveSystem = _objects.Own<MoveSystem>(touchInputHandler, characterPresenter, scheduler,
                                              _applicationScope.Services().GetRuntime().GetTime());
  _objects.Make<InitializeAndDisposeStep<MoveSystem>>(moveSystem);

  // 3. Controllers. The purchasing areas come first: the buildings take their areas' presenters.
  auto& interactionAreasController = _objects.Make<PurchasingInteractionAreasController>(
      FindAllInScene<PurchasingInteractionAreaView>(_scene), dollarFactory, characterDataProxy, vibration);
  auto& slotMachinesController =
      MakeSlotMachinesController(_objects, _applicationScope, _scene, characterPresenter, mainScreenPresenter);
  auto& characterSpawnPointController = _objects.Own<CharacterSpawnPointController>(
      firstSpawnPoint, characterPresenter, characterDataProxy, &miniHelperPresenter,
      _applicationScope.Services().GetRuntime().GetApplication());
  // The towns controller: the paid last region opens the next town and loads its scene.
  auto& townSceneLoader = _objects.Own<SceneManagement::TownSceneLoader>(_applicationScope.GetSceneLoader(),
                                                                          _applicationScope.GetTownScopeHost());
  auto& townsController = _objects.Own<TownsController>(
      _applicationScope.Data().GetTownsDataProxy(), _applicationScope.Data().GetDistrictsDataProxy(),
      townSceneLoader, _applicationScope.GetLoadingScreenView());
  _objects.Make<InitializeAndDisposeStep<TownsController>>(townsController);
  _objects.Make<InitializeAndDisposeStep<CharacterSpawnPointController>>(characterSpawnPointController);
  // The welcome back after the bonus, where the town has a toast for it.
  const std::vector<Screens::MainScreen::WelcomeBackToastView*> toasts =
      FindAllInScene<Screens::MainScreen::WelcomeBackToastView>(_scene);
  Game::Offline::OfflineModeController::BonusGiven welcomeBack;
  if (!toasts.empty()) welcomeBack = [toast = toasts.front()](int tokens) { toast->Show(tokens); };
  auto& offlineModeController = _objects.Own<Game::Offline::OfflineModeController>(
      _applicationScope.Data().GetOfflineModeDataProxy(), _applicationScope.Data().GetDistrictsDataProxy(),
      _applicationScope.Services().GetRuntime().GetApplication().FocusChanged(), std::move(welcomeBack));
  _objects.Make<InitializeAndDisposeStep<Game::Offline::OfflineModeController>>(offlineModeController);
  auto& districtsController = MakeDistrictsController(
      _objects, _applicationScope, _scene,
      {characterPresenter, tokenFactory, interactionAreasController, miniHelperPresenter});

  // The popup's reward flies to the main screen's counter and, once it closes, into the helper's hands.
  // Made here for the tutorial, which takes it; it joins with the screens (6.).
  auto& slotMachinePopupPresenter =
      BindSlotMachinePopup(_objects, _scene, _applicationScope, &mainScreenPresenter, &miniHelperPresenter);
  auto& tutorialPresenter = OwnTutorialPresenter(
      _objects, _applicationScope, _scene,
      {districtsController, characterSpawnPointController, slotMachinePopupPresenter, slotMachinesController});

  // 4. Activation: the districts (and their buildings), then the tutorial, one frame after the start.
  auto& activateDistricts = _objects.Own<ActivateStep<Game::District::DistrictsController>>(districtsController);
  auto& activateTutorial = _objects.Own<ActivateStep<Game::Tutorial::TutorialPresenter>>(tutorialPresenter);
  auto& activatablesQueue =
      _objects.Own<ActivatableQueues::GameSceneActivatablesQueue>(activateDistricts, activateTutorial);
  _objects.Make<Interfaces::Activate::ActivatablesController>(activatablesQueue, scheduler);

  // 5. Scene objects (the game camera and the first spawn point, found above; the scene's components
  //    with an injection method get their services here), then the character, booster, tutorial and mini
  //    helper view and presenter pairs.
  // The follow camera pulls back as the backpack fills.
  for (CameraDistanceController* distance : FindAllInScene<CameraDistanceController>(_scene)) {
    distance->Construct(characterDataProxy, scheduler, _applicationScope.Services().GetRuntime().GetTime());
  }
  // The main light follows the character across the night volume (a town may have none).
  for (NightController* night : FindAllInScene<NightController>(_scene)) night->Construct(characterPresenter, scheduler, _applicationScope.Services().GetRuntime().GetTime());
  _objects.Make<InitializeStep<CharacterPresenter>>(characterPresenter);
  _objects.Make<DisposeStep<Game::Tutorial::TutorialPresenter>>(tutorialPresenter);
  _objects.Make<InitializeAndDisposeStep<MiniHelperPresenter>>(miniHelperPresenter);
  // The booster's use panel is offered through the main screen.
  auto& x2TokensBoosterPresenter = _objects.Own<X2TokensBoosterPresenter>(
      x2TokensBoosterView, _applicationScope.Data().GetX2TokensBoosterDataProxy(), characterPresenter, &mainScreenPresenter,
      _applicationScope.GetAnalyticsManager(), _applicationScope.Services().GetRuntime().GetScheduler(),
      _applicationScope.Services().GetRuntime().GetRandom(),
      &navMeshSurface);
  _objects.Make<InitializeAndDisposeStep<X2TokensBoosterPresenter>>(x2TokensBoosterPresenter);

  // 6. Screens.
  JoinTownScreens(_objects, _applicationScope, screenViews, mainScreenPresenter);
  JoinSlotMachinePopup(_objects, slotMachinePopupPresenter);
  // 7. Factories with view pools: tokens, dollars and floating dollars, made above for the objects that
  //    take them; they have no steps. The floating dollars wait for the screens that launch them.
  (void)floatingDollarsFactory;

  // A new game's first hint, where the town has one: drag to walk.
  for (Screens::Tutorial::DragHintView* hint : FindAllInScene<Screens::Tutorial::DragHintView>(_scene)) {
    auto& dragHint = _objects.Own<Game::Tutorial::DragHintPresenter>(*hint, data.GetTutorialDataProxy(), touchInputHandler, scheduler);
    _objects.Make<InitializeAndDisposeStep<Game::Tutorial::DragHintPresenter>>(dragHint);
    break;
  }

  // The town's music from its start, faded out at its end.
  const int town = data.GetTownsDataProxy().GetCurrentLevelScene() == SceneManagement::SceneNames::Town2GameScene ? 1 : 0;
  auto& townMusic = _objects.Own<Sounds::TownMusicPresenter>(_applicationScope.GetMusicPlayer(), town);
  _objects.Make<InitializeAndDisposeStep<Sounds::TownMusicPresenter>>(townMusic);

  // 8. The player movement panel (found above: the touch input handler reads it).
}

}  // namespace Infrastructure::Composition
