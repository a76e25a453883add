/*
 * Turns scene JSON into a flat list of objects with the prefabs already expanded. Parse checks the
 * root, has the Expander build a tree of nodes for each listed object, and flattens each tree so
 * that parents come before children. In the tree, an instance starts as its prefab's object and
 * then receives the values of the file that uses it, so the outer file wins. A Context goes along
 * to tie messages and references to the file they were written in. Wrong content throws
 * SceneFileError, while unknown keys only add a warning.
 */
#include "engine/core/scene_document.h"

#include <cmath>
#include <fstream>
#include <limits>
#include <sstream>

#include "engine/core/assets_path.h"
#include "engine/core/scene_file_error.h"

namespace engine {

namespace {

using nlohmann::json;

// An empty parent stands for the scene's top level: "" and "Door" give "Door", "House" and "Door"
// give "House/Door".
std::string JoinPath(const std::string& parent, const std::string& name) {
  return parent.empty() ? name : parent + "/" + name;
}

// Gives, for example, "level.json /objects/2 (House/Door)". An empty pointer means the root of the
// file, and then the file name stands alone.
std::string Where(const std::string& file, const std::string& pointer, const std::string& objectPath) {
  std::string place = pointer.empty() ? file : file + " " + pointer;
  if (!objectPath.empty()) place += " (" + objectPath + ")";
  return place;
}

[[noreturn]] void Fail(const std::string& file, const std::string& pointer, const std::string& objectPath,
                       const std::string& problem) {
  throw SceneFileError(Where(file, pointer, objectPath) + ": " + problem);
}

// The file a piece of JSON was written in, and the object path its references start from: empty in a
// scene file (paths from the scene's roots), the prefab instance's path in a prefab file.
struct Context {
  std::string file;
  std::string referenceBase;
};

// The defaults describe an object with no keys written. Prefab instances and overrides later write
// over a node that is already filled, so a value they do not mention survives.
struct Node {
  std::string name;
  bool active = true;
  glm::vec3 position{0.f};
  glm::vec3 eulerDegrees{0.f};
  glm::vec3 scale{1.f};
  std::vector<SceneComponentEntry> components;
  std::vector<Node> children;
  // For the root of a prefab instance these name the prefab file and an empty pointer, not the
  // place where the instance stands.
  std::string file;
  std::string pointer;
};

// Makes references written relative to a prefab start at the scene's top level instead. With the
// base "Room/Lamp", {"ref": "Bulb"} becomes "Room/Lamp/Bulb", and "" or "." becomes the instance
// itself. With no base nothing changes, so an empty reference in a scene file stays empty.
void RewriteReferences(json& value, const std::string& base) {
  if (base.empty()) return;
  if (value.is_object()) {
    // An object counts as a reference only when "ref" is its single key and holds a string;
    // anything else is searched for references deeper down.
    if (value.size() == 1 && value.contains("ref") && value["ref"].is_string()) {
      const std::string path = value["ref"].get<std::string>();
      value["ref"] = (path.empty() || path == ".") ? base : base + "/" + path;
      return;
    }
    for (auto& [key, item] : value.items()) RewriteReferences(item, base);
  } else if (value.is_array()) {
    for (json& item : value) RewriteReferences(item, base);
  }
}

class Expander {
 public:
  Expander(const SceneDocument::PrefabSource& prefabs, std::vector<std::string>& warnings)
      : _prefabs(prefabs), _warnings(warnings) {}

  // Recurses through AddChildren for child objects and through BuildInstance for prefabs. The
  // pointer locates the node within context.file, and depth counts prefabs inside prefabs, not
  // children inside children. A nameOverride is the name already settled for a prefab's root; it
  // has to be known first, because the paths of the objects below are made from it.
  Node Build(const json& node, const Context& context, const std::string& pointer, const std::string& parentPath,
             int depth, const std::string* nameOverride = nullptr) {
    if (!node.is_object()) Fail(context.file, pointer, parentPath, "expected an object");
    if (node.contains("prefab")) return BuildInstance(node, context, pointer, parentPath, depth, nameOverride);

    Node built;
    built.file = context.file;
    built.pointer = pointer;
    built.name = nameOverride != nullptr ? *nameOverride : ReadName(node, context, pointer, parentPath, "GameObject");
    const std::string path = JoinPath(parentPath, built.name);
    WarnUnknownKeys(node, {"name", "active", "position", "rotation", "scale", "components", "children"}, context,
                    pointer, path);
    ReadTransform(node, built, context, pointer, path);
    AddComponents(node, "components", built, context, pointer, path);
    AddChildren(node, "children", built, context, pointer, path, depth);
    return built;
  }

