#pragma once

#include <cstddef>
#include <functional>
#include <initializer_list>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <typeindex>
#include <utility>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <nlohmann/json_fwd.hpp>

#include "engine/core/color.h"
#include "engine/core/game_object.h"

namespace engine {

// The name a component type is registered under for scene files, or a readable C++ name.
std::string ComponentTypeName(std::type_index type);

// Where a component's entry came from, for messages: "<file> <pointer>" and the object's path in the scene.
struct ScenePlace {
  std::string file;        // the scene or prefab file the entry was written in
  std::string pointer;     // JSON pointer of the entry in that file
  std::string objectPath;  // path of the object in the loaded scene ("District1/Building0/Area")
  std::string type;        // component type name
  // Fields set by a prefab override elsewhere: field name → "<file> <pointer>" of the override.
  const std::map<std::string, std::string, std::less<>>* overriddenFields = nullptr;
};

// A reference written in a scene file, waiting until every object of the file exists.
struct PendingReference {
  std::string path;   // absolute object path in the scene being loaded
  std::string place;  // for the message when it cannot be resolved
  // Stores the object found (or nullptr for an explicit null); returns an error text when it does not fit.
  std::function<std::string(GameObject*)> assign;
};

// The fields of one component entry of a scene file, handed to the component type's field reader.
//
// Every getter returns the fallback when the field is absent, and throws SceneFileError naming the file,
// the object, the component, the field and its JSON pointer when the value has the wrong shape. Values:
//   numbers, true/false, strings;
//   vectors as arrays of numbers ([x, y, z]);
//   colours as "#rrggbb", "#rrggbbaa" or [r, g, b] / [r, g, b, a] in 0..1;
//   rotations as Euler angles in degrees [x, y, z] (the Transform's convention);
//   enumerations as the value's name;
//   references to objects as {"ref": "Path/To/Object"} (from the scene's root, or from the prefab's root
//   inside a prefab file) or null. A referenced component is the first of that type on the object.
// Reference fields are filled in after every object of the file exists, before any Awake: the reader
// keeps the address it is given, so pass the component's own field, never a local variable.
// Fields the reader never asks for are reported as warnings (a misspelt name would otherwise pass silently).
class SceneReader {
 public:
  SceneReader(const nlohmann::json& fields, ScenePlace place, std::vector<PendingReference>& references);
  ~SceneReader();
  SceneReader(const SceneReader&) = delete;
  SceneReader& operator=(const SceneReader&) = delete;

  bool Has(std::string_view field) const;

  float GetFloat(std::string_view field, float fallback) const;
  int GetInt(std::string_view field, int fallback) const;
  bool GetBool(std::string_view field, bool fallback) const;
  std::string GetString(std::string_view field, std::string fallback = {}) const;
  glm::vec2 GetVec2(std::string_view field, glm::vec2 fallback) const;
  glm::vec3 GetVec3(std::string_view field, glm::vec3 fallback) const;
  glm::vec4 GetVec4(std::string_view field, glm::vec4 fallback) const;
  Color GetColor(std::string_view field, Color fallback) const;
  // Euler degrees in the file; the identity when absent.
  glm::quat GetRotation(std::string_view field, glm::quat fallback = glm::quat(1.f, 0.f, 0.f, 0.f)) const;
  std::vector<float> GetFloats(std::string_view field) const;
  std::vector<std::string> GetStrings(std::string_view field) const;
  std::vector<Color> GetColors(std::string_view field) const;

  template <class E>
  E GetEnum(std::string_view field, std::initializer_list<std::pair<std::string_view, E>> names, E fallback) const;

  // References (see above). `target` keeps its value when the field is absent.
  void GetObject(std::string_view field, GameObject*& target) const;
  void GetTransform(std::string_view field, Transform*& target) const;
  template <class T>
  void GetComponent(std::string_view field, T*& target) const;
  // A list of references; the list is replaced when the field is present.
  void GetObjects(std::string_view field, std::vector<GameObject*>& target) const;
  template <class T>
  void GetComponents(std::string_view field, std::vector<T*>& target) const;

  // An array of objects, each read by `read` with a reader of its own (clips of an animator, ...).
  // Returns the number of entries.
  int ForEachEntry(std::string_view field, const std::function<void(const SceneReader&)>& read) const;

  // The raw value for shapes the getters do not cover; nullptr when absent.
  const nlohmann::json* Raw(std::string_view field) const;

  // Throws SceneFileError for a value the component cannot take ("must be positive").
  [[noreturn]] void Fail(std::string_view field, std::string_view problem) const;
  // "<file> <pointer>/<field> (<object> <Type>.<field>)".
  std::string Place(std::string_view field) const;
  const ScenePlace& Where() const { return _place; }

  // The fields present that no getter asked for, and where they are (nested entries included).
  std::vector<std::string> UnreadFields() const;
  std::vector<std::string> UnreadPlaces() const;
  // Fields the loader handles itself (not the component's reader): they never count as unread.
  void MarkRead(std::string_view field) const;

 private:
  const nlohmann::json* Find(std::string_view field) const;
  // Whether field holds a name; false when absent. Throws when it is not a string.
  bool GetName(std::string_view field, std::string& name) const;
  [[noreturn]] void FailEnum(std::string_view field, const std::string& value,
                             const std::vector<std::string_view>& names) const;
  // Queues one reference of the field's value (`value` is the {"ref": ...} or null), element `index`
  // of a list or -1 for a single reference.
  void QueueReference(std::string_view field, const nlohmann::json& value, int index,
                      std::function<std::string(GameObject*)> assign) const;
  // For each reference of a list field: queue(index, value). Returns the count, -1 when absent.
  int ForEachReference(std::string_view field,
                       const std::function<void(int, const nlohmann::json&)>& queue) const;

  template <class T>
  static std::string AssignComponent(GameObject* object, T*& target);

  const nlohmann::json& _fields;
  ScenePlace _place;
  std::vector<PendingReference>& _references;
  mutable std::set<std::string, std::less<>> _read;
  mutable std::vector<std::string> _nestedUnread;
};

template <class E>
E SceneReader::GetEnum(std::string_view field, std::initializer_list<std::pair<std::string_view, E>> names,
                       E fallback) const {
  std::string chosen;
  if (!GetName(field, chosen)) return fallback;
  std::vector<std::string_view> known;
  for (const auto& [name, value] : names) {
    if (name == chosen) return value;
    known.push_back(name);
  }
  FailEnum(field, chosen, known);
}

template <class T>
std::string SceneReader::AssignComponent(GameObject* object, T*& target) {
  if (object == nullptr) {
    target = nullptr;
    return {};
  }
  T* component = object->GetComponent<T>();
  if (component == nullptr) return "the object has no " + ComponentTypeName(std::type_index(typeid(T)));
  target = component;
  return {};
}

template <class T>
void SceneReader::GetComponent(std::string_view field, T*& target) const {
  const nlohmann::json* value = Find(field);
  if (value == nullptr) return;
  T** slot = &target;
  QueueReference(field, *value, -1, [slot](GameObject* object) { return AssignComponent(object, *slot); });
}

template <class T>
void SceneReader::GetComponents(std::string_view field, std::vector<T*>& target) const {
  std::vector<T*>* list = &target;
  const int count = ForEachReference(field, [&](int index, const nlohmann::json& value) {
    QueueReference(field, value, index, [list, index](GameObject* object) {
      return AssignComponent(object, (*list)[static_cast<std::size_t>(index)]);
    });
  });
  if (count >= 0) target.assign(static_cast<std::size_t>(count), nullptr);
}

}  // namespace engine
