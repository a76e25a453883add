/*
 * Turns the flat entry list of a document into objects under the holder, in list order and in
 * batches, while the readers queue the references they meet. The caller repeats BuildSome until it
 * returns true and then calls ResolveReferences, because a reference may name an object that
 * stands later in the list.
 */
#include "engine/core/scene_builder.h"

#include <exception>

#include "engine/core/component_registry.h"
#include "engine/core/game_object.h"
#include "engine/core/scene_file_error.h"

namespace engine {

// The warnings are copied from the member, not from the parameter, which has been moved from by
// then; this needs _document declared before _warnings.
SceneBuilder::SceneBuilder(SceneDocument document, const ComponentRegistry& registry, GameObject& holder)
    : _document(std::move(document)), _registry(registry), _holder(holder), _warnings(_document.warnings) {
  _built.reserve(_document.objects.size());
}

bool SceneBuilder::BuildSome(int count) {
  // With 25 objects, 20 built and a count of 10, the end is min(25, 30) = 25.
  const std::size_t end =
      count <= 0 ? _document.objects.size() : std::min(_document.objects.size(), _next + static_cast<std::size_t>(count));
  while (_next < end) {
    BuildObject(_document.objects[_next]);
    ++_next;
  }
  return IsBuilt();
}

void SceneBuilder::BuildObject(const SceneObjectEntry& entry) {
  // An entry's parent is an index into the document, and _built has the same order, so a parent
  // must come before its children. A negative index means a root, which goes under the holder.
  Transform& parent = entry.parent < 0 ? _holder.GetTransform() : _built[static_cast<std::size_t>(entry.parent)]->GetTransform();
  GameObject& object = GameObject::Create(entry.name, &parent);
  _built.push_back(&object);
  object.SetActive(entry.active);
  Transform& transform = object.GetTransform();
  transform.SetLocalPosition(entry.position);
  transform.SetLocalEulerAngles(entry.eulerDegrees);
  transform.SetLocalScale(entry.scale);

  for (const SceneComponentEntry& component : entry.components) {
    const ScenePlace place{component.file, component.pointer, entry.path, component.type, &component.overriddenFields};
    const ComponentRegistry::Factory* factory = _registry.Find(component.type);
    if (factory == nullptr) {
      throw SceneFileError(component.file + " " + component.pointer + "/type (" + entry.path +
                           "): unknown component type \"" + component.type + "\"");
    }
    SceneReader reader(component.fields, place, _references);
    // Asked for here on behalf of every component type, so a factory does not have to handle it.
    const bool enabled = reader.GetBool("enabled", true);
    Component* added = nullptr;
    try {
      added = &(*factory)(object, reader);
    } catch (const SceneFileError&) {
      // Already names its place; other exceptions get the place put in front below.
      throw;
    } catch (const std::exception& error) {
      throw SceneFileError(reader.Place("") + ": " + error.what());
    }
    if (!enabled) added->SetEnabled(false);
    for (const std::string& unread : reader.UnreadPlaces()) _warnings.push_back(unread + ": unknown field ignored");
  }
}

// The first segment picks a root and Transform::Find takes the rest: "a/b/c" looks for "b/c" under
// a root named "a".
GameObject* SceneBuilder::FindByPath(const std::string& path) const {
  const std::size_t slash = path.find('/');
  const std::string_view rootName = std::string_view(path).substr(0, slash);
  const Transform& holder = _holder.GetTransform();
  for (int i = 0; i < holder.ChildCount(); ++i) {
    Transform& root = holder.GetChild(i);
    if (root.GetGameObject().Name() != rootName) continue;
    if (slash == std::string::npos) return &root.GetGameObject();
    if (Transform* found = root.Find(std::string_view(path).substr(slash + 1))) return &found->GetGameObject();
    // Another root of the same name may hold the rest of the path.
  }
  return nullptr;
}

void SceneBuilder::ResolveReferences() {
  for (const PendingReference& reference : _references) {
    GameObject* target = nullptr;
    // An empty path is a deliberate null reference: assign gets nullptr and decides whether that
    // is acceptable, answering with an empty string when it is.
    if (!reference.path.empty()) {
      target = FindByPath(reference.path);
      if (target == nullptr) {
        throw SceneFileError(reference.place + ": the reference names no object of the scene (" + reference.path + ")");
      }
    }
    const std::string problem = reference.assign(target);
    if (!problem.empty()) throw SceneFileError(reference.place + ": " + problem + " (" + reference.path + ")");
  }
  // Keeps a second call from assigning the same references again.
  _references.clear();
}

}  // namespace engine