 private:
  // Works in layers: the prefab's object, then this node's own values and additions, then the
  // overrides. As the overrides come last, their paths can also reach children that this node
  // added.
  Node BuildInstance(const json& node, const Context& context, const std::string& pointer,
                     const std::string& parentPath, int depth, const std::string* nameOverride) {
    const json& prefabValue = node["prefab"];
    if (!prefabValue.is_string() || !IsSafeAssetName(prefabValue.get<std::string>())) {
      Fail(context.file, pointer + "/prefab", parentPath,
           "expected a prefab name (letters, digits, _ - . and / between folders)");
    }
    const std::string prefabName = prefabValue.get<std::string>();
    // An instance in the scene file has depth 0 and a prefab within that prefab has depth 1, so a
    // prefab containing itself ends here rather than in endless recursion.
    if (depth >= SceneDocument::MaxPrefabDepth) {
      Fail(context.file, pointer + "/prefab", parentPath,
           "prefabs nest deeper than " + std::to_string(SceneDocument::MaxPrefabDepth) +
               " levels (does prefab " + prefabName + " contain itself?)");
    }
    std::string prefabFile;
    // This document is still being read while Build below asks for nested prefabs, so a source
    // that hands out references must keep earlier ones valid. The call also fills in prefabFile
    // for messages.
    const json& prefab = _prefabs(prefabName, prefabFile);
    if (!prefab.is_object() || prefab.contains("prefab")) {
      Fail(prefabFile, "", "", "a prefab file holds one object (not an instance of another prefab at its root)");
    }

    std::string name;
    if (nameOverride != nullptr) {
      name = *nameOverride;
    } else if (node.contains("name")) {
      name = ReadName(node, context, pointer, parentPath, "");
    } else {
      // With no name on the instance, the prefab's own name is used, and failing that the last
      // part of the asset name: "props/crate" gives "crate".
      const auto slash = prefabName.rfind('/');
      name = prefab.contains("name") && prefab["name"].is_string() ? prefab["name"].get<std::string>()
                                                                   : prefabName.substr(slash == std::string::npos ? 0 : slash + 1);
    }
    const std::string path = JoinPath(parentPath, name);
    // References in the prefab start from the instance's path, which is already complete from the
    // scene's top level, so nested prefabs need no joining of bases. Build gets parentPath, not
    // path, because it appends the name itself.
    Node built = Build(prefab, Context{prefabFile, path}, "", parentPath, depth + 1, &name);

    WarnUnknownKeys(node,
                    {"prefab", "name", "active", "position", "rotation", "scale", "components", "children", "overrides"},
                    context, pointer, path);
    // From here on the outer context applies: references in components added by this node are
    // relative to the file that holds the node, not to the prefab.
    ReadTransform(node, built, context, pointer, path);
    AddComponents(node, "components", built, context, pointer, path);
    AddChildren(node, "children", built, context, pointer, path, depth);

    if (node.contains("overrides")) {
      const json& overrides = node["overrides"];
      if (!overrides.is_array()) Fail(context.file, pointer + "/overrides", path, "expected a list of overrides");
      // Applied in list order, so when two overrides set the same value the later one stays.
      for (std::size_t i = 0; i < overrides.size(); ++i) {
        ApplyOverride(overrides[i], built, context, pointer + "/overrides/" + std::to_string(i), path, depth);
      }
    }
    return built;
  }

