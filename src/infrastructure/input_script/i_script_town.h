#pragma once

#include <optional>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

namespace engine {
class GameObject;
class NavMeshSurface;
class Scene;
}  // namespace engine

namespace Infrastructure::InputScript {

// What a script player needs to know of the town it plays in.
class IScriptTown {
 public:
  virtual ~IScriptTown() = default;

  // The town scene while a player can play it; null during start-up and while the loading screen shows.
  virtual engine::Scene* PlayableTown() = 0;
  // Where the player character stands; none when the town has no character.
  virtual std::optional<glm::vec3> CharacterPosition() = 0;
  // The centre of the movement panel on the screen, in pixels; none when the town has no panel.
  virtual std::optional<glm::vec2> MovementPanelCentre() = 0;
  // The movement panel's object, to tell a press that reaches it from one that lands on a popup.
  virtual const engine::GameObject* MovementPanel() = 0;
  // The town's navigation mesh; null when it has none.
  virtual engine::NavMeshSurface* Navigation() = 0;
};

}  // namespace Infrastructure::InputScript
