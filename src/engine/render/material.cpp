/*
 * Reads a material object out of a scene field through a nested reader, with the fallback
 * supplying the defaults for the whole material and for its single fields.
 */
#include "engine/render/material.h"

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/scene_reader.h"

namespace engine {


Material ReadMaterial(const SceneReader& reader, std::string_view field, const Material& fallback) {
  const nlohmann::json* value = reader.Raw(field);
  if (value == nullptr) return fallback;
  if (!value->is_object()) reader.Fail(field, "expected a material {\"color\": ..., \"emission\": ...}");
  std::vector<PendingReference> noReferences;
  ScenePlace place = reader.Where();
  // Extends the parent's place so that errors point at the inner field: "/a" with field "material"
  // becomes "/a/material".
  place.pointer.append("/").append(field);
  place.type.append(".").append(field);
  place.overriddenFields = nullptr;
  SceneReader fields(*value, std::move(place), noReferences);
  Material material = fallback;
  material.color = fields.GetColor("color", material.color);
  material.emission = fields.GetFloat("emission", material.emission);
  // Checked after both getters, so a misspelt key such as "colour" is reported instead of being
  // ignored.
  const std::vector<std::string> unread = fields.UnreadFields();
  if (!unread.empty()) fields.Fail(unread.front(), "not a material field");
  return material;
}

}  // namespace engine