  void ApplyOverride(const json& entry, Node& instance, const Context& context, const std::string& pointer,
                     const std::string& instancePath, int depth) {
    if (!entry.is_object()) Fail(context.file, pointer, instancePath, "expected an override object");
    std::string relative;
    if (entry.contains("path")) {
      if (!entry["path"].is_string()) Fail(context.file, pointer + "/path", instancePath, "expected a path");
      relative = entry["path"].get<std::string>();
    }
    Node* target = &instance;
    std::string targetPath = instancePath;
    std::string_view rest = relative;
    // Goes down one child per segment: "Arm/Hand" finds "Arm" under the instance and then "Hand"
    // under that. No path, "" and "." all mean the instance itself, and "Arm/" means the same as
    // "Arm". Among siblings of one name the first is taken, with no second try at the others.
    while (!rest.empty() && rest != ".") {
      const std::size_t slash = rest.find('/');
      const std::string_view segment = rest.substr(0, slash);
      Node* next = nullptr;
      for (Node& child : target->children) {
        if (child.name == segment) {
          next = &child;
          break;
        }
      }
      if (next == nullptr) {
        Fail(context.file, pointer + "/path", instancePath,
             "the prefab instance has no object " + relative + " (no child " + std::string(segment) + " under " +
                 targetPath + ")");
      }
      target = next;
      targetPath = JoinPath(targetPath, target->name);
      rest = slash == std::string_view::npos ? std::string_view() : rest.substr(slash + 1);
    }

    WarnUnknownKeys(entry, {"path", "active", "position", "rotation", "scale", "components", "addComponents", "addChildren"},
                    context, pointer, targetPath);
    ReadTransform(entry, *target, context, pointer, targetPath);

    if (entry.contains("components")) {
      const json& changes = entry["components"];
      const std::string changesPointer = pointer + "/components";
      if (!changes.is_object()) {
        Fail(context.file, changesPointer, targetPath, "expected {\"Type\": {fields}, ...}");
      }
      // Existing components are changed before new ones are added below, so "Type#n" counts only
      // those that were there before this override.
      for (auto it = changes.begin(); it != changes.end(); ++it) {
        ChangeComponent(*target, it.key(), it.value(), context, changesPointer + "/" + it.key(), targetPath);
      }
    }
    AddComponents(entry, "addComponents", *target, context, pointer, targetPath);
    AddChildren(entry, "addChildren", *target, context, pointer, targetPath, depth);
  }

  // The key picks a component by type and zero-based position among those of that type: "Light"
  // and "Light#0" are the first Light, "Light#1" the second.
  void ChangeComponent(Node& target, const std::string& key, const json& fields, const Context& context,
                       const std::string& pointer, const std::string& targetPath) {
    std::string type = key;
    int wanted = 0;
    if (const std::size_t hash = key.find('#'); hash != std::string::npos) {
      type = key.substr(0, hash);
      const std::string index = key.substr(hash + 1);
      // At most three digits, so std::stoi below can neither fail nor overflow.
      if (index.empty() || index.size() > 3 || index.find_first_not_of("0123456789") != std::string::npos) {
        Fail(context.file, pointer, targetPath, "expected \"Type\" or \"Type#n\"");
      }
      wanted = std::stoi(index);
    }
    if (!fields.is_object()) Fail(context.file, pointer, targetPath, "expected the fields to change");
    int seen = 0;
    for (SceneComponentEntry& component : target.components) {
      // The short circuit makes seen count matching types only. For "Light#1" on Light, Camera,
      // Light, the first Light compares 0 with 1, the Camera is not counted, and the second Light
      // matches.
      if (component.type != type || seen++ != wanted) continue;
      for (auto it = fields.begin(); it != fields.end(); ++it) {
        json value = it.value();
        // Uses the base of the file that holds the override, since its author wrote the paths from
        // there.
        RewriteReferences(value, context.referenceBase);
        // Replaces the field as a whole; a nested object is not merged with the one it replaces.
        component.fields[it.key()] = std::move(value);
        // The component's own file and pointer still name where it was first written, so the place
        // of a changed field is kept separately.
        component.overriddenFields[it.key()] = context.file + " " + pointer + "/" + it.key();
      }
      return;
    }
    Fail(context.file, pointer, targetPath,
         "the object has no " + (wanted > 0 ? "component #" + std::to_string(wanted) + " of type " : "component ") + type);
  }

  // Appends to what the target already has, so components added by an instance follow those of its
  // prefab. The key serves both as the lookup and as the pointer in messages.
  void AddComponents(const json& node, const char* key, Node& target, const Context& context,
                     const std::string& pointer, const std::string& path) {
    if (!node.contains(key)) return;
    const json& list = node[key];
    const std::string listPointer = pointer + "/" + key;
    if (!list.is_array()) Fail(context.file, listPointer, path, "expected a list of components");
    for (std::size_t i = 0; i < list.size(); ++i) {
      const json& entry = list[i];
      const std::string entryPointer = listPointer + "/" + std::to_string(i);
      if (!entry.is_object()) Fail(context.file, entryPointer, path, "expected a component object");
      const auto type = entry.find("type");
      if (type == entry.end() || !type->is_string() || type->get<std::string>().empty()) {
        Fail(context.file, entryPointer + "/type", path, "a component needs its \"type\"");
      }
      SceneComponentEntry component;
      component.type = type->get<std::string>();
      // The rest of the entry, "enabled" included, is kept as the component's fields.
      component.fields = entry;
      component.fields.erase("type");
      RewriteReferences(component.fields, context.referenceBase);
      component.file = context.file;
      component.pointer = entryPointer;
      target.components.push_back(std::move(component));
    }
  }

