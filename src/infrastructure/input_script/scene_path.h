#pragma once

#include <string>
#include <string_view>

namespace engine {
class GameObject;
class Scene;
}  // namespace engine

namespace Infrastructure::InputScript {

// The object at a path of names from the scene's roots ("District1/Building1/Area", "UI"), inactive
// ones included; nullptr when the scene has none. Where two roots share a name, the first that has the
// rest of the path wins.
engine::GameObject* FindScenePath(const engine::Scene& scene, std::string_view path);

// The path of an object from its scene's roots, the other way round.
std::string ScenePathOf(const engine::GameObject& object);

}  // namespace Infrastructure::InputScript
