#pragma once

#include <functional>

#include "engine/core/component.h"
#include "engine/core/field_table.h"
#include "engine/core/not_copied.h"
#include "engine/reactive/disposable.h"

namespace engine {
class CameraBrain;
class GameObject;
class ObjectRemap;
class Scheduler;
}  // namespace engine

namespace Game::Camera {

// Switches the town's view between the follow camera and the tutorial camera, and says when the rig's
// blend between them is over.
class GameCamera final : public engine::ComponentOf<GameCamera> {
 public:
  engine::CameraBrain* cameraBrain = nullptr;
  engine::GameObject* followCamera = nullptr;
  engine::GameObject* tutorialCamera = nullptr;

  // Injection by the town scope: the frames the blend is waited on.
  void Construct(engine::Scheduler& scheduler);

  // The callback runs once, the brain's default blend time later (unless this component goes first).
  void SetActiveTutorialCamera(bool active, std::function<void()> callback);

  void OnDestroy() override;
  // The scene fields: read from scene files, remapped by Instantiate.
  static constexpr auto Fields() {
    return std::tuple{engine::Field("cameraBrain", &GameCamera::cameraBrain),
                      engine::Field("followCamera", &GameCamera::followCamera),
                      engine::Field("tutorialCamera", &GameCamera::tutorialCamera)};
  }
  void RemapReferences(const engine::ObjectRemap& remap) override;

 private:
  float BlendTime() const;

  engine::Scheduler* _scheduler = nullptr;
  engine::NotCopied<engine::CompositeDisposable> _timers;
};

}  // namespace Game::Camera
