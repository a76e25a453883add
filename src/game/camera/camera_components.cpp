/*
 * Ties the type names used in scene files to the camera component classes, so it must run before
 * such a scene is loaded.
 */
#include "game/camera/camera_components.h"

#include "engine/core/component_registry.h"
#include "engine/render/camera_brain.h"
#include "game/camera/camera_distance_controller.h"
#include "game/camera/game_camera.h"

namespace Game::Camera {

void RegisterCameraComponents(engine::ComponentRegistry& registry) {
  registry.Register<CameraDistanceController>("CameraDistanceController");
  registry.Register<GameCamera>("GameCamera");
}

}  // namespace Game::Camera
