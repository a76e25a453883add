/*
 * Switches scenes by name: Load lowers the background loading priority before LoadScene either
 * reports an already active scene at once or starts an asynchronous load.
 */
#include "infrastructure/scene_management/scene_loader.h"

#include <string>
#include <utility>

#include "engine/core/runtime.h"
#include "engine/core/scene_manager.h"

namespace SceneManagement {

void SceneLoader::Load(SceneNames name, std::function<void()> onLoaded) {
  _runtime.GetScenes().SetBackgroundLoadingPriority(engine::ThreadPriority::Low);
  LoadScene(name, std::move(onLoaded));
}

void SceneLoader::LoadScene(SceneNames nextScene, std::function<void()> onLoaded) {
  engine::SceneManager& scenes = _runtime.GetScenes();
  if (scenes.ActiveScene().Name() == ToString(nextScene)) {
    if (onLoaded) onLoaded();
    return;
  }
  // The callback moves into the lambda because the load can finish after this call has returned.
  scenes.LoadSceneAsync(std::string(ToString(nextScene)), [onLoaded = std::move(onLoaded)] {
    if (onLoaded) onLoaded();
  });
}

}  // namespace SceneManagement
