#pragma once

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/core/assets_path.h"
#include "support/temp_dir.h"

namespace startup_test {

// The smallest scenes the start-up needs, in an assets directory of the test's own, so start-up is
// tested apart from what the town scenes hold.
class MinimalSceneAssets {
 public:
  MinimalSceneAssets() {
    Write("BootScene", R"({"objects": []})");
    Write("Town1GameScene", R"({"objects": [{"name": "Town1Ground"}]})");
    Write("Town2GameScene", R"({"objects": [{"name": "Town2Ground"}]})");
    engine::SetAssetsDirectory(_dir.Path());
  }
  ~MinimalSceneAssets() { engine::SetAssetsDirectory(""); }
  MinimalSceneAssets(const MinimalSceneAssets&) = delete;
  MinimalSceneAssets& operator=(const MinimalSceneAssets&) = delete;

  void Write(const std::string& scene, const std::string& json) {
    std::filesystem::create_directories(_dir.Path() + "/scenes");
    std::ofstream(_dir.Path() + "/scenes/" + scene + ".json") << json;
  }

 private:
  support::TempDir _dir;
};

}  // namespace startup_test
