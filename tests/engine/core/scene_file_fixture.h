/*
 * Points the engine's assets directory at a temporary folder for the length of one test and helps
 * to fill, load and inspect it. A test writes its files first, then calls Load, which steps frames
 * until the operation ends, and then finds objects by a slash-separated path.
 */
#pragma once

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/core/assets_path.h"
#include "engine/core/component_registry.h"
#include "engine/core/game_object.h"
#include "engine/core/scene_manager.h"
#include "support/runtime_fixture.h"
#include "support/temp_dir.h"

// A test runtime whose assets directory is a temporary folder the test writes scene and prefab files into.
class SceneFileFixture : public support::RuntimeFixture {
 protected:
  SceneFileFixture() { engine::SetAssetsDirectory(_assets.Path()); }
  // The body runs before the members are destroyed, so the engine stops using the folder before
  // _assets goes away.
  ~SceneFileFixture() override { engine::SetAssetsDirectory(""); }

  void WriteAsset(const std::string& relative, const std::string& text) {
    const std::string path = _assets.File(relative);
    // A name may contain slashes, so the folders above the file are made first.
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    // The unnamed stream closes at the end of the statement, so the text is written out before a
    // load reads it.
    std::ofstream(path) << text;
  }
  void WriteScene(const std::string& name, const std::string& text) { WriteAsset("scenes/" + name + ".json", text); }
  void WritePrefab(const std::string& name, const std::string& text) { WriteAsset("prefabs/" + name + ".json", text); }
  std::string AssetFile(const std::string& relative) const { return _assets.File(relative); }

  engine::SceneManager& Scenes() { return GetRuntime().GetScenes(); }

  // Loads and runs frames until the load is done (or `maxFrames` passed); true when it succeeded.
  bool Load(const std::string& name, int maxFrames = 100) {
    auto operation = Scenes().LoadSceneAsync(name);
    for (int i = 0; i < maxFrames && !operation->IsDone(); ++i) StepFrames(1);
    // Running out of frames counts as failure as well.
    return operation->IsDone() && !operation->Failed();
  }

  // For Hero/Model/Head the root must be called Hero and Find gets Model/Head. Without a slash the
  // whole path is the root's name. If the child is not found, the search goes on with later roots
  // of the same name, and null comes back when none matches.
  engine::GameObject* FindInActiveScene(const std::string& path) {
    const engine::Scene& scene = Scenes().ActiveScene();
    const std::size_t slash = path.find('/');
    for (int i = 0; i < scene.RootCount(); ++i) {
      engine::GameObject& root = scene.GetRoot(i);
      if (root.Name() != path.substr(0, slash)) continue;
      if (slash == std::string::npos) return &root;
      if (engine::Transform* found = root.GetTransform().Find(path.substr(slash + 1))) return &found->GetGameObject();
    }
    return nullptr;
  }

 private:
  support::TempDir _assets;
};
