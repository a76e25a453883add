#pragma once

#include <cmath>
#include <initializer_list>
#include <stdexcept>
#include <string>
#include <utility>

#include <nlohmann/json.hpp>

#include "engine/core/field_table.h"

// Small helpers for writing scene and prefab JSON by program: the files stay in the order written.
namespace scene_gen {

using Json = nlohmann::ordered_json;

struct V3 {
  float x = 0.f;
  float y = 0.f;
  float z = 0.f;
};

// Keeps three decimals: 1.23456 is scaled to 1234.56, rounded to 1235 and divided back to about
// 1.235.
inline float Round(float value) { return std::round(value * 1000.f) / 1000.f; }

inline Json Vec(V3 v) { return Json::array({Round(v.x), Round(v.y), Round(v.z)}); }

// An object node; position, rotation (Euler degrees) and scale only when they differ from the defaults.
inline Json Object(const std::string& name, V3 position = {}, V3 rotation = {}, V3 scale = {1.f, 1.f, 1.f}) {
  Json object = {{"name", name}};
  // The test sees the unrounded values, so an x of 0.0001 still writes the key, with a rounded
  // zero in it.
  if (position.x != 0.f || position.y != 0.f || position.z != 0.f) object["position"] = Vec(position);
  if (rotation.x != 0.f || rotation.y != 0.f || rotation.z != 0.f) object["rotation"] = Vec(rotation);
  if (scale.x != 1.f || scale.y != 1.f || scale.z != 1.f) object["scale"] = Vec(scale);
  return object;
}

// Pushing onto a missing entry turns it into an array, so the first child needs no set-up. The
// returned reference points into that array: adding another child to the same parent may move the
// elements and leave it dangling.
inline Json& AddChild(Json& parent, Json child) {
  parent["children"].push_back(std::move(child));
  return parent["children"].back();
}

// The returned reference is valid only until the next component is added to the same object.
inline Json& AddComponent(Json& object, Json component) {
  object["components"].push_back(std::move(component));
  return object["components"].back();
}

// The double braces make an object with one key; a single pair would make an array of two strings.
inline Json Reference(const std::string& path) { return Json{{"ref", path}}; }

// The name component T's field table gives `member`, so the generator writes the field under the name
// the reader reads: FieldName<SlotMachineView>(&SlotMachineView::tokensRoot) is "tokensRoot".
template <class T, class Owner, class Member>
std::string FieldName(Member Owner::*member) {
  const std::string_view name = engine::FieldName<T>(member);
  if (name.empty()) throw std::logic_error("a member the component's field table does not name");
  return std::string(name);
}

inline Json MeshComponent(const char* mesh, V3 size, const char* color, bool castShadows = true) {
  Json component = {{"type", "MeshRenderer"}, {"mesh", mesh}, {"size", Vec(size)}, {"color", color}};
  if (!castShadows) component["castShadows"] = false;
  return component;
}

// A drawn part: an object holding one MeshRenderer.
inline Json Part(const std::string& name, const char* mesh, V3 position, V3 size, const char* color, V3 rotation = {}) {
  Json object = Object(name, position, rotation);
  AddComponent(object, MeshComponent(mesh, size, color));
  return object;
}

inline Json SolidBox(V3 size, V3 center) {
  return Json{{"type", "BoxCollider"}, {"center", Vec(center)}, {"size", Vec(size)}};
}

inline Json TriggerBox(V3 size, V3 center) {
  return Json{{"type", "BoxCollider"}, {"center", Vec(center)}, {"size", Vec(size)}, {"isTrigger", true}};
}

inline Json NavSource(const char* kind, V3 size, V3 center) {
  return Json{{"type", "NavMeshSource"}, {"kind", kind}, {"center", Vec(center)}, {"size", Vec(size)}};
}

inline Json PrefabInstance(const std::string& prefab, const std::string& name, V3 position = {}, V3 rotation = {}) {
  Json instance = {{"prefab", prefab}, {"name", name}};
  if (position.x != 0.f || position.y != 0.f || position.z != 0.f) instance["position"] = Vec(position);
  if (rotation.x != 0.f || rotation.y != 0.f || rotation.z != 0.f) instance["rotation"] = Vec(rotation);
  return instance;
}

}  // namespace scene_gen
