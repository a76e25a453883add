#pragma once

#include <functional>

#include "data/proxies/towns/scene_names.h"

namespace engine {
class Runtime;
}

namespace SceneManagement {

// Loads the game's scenes by their enum name, one replacing the others, at the lowest background
// priority so a load never takes frames from the game. Holds no state of its own.
class SceneLoader {
 public:
  // Not owned; must outlive this object.
  explicit SceneLoader(engine::Runtime& runtime) : _runtime(runtime) {}

  // `onLoaded` (may be empty) runs once the scene is the active one: at once, before Load returns, when
  // it is the active scene already (nothing is loaded then); otherwise when the load completes. A scene
  // that cannot be loaded never calls back (the engine logs why).
  void Load(SceneNames name, std::function<void()> onLoaded = {});

 private:
  void LoadScene(SceneNames nextScene, std::function<void()> onLoaded);

  engine::Runtime& _runtime;
};

}  // namespace SceneManagement
