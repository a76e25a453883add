#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <vector>

#include "engine/core/apply_field_table.h"
#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/scene_reader.h"

namespace engine {

// The component types scene files may name, each with the function that adds it to an object and reads
// its fields. Engine modules register theirs (RegisterRenderComponents, ...) and the game registers its
// own views before the first scene loads, so a scene file can place components written long after the
// loader. The loader adds a component to an object that is not yet active and reads its fields; Awake
// and OnEnable come later, once the whole scene is built and its references are filled in.
// A scene file naming a type that is not registered does not load: the error names the file and the
// place, since a misspelt or forgotten type would otherwise leave a town without one of its views.
// A reader must not reach the scene (the object is not in one yet) or other objects (they may not exist
// yet); references go through the reader, which fills them in later.
// A type with a field table (field_table.h) has its table read first, before any reader of its own: a
// type whose fields are all in its table registers with its name alone.
//
//   ComponentRegistry::Global().Register<SlotMachineView>("SlotMachineView");
//   ComponentRegistry::Global().Register<DistrictView>("DistrictView", [](const SceneReader& r, DistrictView& v) {
//     v.districtType = r.GetEnum("districtType", {{"District1", DistrictType::District1}, ...}, v.districtType);
//   });
class ComponentRegistry {
 public:
  // Adds the component to the object and reads its fields from the reader.
  using Factory = std::function<Component&(GameObject&, const SceneReader&)>;

  // The registry scene loads use.
  static ComponentRegistry& Global();

  // A default-constructed T with its table's fields read, then those `reader(const SceneReader&, T&)` reads.
  template <class T, class Reader>
  void Register(std::string typeName, Reader reader);
  // A default-constructed T with its table's fields read, or without fields.
  template <class T>
  void Register(std::string typeName);
  // Full control over construction (components that take constructor arguments).
  void RegisterFactory(std::string typeName, std::type_index type, Factory factory);

  bool Contains(std::string_view typeName) const;
  // nullptr for an unknown name.
  const Factory* Find(std::string_view typeName) const;
  // The name T was registered under; empty when it was not.
  std::string_view NameOf(std::type_index type) const;
  std::vector<std::string> TypeNames() const;
  void Unregister(std::string_view typeName);

 private:
  struct Entry {
    std::type_index type;
    Factory factory;
  };
  std::map<std::string, Entry, std::less<>> _entries;
};

template <class T, class Reader>
void ComponentRegistry::Register(std::string typeName, Reader reader) {
  static_assert(std::is_base_of_v<Component, T>, "only components can be placed in scene files");
  static_assert(std::is_invocable_v<Reader&, const SceneReader&, T&>, "reader(const SceneReader&, T&)");
  RegisterFactory(std::move(typeName), std::type_index(typeid(T)),
                  [reader = std::move(reader)](GameObject& object, const SceneReader& fields) -> Component& {
                    T& component = object.AddComponent<T>();
                    if constexpr (HasFieldTable<T>) ReadFields(fields, component);
                    reader(fields, component);
                    return component;
                  });
}

template <class T>
void ComponentRegistry::Register(std::string typeName) {
  Register<T>(std::move(typeName), [](const SceneReader&, T&) {});
}

}  // namespace engine
