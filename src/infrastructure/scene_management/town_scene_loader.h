#pragma once

#include <functional>

#include "game/town/i_town_scene_loader.h"

namespace Infrastructure::Composition {
class TownScopeHost;
}

namespace SceneManagement {

class SceneLoader;

// The town's move to the next town scene: the town scope ends its objects' work at once (they stay
// until the old scene unloads, since the call that bought the town runs through them), then the scene
// loader replaces the scene.
class TownSceneLoader final : public Game::Town::ITownSceneLoader {
 public:
  // Neither is owned; both belong to the application scope and must outlive this object.
  TownSceneLoader(SceneLoader& sceneLoader, Infrastructure::Composition::TownScopeHost& townScopeHost)
      : _sceneLoader(sceneLoader), _townScopeHost(townScopeHost) {}

  void LoadTownScene(SceneNames scene, std::function<void()> onLoaded) override;

 private:
  SceneLoader& _sceneLoader;
  Infrastructure::Composition::TownScopeHost& _townScopeHost;
};

}  // namespace SceneManagement
