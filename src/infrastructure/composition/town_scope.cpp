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
#include "infrastructure/composition/application_scope.h"
#include "infrastructure/composition/town_districts.h"
#include "infrastructure/composition/input_state_keyboard_move_source.h"
#include "infrastructure/composition/scene_objects_lookup.h"
#include "infrastructure/composition/scene_path_lookup.h"
#include "infrastructure/composition/slot_machine_popup_binding.h"
#include "infrastructure/scene_management/town_scene_loader.h"
#include "infrastructure/composition/town_slot_machines.h"
#include "infrastructure/composition/town_screens.h"
#include "infrastructure/composition/town_tutorial.h"
#include "infrastructure/interfaces/activate/activatables_controller.h"
#include "input/player_movement_panel.h"
#include "input/touch_input_handler.h"

// The town's objects with nothing to start or end of their own: the view pools (a view goes back by its
// own Dispose), the touch input (read when asked), the purchase areas' controller (which only hands the
// buildings and districts their areas' presenters) and the loader of the next town.
template <>
inline constexpr bool engine::WithoutLifecycle<Game::Token::TokenFactory> = true;
template <>
inline constexpr bool engine::WithoutLifecycle<Game::Dollar::DollarFactory> = true;
template <>
inline constexpr bool engine::WithoutLifecycle<Game::FloatingDollars::FloatingDollarsFactory> = true;
template <>
inline constexpr bool engine::WithoutLifecycle<Input::TouchInputHandler> = true;
template <>
inline constexpr bool engine::WithoutLifecycle<Game::InteractionArea::PurchasingInteractionAreasController> = true;
template <>
inline constexpr bool engine::WithoutLifecycle<SceneManagement::TownSceneLoader> = true;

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

