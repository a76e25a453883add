#pragma once

#include <optional>
#include <string>
#include <string_view>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "infrastructure/input_script/scene_path.h"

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

  // The object a script's path names in the playable town: the one the town's scene laid out at that path,
  // wherever the game has moved it since; else the one at that path now (an object made since, or a
  // counter named where it is lifted to). Null when there is none, or no playable town.
  virtual engine::GameObject* ObjectAt(std::string_view path) = 0;
  // Where the town's scene laid the object out; none for an object made since (a pooled view).
  virtual std::optional<std::string_view> LaidOutPathOf(const engine::GameObject& object) = 0;

  // The path a script names the object by, the one ObjectAt finds it at whatever has moved since: where the
  // scene laid it out, or where it is now for an object made since. What a recorder writes.
  std::string PathOf(const engine::GameObject& object) {
    if (const std::optional<std::string_view> laidOut = LaidOutPathOf(object)) return std::string(*laidOut);
    return ScenePathOf(object);
  }
};

}  // namespace Infrastructure::InputScript
