#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "engine/core/scene_document.h"
#include "engine/core/scene_reader.h"

namespace engine {

class ComponentRegistry;
class GameObject;

// Builds the objects of a scene document, a batch at a time, under a holder object that is not active,
// so no component hears Awake or OnEnable while the scene is half made. When all are built, the
// references of their fields are filled in; then the roots are ready to be moved into their scene.
// Every failure throws SceneFileError naming the file and the place; the caller then discards the holder.
class SceneBuilder {
 public:
  SceneBuilder(SceneDocument document, const ComponentRegistry& registry, GameObject& holder);

  // Builds up to `count` more objects (count <= 0: all the rest). True once every object is built.
  bool BuildSome(int count);
  bool IsBuilt() const { return _next >= _document.objects.size(); }
  // Fills every reference field; throws for a path that names no object or an object without the type.
  void ResolveReferences();

  std::size_t ObjectCount() const { return _document.objects.size(); }
  std::size_t BuiltCount() const { return _next; }
  // Warnings of the document and of the readers (unknown keys, unread fields).
  const std::vector<std::string>& Warnings() const { return _warnings; }

 private:
  void BuildObject(const SceneObjectEntry& entry);
  GameObject* FindByPath(const std::string& path) const;

  SceneDocument _document;
  const ComponentRegistry& _registry;
  GameObject& _holder;
  std::vector<GameObject*> _built;
  std::vector<PendingReference> _references;
  std::vector<std::string> _warnings;
  std::size_t _next = 0;
};

}  // namespace engine
