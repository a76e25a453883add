/*
 * Keeps one process-wide table from scene-file type names to factories, and answers the reverse
 * question, type to name, by scanning it. ComponentTypeName asks that table first and falls back
 * to the demangled C++ name when the type is not registered.
 */
#include "engine/core/component_registry.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>

#include "engine/core/log.h"

namespace engine {

std::string ComponentTypeName(std::type_index type) {
  const std::string_view registered = ComponentRegistry::Global().NameOf(type);
  if (!registered.empty()) return std::string(registered);
  int status = 0;
  // The demangler returns a malloc'd buffer, hence std::free as the deleter; if it fails, the
  // mangled name is returned.
  std::unique_ptr<char, void (*)(void*)> demangled(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), std::free);
  return status == 0 && demangled ? demangled.get() : type.name();
}

ComponentRegistry& ComponentRegistry::Global() {
  static ComponentRegistry registry;
  return registry;
}

void ComponentRegistry::RegisterFactory(std::string typeName, std::type_index type, Factory factory) {
  const auto existing = _entries.find(typeName);
  if (existing != _entries.end()) {
    // Registering the same type again (every test, every start) is harmless; a clash of two types is not.
    if (existing->second.type != type) {
      Log::Warning("Component type name " + typeName + " now names another type; scene files get the new one");
    }
    // Assigned in place, so a pointer obtained earlier from Find stays valid but now leads to the
    // new factory.
    existing->second = Entry{type, std::move(factory)};
    return;
  }
  _entries.emplace(std::move(typeName), Entry{type, std::move(factory)});
}

bool ComponentRegistry::Contains(std::string_view typeName) const { return _entries.find(typeName) != _entries.end(); }

const ComponentRegistry::Factory* ComponentRegistry::Find(std::string_view typeName) const {
  const auto found = _entries.find(typeName);
  return found != _entries.end() ? &found->second.factory : nullptr;
}

// The view points into the map's key, so it dies with Unregister. A type registered under two
// names yields the one that sorts first.
std::string_view ComponentRegistry::NameOf(std::type_index type) const {
  for (const auto& [name, entry] : _entries) {
    if (entry.type == type) return name;
  }
  return {};
}

std::vector<std::string> ComponentRegistry::TypeNames() const {
  std::vector<std::string> names;
  names.reserve(_entries.size());
  for (const auto& [name, entry] : _entries) names.push_back(name);
  return names;
}

void ComponentRegistry::Unregister(std::string_view typeName) {
  const auto found = _entries.find(typeName);
  if (found != _entries.end()) _entries.erase(found);
}

}  // namespace engine
