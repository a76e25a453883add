// Feeds arbitrary bytes to the scene-file reader as a scene whose every prefab is the same bytes read as
// a prefab file (so prefabs nest, up to the reader's depth limit), then builds the objects with the
// game's components, as loading a town does.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "engine/core/component_registry.h"
#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "engine/core/scene_builder.h"
#include "engine/core/scene_document.h"
#include "engine/core/scene_file_error.h"
#include "fuzz_files.h"
#include "infrastructure/component_registration.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const bool registered = [] {
    (void)fuzz::Folder();  // quiets the log
    Infrastructure::RegisterGameComponents(engine::ComponentRegistry::Global());
    return true;
  }();
  (void)registered;
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  nlohmann::json prefab;
  try {
    prefab = engine::SceneDocument::ParseJson(text, "prefab.json");
  } catch (const engine::SceneFileError&) {
  }
  const engine::SceneDocument::PrefabSource prefabs = [&prefab](const std::string&, std::string& fileName) -> const nlohmann::json& {
    fileName = "prefab.json";
    return prefab;
  };
  try {
    engine::SceneDocument document = engine::SceneDocument::Parse(text, "scene.json", prefabs);
    engine::Runtime runtime(engine::RuntimeOptions{.dataDir = fuzz::Folder()});
    // Built under an object that is not active, as a loading scene is.
    engine::GameObject& holder = engine::GameObject::Create("Holder");
    holder.SetActive(false);
    engine::SceneBuilder builder(std::move(document), engine::ComponentRegistry::Global(), holder);
    builder.BuildSome(0);
  } catch (const engine::SceneFileError&) {
  }
  return 0;
}
