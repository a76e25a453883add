#include "infrastructure/composition/town_scope.h"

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
#include "infrastructure/composition/application_scope.h"
#include "infrastructure/composition/input_state_keyboard_move_source.h"
#include "infrastructure/composition/scene_objects_lookup.h"
#include "infrastructure/composition/scope_steps.h"
#include "infrastructure/scene_management/town_scene_loader.h"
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
  // Not used yet by the town's objects (the tutorial switches its cameras), but a town without it has no view.
  FindInScene<GameCamera>(_scene, "GameCamera");
  auto& characterView = FindInScene<CharacterView>(_scene, "CharacterView");
  auto& x2TokensBoosterView = FindInScene<X2TokensBoosterView>(_scene, "X2TokensBoosterView");

  auto& characterPresenter = _objects.Own<CharacterPresenter>(characterView, characterDataProxy);

  // 1. Input. The keyboard steers too where the backend feeds one (a desktop window).
  auto& keyboard = _objects.Own<InputStateKeyboardMoveSource>(_applicationScope.Services().Input());
  auto& touchInputHandler = _objects.Make<Input::TouchInputHandler>(playerMovementPanel, &keyboard);

  // 2. Systems.
  auto& moveSystem = _objects.Own<MoveSystem>(touchInputHandler, characterPresenter);
  _objects.Make<InitializeAndDisposeStep<MoveSystem>>(moveSystem);

  // 3. Controllers. The mini helper joins the spawn point controller when the town has one.
  auto& characterSpawnPointController = _objects.Own<CharacterSpawnPointController>(
      firstSpawnPoint, characterPresenter, characterDataProxy, nullptr);
  // The towns controller: the paid last region opens the next town and loads its scene.
  auto& townSceneLoader = _objects.Own<SceneManagement::TownSceneLoader>(_applicationScope.GetSceneLoader(),
                                                                          _applicationScope.GetTownScopeHost());
  auto& townsController = _objects.Own<TownsController>(
      _applicationScope.Data().GetTownsDataProxy(), _applicationScope.Data().GetDistrictsDataProxy(),
      townSceneLoader, _applicationScope.GetLoadingScreenView());
  _objects.Make<InitializeAndDisposeStep<TownsController>>(townsController);
  _objects.Make<InitializeAndDisposeStep<CharacterSpawnPointController>>(characterSpawnPointController);

  // 4. Activation: GameSceneActivatablesQueue(districtsController, tutorialPresenter), then
  //    ActivatablesController(queue, the runtime's scheduler).

  // 5. Scene objects (the game camera and the first spawn point, found above; the scene's components
  //    with an injection method get their services here), then the character, booster, tutorial and mini
  //    helper view and presenter pairs.
  // The follow camera pulls back as the backpack fills.
  for (CameraDistanceController* distance : FindAllInScene<CameraDistanceController>(_scene)) {
    distance->Construct(characterDataProxy);
  }
  // The main light follows the character across the night volume (a town may have none).
  for (NightController* night : FindAllInScene<NightController>(_scene)) night->Construct(characterPresenter);
  _objects.Make<InitializeStep<CharacterPresenter>>(characterPresenter);
  // The booster's use panel is offered through the main screen once the screens join (place 6).
  const auto navMeshSurfaces = FindAllInScene<engine::NavMeshSurface>(_scene);
  auto& x2TokensBoosterPresenter = _objects.Own<X2TokensBoosterPresenter>(
      x2TokensBoosterView, _applicationScope.Data().GetX2TokensBoosterDataProxy(), characterPresenter, nullptr,
      _applicationScope.GetAnalyticsManager(), _applicationScope.Services().GetRuntime().GetScheduler(),
      _applicationScope.Services().GetRuntime().GetRandom(),
      navMeshSurfaces.empty() ? nullptr : navMeshSurfaces.front());
  _objects.Make<InitializeAndDisposeStep<X2TokensBoosterPresenter>>(x2TokensBoosterPresenter);

  // 6. Screens.
  // 7. Factories with view pools.

  // 8. The player movement panel (found above: the touch input handler reads it).
}

}  // namespace Infrastructure::Composition
