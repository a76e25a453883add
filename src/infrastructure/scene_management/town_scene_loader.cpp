#include "infrastructure/scene_management/town_scene_loader.h"

#include <string>
#include <utility>

#include "engine/core/log.h"

#include "infrastructure/composition/town_scope_host.h"
#include "infrastructure/scene_management/scene_loader.h"

namespace SceneManagement {

void TownSceneLoader::LoadTownScene(SceneNames scene, std::function<void()> onLoaded) {
  // Stopped before the load starts: from the first frame of the load on, a loss of focus must not save
  // the old town's character position into the new town's game, and the old town's timers must not
  // touch districts that are gone.
  _townScopeHost.StopCurrentScope();
  engine::Log::Info("Loading " + std::string(ToString(scene)) + " behind the loading screen");
  _sceneLoader.Load(scene, [scene, onLoaded = std::move(onLoaded)] {
    engine::Log::Info("Loaded " + std::string(ToString(scene)));
    if (onLoaded) onLoaded();
  });
}

}  // namespace SceneManagement
