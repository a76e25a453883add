#pragma once

#include <string>
#include <tuple>
#include <type_traits>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/color.h"
#include "engine/core/component.h"
#include "engine/core/field_table.h"
#include "engine/core/object_remap.h"
#include "engine/core/scene_reader.h"

namespace engine {

namespace detail {

template <class T>
constexpr bool IsComponentPointer = std::is_pointer_v<T> && std::is_base_of_v<Component, std::remove_pointer_t<T>>;

template <class T>
struct IsPointerList : std::false_type {};
template <class T>
struct IsPointerList<std::vector<T*>> : std::true_type {};

// The member's type decides how the file's value is read; a type the reader has no getter for fails
// to compile here, at the table that names it.
template <class M>
void ReadField(const SceneReader& reader, std::string_view name, M& value) {
  if constexpr (std::is_same_v<M, GameObject*>) {
    reader.GetObject(name, value);
  } else if constexpr (std::is_same_v<M, Transform*>) {
    reader.GetTransform(name, value);
  } else if constexpr (IsComponentPointer<M>) {
    reader.GetComponent(name, value);
  } else if constexpr (std::is_same_v<M, std::vector<GameObject*>>) {
    reader.GetObjects(name, value);
  } else if constexpr (IsPointerList<M>::value) {
    reader.GetComponents(name, value);
  } else if constexpr (std::is_same_v<M, float>) {
    value = reader.GetFloat(name, value);
  } else if constexpr (std::is_same_v<M, int>) {
    value = reader.GetInt(name, value);
  } else if constexpr (std::is_same_v<M, bool>) {
    value = reader.GetBool(name, value);
  } else if constexpr (std::is_same_v<M, std::string>) {
    value = reader.GetString(name, value);
  } else if constexpr (std::is_same_v<M, glm::vec2>) {
    value = reader.GetVec2(name, value);
  } else if constexpr (std::is_same_v<M, glm::vec3>) {
    value = reader.GetVec3(name, value);
  } else if constexpr (std::is_same_v<M, glm::vec4>) {
    value = reader.GetVec4(name, value);
  } else if constexpr (std::is_same_v<M, Color>) {
    value = reader.GetColor(name, value);
  } else {
    static_assert(sizeof(M) == 0, "a field table names a member of a type scene files cannot hold");
  }
}

// Only references move with a copy; plain values are copied as they are.
template <class M>
void RemapField(const ObjectRemap& remap, M& value) {
  if constexpr (std::is_pointer_v<M>) {
    remap.Remap(value);
  } else if constexpr (IsPointerList<M>::value) {
    for (auto*& element : value) remap.Remap(element);
  }
}

}  // namespace detail

// Fills every field of T's table from the scene entry (ComponentRegistry::Register<T> calls it).
template <class T>
  requires HasFieldTable<T>
void ReadFields(const SceneReader& reader, T& component) {
  std::apply([&](const auto&... field) { (detail::ReadField(reader, field.name, component.*(field.member)), ...); },
             T::Fields());
}

// Points every reference of T's table at its copy after Instantiate (the body of T's RemapReferences).
template <class T>
  requires HasFieldTable<T>
void RemapFields(const ObjectRemap& remap, T& component) {
  std::apply([&](const auto&... field) { (detail::RemapField(remap, component.*(field.member)), ...); },
             T::Fields());
}

}  // namespace engine