  void AddChildren(const json& node, const char* key, Node& target, const Context& context, const std::string& pointer,
                   const std::string& path, int depth) {
    if (!node.contains(key)) return;
    const json& list = node[key];
    const std::string listPointer = pointer + "/" + key;
    if (!list.is_array()) Fail(context.file, listPointer, path, "expected a list of objects");
    for (std::size_t i = 0; i < list.size(); ++i) {
      // Depth is passed on unchanged, because a child does not nest a prefab any deeper.
      target.children.push_back(Build(list[i], context, listPointer + "/" + std::to_string(i), path, depth));
    }
  }

  std::string ReadName(const json& node, const Context& context, const std::string& pointer,
                       const std::string& parentPath, const char* fallback) {
    if (!node.contains("name")) return fallback;
    const json& name = node["name"];
    // A slash would make the name look like two segments in the paths that references and
    // overrides use.
    if (!name.is_string() || name.get<std::string>().empty() || name.get<std::string>().find('/') != std::string::npos) {
      Fail(context.file, pointer + "/name", parentPath, "expected an object name without '/'");
    }
    return name.get<std::string>();
  }

  // With allowScalar, which ReadTransform passes for the scale, a single number fills all three
  // axes: 2 gives [2, 2, 2].
  static glm::vec3 ReadVector(const json& value, const Context& context, const std::string& pointer,
                              const std::string& path, bool allowScalar) {
    if (allowScalar && value.is_number()) {
      const double number = value.get<double>();
      if (std::isfinite(number)) return glm::vec3(static_cast<float>(number));
    }
    if (value.is_array() && value.size() == 3) {
      glm::vec3 vector;
      bool ok = true;
      for (int i = 0; i < 3; ++i) {
        const json& item = value[static_cast<std::size_t>(i)];
        // The type test has to come first, as get<double> throws on a value that is not a number.
        // A number such as 1e300 is finite as a double but beyond a float, so it is refused.
        ok = ok && item.is_number() && std::isfinite(item.get<double>()) &&
             std::abs(item.get<double>()) <= std::numeric_limits<float>::max();
        if (ok) vector[i] = item.get<float>();
      }
      if (ok) return vector;
    }
    Fail(context.file, pointer, path, allowScalar ? "expected [x, y, z] or a number" : "expected [x, y, z]");
  }

  // Writes only the keys that are present. An instance that gives just a position keeps the
  // rotation, scale and active state of its prefab.
  static void ReadTransform(const json& node, Node& target, const Context& context, const std::string& pointer,
                            const std::string& path) {
    if (node.contains("active")) {
      if (!node["active"].is_boolean()) Fail(context.file, pointer + "/active", path, "expected true or false");
      target.active = node["active"].get<bool>();
    }
    if (node.contains("position")) target.position = ReadVector(node["position"], context, pointer + "/position", path, false);
    if (node.contains("rotation")) target.eulerDegrees = ReadVector(node["rotation"], context, pointer + "/rotation", path, false);
    if (node.contains("scale")) target.scale = ReadVector(node["scale"], context, pointer + "/scale", path, true);
  }

  void WarnUnknownKeys(const json& node, std::initializer_list<std::string_view> known, const Context& context,
                       const std::string& pointer, const std::string& path) {
    for (auto it = node.begin(); it != node.end(); ++it) {
      bool isKnown = false;
      for (std::string_view key : known) isKnown = isKnown || key == it.key();
      if (!isKnown) _warnings.push_back(Where(context.file, pointer + "/" + it.key(), path) + ": unknown key ignored");
    }
  }

