#pragma once

namespace engine {
class ComponentRegistry;
}

namespace Game::Camera {

// Makes "GameCamera" (fields cameraBrain, followCamera, tutorialCamera: object references) and
// "CameraDistanceController" (no fields; beside the follow camera's VirtualCamera) placeable in scene files.
void RegisterCameraComponents(engine::ComponentRegistry& registry);

}  // namespace Game::Camera
