#pragma once

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

namespace engine {
class GameObject;
class Scene;
}  // namespace engine

namespace Infrastructure::InputScript {

// The paths a town's objects have as its scene lays them out, kept while the game moves objects about:
// the main screen lifts its counters above an open popup, for one. A script, a recording and a bot name an
// object by the path the scene file gives it, so that a path written down while the counters were lifted
// still names them once they are back, and the other way round.
//
// Taken once, when the town is first playable; looking a path up is one hash of it, cheaper than walking
// the hierarchy by names, so bots may ask every frame. An object destroyed since leaves the index with its
// path (the index hears of it), so nothing in it ever points at a freed object.
class ScenePathIndex {
 public:
  ScenePathIndex() = default;
  // Every object of the scene under its path from the roots, inactive ones included. Where two objects
  // share a path, the first in the hierarchy's order keeps it, as a walk by names would find it.
  explicit ScenePathIndex(const engine::Scene& scene);
  ScenePathIndex(const ScenePathIndex&) = delete;
  ScenePathIndex& operator=(const ScenePathIndex&) = delete;
  ScenePathIndex(ScenePathIndex&&) noexcept = default;
  ScenePathIndex& operator=(ScenePathIndex&&) noexcept = default;

  // The object the scene laid out at this path, wherever it is now; nullptr when none was there.
  engine::GameObject* Find(std::string_view path) const;
  // The path the scene laid this object out at; none for an object made since (a pooled view).
  std::optional<std::string_view> PathOf(const engine::GameObject& object) const;
  std::size_t Count() const { return _entries ? _entries->byPath.size() : 0; }

 private:
  struct PathHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view path) const { return std::hash<std::string_view>()(path); }
  };
  struct Entries {
    std::unordered_map<std::string, engine::GameObject*, PathHash, std::equal_to<>> byPath;
    std::unordered_map<const engine::GameObject*, std::string_view> byObject;  // views into byPath's keys
  };

  void Add(engine::GameObject& object, std::string path);

  // Shared with the objects' destruction hooks, which outlive the index when the scene outlives it.
  std::shared_ptr<Entries> _entries;
};

}  // namespace Infrastructure::InputScript
