#include "infrastructure/scene_management/town_scene_loader.h"

#include <utility>

#include "infrastructure/composition/town_scope_host.h"
#include "infrastructure/scene_management/scene_loader.h"

namespace SceneManagement {

void TownSceneLoader::LoadTownScene(SceneNames scene, std::function<void()> onLoaded) {
  // Stopped before the load starts: from the first frame of the load on, a loss of focus must not save
  // the old town's character position into the new town's game, and the old town's timers must not
  // touch districts that are gone.
  _townScopeHost.StopCurrentScope();
  _sceneLoader.Load(scene, std::move(onLoaded));
}

}  // namespace SceneManagement
