#pragma once

#include "engine/reactive/disposable.h"
#include "infrastructure/input_script/i_script_town.h"
#include "infrastructure/input_script/scene_path_index.h"

namespace engine {
class NavMeshSurface;
namespace ui {
class RectTransform;
}
}  // namespace engine

namespace Game::Character {
class CharacterView;
}

namespace Infrastructure::Composition {
class ApplicationScope;
class ITownScope;
}

namespace Infrastructure::InputScript {

// The running game's town: playable once the game loop has begun, the town scope stands and the
// loading screen is gone, which is when a player's finger first does anything.
class GameScriptTown final : public IScriptTown {
 public:
  // Not owned; must outlive this object. Needs the current runtime, whose scene loads it hears of.
  explicit GameScriptTown(Composition::ApplicationScope& scope);

  engine::Scene* PlayableTown() override;
  std::optional<glm::vec3> CharacterPosition() override;
  std::optional<glm::vec2> MovementPanelCentre() override;
  const engine::GameObject* MovementPanel() override;
  engine::NavMeshSurface* Navigation() override;
  engine::GameObject* ObjectAt(std::string_view path) override;
  std::optional<std::string_view> LaidOutPathOf(const engine::GameObject& object) override;

 private:
  // The town's character, panel and mesh, found once per town scope: a search of the whole scene every
  // frame of a walk would cost more than the rest of the frame.
  void FindTownObjects(const engine::Scene& town);

  Composition::ApplicationScope& _scope;
  // Both, since a new scope may come where an old one was freed; its scene loads while the old one stands.
  const Composition::ITownScope* _foundForScope = nullptr;
  const engine::Scene* _foundForScene = nullptr;
  ::Game::Character::CharacterView* _character = nullptr;
  engine::ui::RectTransform* _panel = nullptr;
  const engine::GameObject* _panelObject = nullptr;
  engine::NavMeshSurface* _navigation = nullptr;
  // The paths of the town's objects, taken as each scene finishes loading, before the game has moved
  // anything. A town loaded before this object existed is taken when first seen.
  ScenePathIndex _paths;
  const engine::Scene* _pathsScene = nullptr;
  engine::Disposable _sceneLoads;
};

}  // namespace Infrastructure::InputScript
