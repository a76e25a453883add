#pragma once

#include "infrastructure/input_script/i_script_town.h"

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
  // Not owned; must outlive this object.
  explicit GameScriptTown(Composition::ApplicationScope& scope) : _scope(scope) {}

  engine::Scene* PlayableTown() override;
  std::optional<glm::vec3> CharacterPosition() override;
  std::optional<glm::vec2> MovementPanelCentre() override;
  const engine::GameObject* MovementPanel() override;
  engine::NavMeshSurface* Navigation() override;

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
};

}  // namespace Infrastructure::InputScript