// The objects are enlisted at their numbered places (town_scope.h), which is the order of their start
// steps; an object that one enlisted before it takes is made first with Own() and joins at its place.
// Scene objects are looked up before anything is made, so a scene that lacks one stops the scope before
// any object has started.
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

  // Made first, for the objects that take them: the main screen presenter (joins at 6.), the character
  // presenter (5.), the view pools (no steps) and the mini helper presenter (5.).
  auto& mainScreenPresenter = OwnMainScreenPresenter(_objects, _applicationScope, screenViews);
  _mainScreenPresenter = &mainScreenPresenter;
  auto& characterPresenter = _objects.Own<CharacterPresenter>(characterView, characterDataProxy, sounds, vibration,
                                                              &mainScreenPresenter);
  auto& tokenFactory = _objects.Make<TokenFactory>(tokenTemplate, tokensRoot);
  auto& dollarFactory = _objects.Make<DollarFactory>(dollarTemplate, dollarsRoot);
  // The floating dollars wait for the screens that launch them.
  _objects.Make<FloatingDollarsFactory>(floatingDollarTemplate, floatingDollarsRoot, scheduler);
  auto& miniHelperPresenter = _objects.Own<MiniHelperPresenter>(
      miniHelperView, characterPresenter, characterDataProxy, dollarFactory, data.GetDollarWalletDataProxy(),
      data.GetMiniHelperDataProxy(), sounds, navMeshSurface, scheduler,
      _applicationScope.Services().GetRuntime().GetTime());

  // 1. Input. The keyboard steers too where the backend feeds one (a desktop window).
  auto& keyboard = _objects.Make<InputStateKeyboardMoveSource>(_applicationScope.Services().Input());
  auto& touchInputHandler = _objects.Make<Input::TouchInputHandler>(playerMovementPanel, &keyboard);

  // 2. Systems.
  _objects.Make<MoveSystem>(touchInputHandler, characterPresenter, scheduler,
                            _applicationScope.Services().GetRuntime().GetTime());

  // 3. Controllers. The purchasing areas come first: the buildings take their areas' presenters.
  auto& interactionAreasController = _objects.Make<PurchasingInteractionAreasController>(
      FindAllInScene<PurchasingInteractionAreaView>(_scene), dollarFactory, characterDataProxy, vibration);
  auto& slotMachinesController =
      MakeSlotMachinesController(_objects, _applicationScope, _scene, characterPresenter, mainScreenPresenter);
  // The towns controller: the paid last region opens the next town and loads its scene.
  auto& townSceneLoader = _objects.Make<SceneManagement::TownSceneLoader>(_applicationScope.GetSceneLoader(),
                                                                           _applicationScope.GetTownScopeHost());
  _objects.Make<TownsController>(_applicationScope.Data().GetTownsDataProxy(),
                                 _applicationScope.Data().GetDistrictsDataProxy(), townSceneLoader,
                                 _applicationScope.GetLoadingScreenView());
  auto& characterSpawnPointController = _objects.Make<CharacterSpawnPointController>(
      firstSpawnPoint, characterPresenter, characterDataProxy, &miniHelperPresenter,
      _applicationScope.Services().GetRuntime().GetApplication());
  // The welcome back after the bonus, where the town has a toast for it.
  const std::vector<Screens::MainScreen::WelcomeBackToastView*> toasts =
      FindAllInScene<Screens::MainScreen::WelcomeBackToastView>(_scene);
  Game::Offline::OfflineModeController::BonusGiven welcomeBack;
  if (!toasts.empty()) welcomeBack = [toast = toasts.front()](int tokens) { toast->Show(tokens); };
  _objects.Make<Game::Offline::OfflineModeController>(
      _applicationScope.Data().GetOfflineModeDataProxy(), _applicationScope.Data().GetDistrictsDataProxy(),
      _applicationScope.Services().GetRuntime().GetApplication().FocusChanged(), std::move(welcomeBack));
  auto& districtsController = MakeDistrictsController(
      _objects, _applicationScope, _scene,
      {characterPresenter, tokenFactory, interactionAreasController, miniHelperPresenter});

  // 4. Activation: the districts (and their buildings), then the tutorial, one frame after the start.
  //    The tutorial presenter is made here for the queue, with the slot-machine popup's presenter that
  //    it takes (the popup's reward flies to the main screen's counter and, once it closes, into the
  //    helper's hands); they join at 5. and 6.
  auto& slotMachinePopupPresenter =
      BindSlotMachinePopup(_objects, _scene, _applicationScope, &mainScreenPresenter, &miniHelperPresenter);
  auto& tutorialPresenter = OwnTutorialPresenter(
      _objects, _applicationScope, _scene,
      {districtsController, characterSpawnPointController, slotMachinePopupPresenter, slotMachinesController});
  auto& activatablesQueue = _objects.Make<ActivatableQueues::GameSceneActivatablesQueue>(
      _objects.ActivationOf(districtsController), _objects.ActivationOf(tutorialPresenter));
  _objects.Make<Interfaces::Activate::ActivatablesController>(activatablesQueue, scheduler);

  // 5. The scene's components with an injection method get their services, then the character,
  //    tutorial, mini helper and booster presenters join.
  // The follow camera pulls back as the backpack fills.
  for (CameraDistanceController* distance : FindAllInScene<CameraDistanceController>(_scene)) {
    distance->Construct(characterDataProxy, scheduler, _applicationScope.Services().GetRuntime().GetTime());
  }
  // The main light follows the character across the night volume (a town may have none).
  for (NightController* night : FindAllInScene<NightController>(_scene)) {
    night->Construct(characterPresenter, scheduler, _applicationScope.Services().GetRuntime().GetTime());
  }
  _objects.Join(characterPresenter);
  // Its only start is its activation (4.).
  _objects.Join(tutorialPresenter);
  _objects.Join(miniHelperPresenter);
  // The booster's use panel is offered through the main screen.
  _objects.Make<X2TokensBoosterPresenter>(
      x2TokensBoosterView, _applicationScope.Data().GetX2TokensBoosterDataProxy(), characterPresenter, &mainScreenPresenter,
      _applicationScope.GetAnalyticsManager(), _applicationScope.Services().GetRuntime().GetScheduler(),
      _applicationScope.Services().GetRuntime().GetRandom(),
      &navMeshSurface);

  // 6. Screens.
  JoinTownScreens(_objects, _applicationScope, screenViews, mainScreenPresenter);
  JoinSlotMachinePopup(_objects, slotMachinePopupPresenter);

  // 7. A new game's first hint, where the town has one: drag to walk.
  for (Screens::Tutorial::DragHintView* hint : FindAllInScene<Screens::Tutorial::DragHintView>(_scene)) {
    _objects.Make<Game::Tutorial::DragHintPresenter>(*hint, data.GetTutorialDataProxy(), touchInputHandler, scheduler);
    break;
  }

  // 8. The town's music from its start, faded out at its end.
  const int town = data.GetTownsDataProxy().GetCurrentLevelScene() == SceneManagement::SceneNames::Town2GameScene ? 1 : 0;
  _objects.Make<Sounds::TownMusicPresenter>(_applicationScope.GetMusicPlayer(), town);
}

}  // namespace Infrastructure::Composition