  // Both are borrowed from Parse and outlive the expander there.
  const SceneDocument::PrefabSource& _prefabs;
  std::vector<std::string>& _warnings;
};

// Appends a node before its children, which gives the builder its parent-first order. A with
// children B and C, where B holds D, becomes A, B, D, C with parents -1, 0, 1, 0. The node's
// strings and components are moved out, so the tree is spent afterwards.
void Flatten(Node& node, int parent, const std::string& parentPath, std::vector<SceneObjectEntry>& out) {
  SceneObjectEntry entry;
  entry.name = std::move(node.name);
  entry.path = JoinPath(parentPath, entry.name);
  entry.parent = parent;
  entry.active = node.active;
  entry.position = node.position;
  entry.eulerDegrees = node.eulerDegrees;
  entry.scale = node.scale;
  entry.components = std::move(node.components);
  entry.file = std::move(node.file);
  entry.pointer = std::move(node.pointer);
  const int index = static_cast<int>(out.size());
  // A copy, because the entry is moved away on the next line and a reference into out would dangle
  // once the recursion makes it grow.
  const std::string path = entry.path;
  out.push_back(std::move(entry));
  for (Node& child : node.children) Flatten(child, index, path, out);
}

}  // namespace

std::string SceneDocument::ReadFile(const std::string& path) {
  // Binary mode keeps the size measured below equal to the number of bytes read.
  std::ifstream file(path, std::ios::binary);
  if (!file) throw SceneFileError(path + ": the file is missing or cannot be read");
  file.seekg(0, std::ios::end);
  const std::streamoff size = file.tellg();
  if (size < 0) throw SceneFileError(path + ": the file cannot be read");
  // Checked before the buffer is allocated, so an oversized file costs no memory.
  if (static_cast<std::uint64_t>(size) > MaxFileBytes) {
    throw SceneFileError(path + ": the file is larger than " + std::to_string(MaxFileBytes >> 20) + " MB");
  }
  file.seekg(0, std::ios::beg);
  std::string text(static_cast<std::size_t>(size), '\0');
  // Fails as well when the file has become shorter since it was measured.
  if (!file.read(text.data(), size)) throw SceneFileError(path + ": the file cannot be read");
  return text;
}

json SceneDocument::ParseJson(std::string_view text, const std::string& fileName) {
  try {
    return json::parse(text.begin(), text.end());
  } catch (const json::parse_error& error) {
    // Line and column of the byte where parsing stopped (1-based).
    std::size_t line = 1;
    std::size_t column = 1;
    const std::size_t stop = std::min<std::size_t>(error.byte > 0 ? error.byte - 1 : 0, text.size());
    for (std::size_t i = 0; i < stop; ++i) {
      if (text[i] == '\n') {
        ++line;
        column = 1;
      } else {
        ++column;
      }
    }
    std::string what = error.what();
    // nlohmann's text starts with "[json.exception.parse_error.101] parse error at line 1, column 2: ".
    if (const std::size_t colon = what.find(": "); colon != std::string::npos) what = what.substr(colon + 2);
    throw SceneFileError(fileName + " line " + std::to_string(line) + " column " + std::to_string(column) +
                         ": not valid JSON (" + what + ")");
  } catch (const json::exception& error) {
    // Valid syntax the parser still refuses, such as a number beyond any double ("1e999").
    std::string what = error.what();
    // Drops the library's bracketed exception id from the front of the message.
    if (const std::size_t bracket = what.find("] "); bracket != std::string::npos) what = what.substr(bracket + 2);
    throw SceneFileError(fileName + ": not usable JSON (" + what + ")");
  }
}

SceneDocument SceneDocument::Parse(std::string_view text, const std::string& fileName, const PrefabSource& prefabs) {
  const json root = ParseJson(text, fileName);
  if (!root.is_object()) throw SceneFileError(fileName + ": expected {\"objects\": [...]}");
  const auto objects = root.find("objects");
  if (objects == root.end() || !objects->is_array()) {
    throw SceneFileError(fileName + " /objects: expected a list of objects");
  }
  SceneDocument document;
  for (auto it = root.begin(); it != root.end(); ++it) {
    if (it.key() != "objects") document.warnings.push_back(fileName + " /" + it.key() + ": unknown key ignored");
  }
  Expander expander(prefabs, document.warnings);
  // The empty base leaves references in the scene file as written.
  const Context context{fileName, ""};
  for (std::size_t i = 0; i < objects->size(); ++i) {
    Node node = expander.Build((*objects)[i], context, "/objects/" + std::to_string(i), "", 0);
    // The trees share one list, so parent indices hold across the whole document; -1 marks a root.
    Flatten(node, -1, "", document.objects);
  }
  return document;
}

}  // namespace engine
