/*
 * Walks a scene's hierarchy once and fills two maps, path to object and object to path, which then
 * answer lookups without another walk. Each object that gets an entry also gets a disposable that
 * removes it from both maps. The disposables hold the maps weakly, so they do nothing once the
 * index is gone.
 */
#include "infrastructure/input_script/scene_path_index.h"

#include <utility>

#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/core/transform.h"
#include "engine/reactive/disposable.h"

namespace Infrastructure::InputScript {

namespace {

// Depth first, parent before children: a root UI with children A and B gives UI, UI/A, UI/B.
template <class Visit>
void EachInOrder(engine::GameObject& object, const std::string& path, const Visit& visit) {
  visit(object, path);
  const engine::Transform& transform = object.GetTransform();
  for (int i = 0; i < transform.ChildCount(); ++i) {
    engine::GameObject& child = transform.GetChild(i).GetGameObject();
    EachInOrder(child, path + "/" + child.Name(), visit);
  }
}

}  // namespace

ScenePathIndex::ScenePathIndex(const engine::Scene& scene) : _entries(std::make_shared<Entries>()) {
  for (int i = 0; i < scene.RootCount(); ++i) {
    engine::GameObject& root = scene.GetRoot(i);
    EachInOrder(root, root.Name(), [this](engine::GameObject& object, const std::string& path) { Add(object, path); });
  }
}

void ScenePathIndex::Add(engine::GameObject& object, std::string path) {
  const auto [at, added] = _entries->byPath.try_emplace(std::move(path), &object);
  // An object whose path is already taken enters neither map, so PathOf gives none for it.
  if (!added) return;
  // The view stays valid through rehashing, because the map's nodes, and so their keys, do not
  // move.
  _entries->byObject.emplace(&object, std::string_view(at->first));
  // Forgotten with the object, so that neither a lookup nor a new object at its address finds it.
  object.AddDisposable(engine::Disposable([entries = std::weak_ptr<Entries>(_entries), gone = &object] {
    const std::shared_ptr<Entries> alive = entries.lock();
    if (!alive) return;
    const auto known = alive->byObject.find(gone);
    if (known == alive->byObject.end()) return;
    // Found before the byObject entry goes, since that entry holds the path to look up.
    const auto named = alive->byPath.find(known->second);
    alive->byObject.erase(known);
    if (named != alive->byPath.end()) alive->byPath.erase(named);
  }));
}

engine::GameObject* ScenePathIndex::Find(std::string_view path) const {
  // Null in a default-constructed or moved-from index.
  if (!_entries) return nullptr;
  const auto found = _entries->byPath.find(path);
  return found != _entries->byPath.end() ? found->second : nullptr;
}

std::optional<std::string_view> ScenePathIndex::PathOf(const engine::GameObject& object) const {
  if (!_entries) return std::nullopt;
  const auto found = _entries->byObject.find(&object);
  if (found == _entries->byObject.end()) return std::nullopt;
  return found->second;
}

}  // namespace Infrastructure::InputScript
