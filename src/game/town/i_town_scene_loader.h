#pragma once

#include <functional>

#include "data/proxies/towns/scene_names.h"

namespace Game::Town {

// Replaces the current town scene by the scene of the town just opened.
class ITownSceneLoader {
 public:
  virtual ~ITownSceneLoader() = default;

  // Before it returns, the current town's objects have stopped: none of them runs against the new town's
  // state while the old scene stays on screen during the load (its timers, its saving of the character's
  // place on a loss of focus). `onLoaded` runs once the new scene is the active one, after the old one and
  // everything of it have gone; it must not reach into the old town. A scene that cannot be loaded never
  // calls back (the engine logs why).
  virtual void LoadTownScene(SceneManagement::SceneNames scene, std::function<void()> onLoaded) = 0;
};

}  // namespace Game::Town
