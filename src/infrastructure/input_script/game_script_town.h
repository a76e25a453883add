#pragma once

#include "infrastructure/input_script/i_script_town.h"

namespace Infrastructure::Composition {
class ApplicationScope;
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
  Composition::ApplicationScope& _scope;
};

}  // namespace Infrastructure::InputScript
