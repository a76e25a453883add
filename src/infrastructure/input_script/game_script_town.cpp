/*
 * Answers an input script's questions about the running town: its scene, character, movement
 * panel, navigation mesh and objects by path. Each query goes through PlayableTown first and gives
 * nothing while that is null, then through FindTownObjects, which refreshes the cached pointers
 * before they are read. The path index is also replaced from outside the queries, by a
 * subscription to scene loads.
 */
#include "infrastructure/input_script/game_script_town.h"

#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "engine/core/scene_manager.h"
#include "engine/navigation/nav_mesh_surface.h"
#include "engine/ui/rect_transform.h"
#include "game/character/character_view.h"
#include "infrastructure/composition/application_scope.h"
#include "infrastructure/game_state_machine/game_loop_state.h"
#include "infrastructure/input_script/scene_path.h"
#include "input/player_movement_panel.h"
#include "screens/loading_screen/loading_screen_view.h"

namespace Infrastructure::InputScript {

namespace {

// The scene's first component of the type, inactive objects included. A walk over the town's objects:
// cheap next to a frame, and it never holds on to an object a reload may have destroyed.
template <class T>
T* FindInTown(const engine::Scene& scene) {
  for (int i = 0; i < scene.RootCount(); ++i) {
    if (T* found = scene.GetRoot(i).GetComponentInChildren<T>(true)) return found;
  }
  return nullptr;
}

}  // namespace

GameScriptTown::GameScriptTown(Composition::ApplicationScope& scope)
    : _scope(scope),
      _sceneLoads(engine::Runtime::Current().GetScenes().SceneLoaded().Subscribe([this](engine::Scene* scene) {
        // Runs for whichever scene has loaded, town or not, so _pathsScene records which one the
        // index describes.
        _paths = ScenePathIndex(*scene);
        _pathsScene = scene;
      })) {}

engine::Scene* GameScriptTown::PlayableTown() {
  const bool inGameLoop = dynamic_cast<const GameStateMachine::GameLoopState*>(
                              _scope.GetGameStateMachine().ActiveState()) != nullptr;
  // The game loop state alone is not enough: the loading screen can still be active in it.
  if (!inGameLoop || _scope.GetLoadingScreenView().GetGameObject().ActiveSelf()) return nullptr;
  Composition::TownScopeHost& host = _scope.GetTownScopeHost();
  return host.CurrentScope() != nullptr ? host.CurrentScene() : nullptr;
}

void GameScriptTown::FindTownObjects(const engine::Scene& town) {
  const Composition::ITownScope* scope = _scope.GetTownScopeHost().CurrentScope();
  // A failed search is remembered too: a town without a character keeps a null _character until
  // the scope or scene changes.
  if (scope == _foundForScope && &town == _foundForScene) return;
  _foundForScope = scope;
  _foundForScene = &town;
  _character = FindInTown<Game::Character::CharacterView>(town);
  const auto* panel = FindInTown<Input::PlayerMovementPanel>(town);
  _panelObject = panel != nullptr ? &panel->GetGameObject() : nullptr;
  _panel = panel != nullptr ? panel->GetGameObject().GetComponent<engine::ui::RectTransform>() : nullptr;
  _navigation = FindInTown<engine::NavMeshSurface>(town);
  // An index taken at load is kept, even for a new scope: rebuilding it now would record objects
  // where the game has since moved them.
  if (_pathsScene != &town) {
    _paths = ScenePathIndex(town);
    _pathsScene = &town;
  }
}

std::optional<glm::vec3> GameScriptTown::CharacterPosition() {
  const engine::Scene* town = PlayableTown();
  if (town == nullptr) return std::nullopt;
  FindTownObjects(*town);
  if (_character == nullptr) return std::nullopt;
  return _character->Position();
}

std::optional<glm::vec2> GameScriptTown::MovementPanelCentre() {
  const engine::Scene* town = PlayableTown();
  if (town == nullptr) return std::nullopt;
  FindTownObjects(*town);
  if (_panel == nullptr) return std::nullopt;
  return _panel->ScreenRect().Center();
}

const engine::GameObject* GameScriptTown::MovementPanel() {
  const engine::Scene* town = PlayableTown();
  if (town == nullptr) return nullptr;
  FindTownObjects(*town);
  return _panelObject;
}

engine::NavMeshSurface* GameScriptTown::Navigation() {
  const engine::Scene* town = PlayableTown();
  if (town == nullptr) return nullptr;
  FindTownObjects(*town);
  return _navigation;
}

engine::GameObject* GameScriptTown::ObjectAt(std::string_view path) {
  const engine::Scene* town = PlayableTown();
  if (town == nullptr) return nullptr;
  FindTownObjects(*town);
  // The laid-out path wins. An object laid out at "A/B" and since moved to "C/B" is found here as
  // "A/B"; "C/B", if not in the index, is left to the search below.
  if (engine::GameObject* laidOut = _paths.Find(path)) return laidOut;
  return FindScenePath(*town, path);
}

std::optional<std::string_view> GameScriptTown::LaidOutPathOf(const engine::GameObject& object) {
  const engine::Scene* town = PlayableTown();
  if (town == nullptr) return std::nullopt;
  // Must come before the lookup, since it may replace the index with this town's.
  FindTownObjects(*town);
  return _paths.PathOf(object);
}

}  // namespace Infrastructure::InputScript
