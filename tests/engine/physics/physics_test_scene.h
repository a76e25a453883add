#pragma once

#include <memory>

#include "engine/physics/character_controller.h"
#include "engine/physics/physics_world.h"

namespace physics_test {

// A world with a large floor whose top is y = 0, and helpers to make the usual character: a 2 m tall
// capsule of radius 0.5 whose Position() is its feet.
struct Scene {
  static constexpr float Radius = 0.5f;
  static constexpr float Height = 2.f;

  Scene() { floor = world.AddStaticBox({0.f, -0.5f, 0.f}, {50.f, 0.5f, 50.f}); }

  static engine::CharacterControllerSettings Settings() {
    engine::CharacterControllerSettings settings;
    settings.radius = Radius;
    settings.height = Height;
    settings.center = {0.f, Height / 2, 0.f};
    return settings;
  }

  std::unique_ptr<engine::CharacterController> Character(glm::vec3 feet,
                                                         engine::CharacterControllerSettings settings = Settings()) {
    auto controller = world.CreateCharacterController(settings, feet);
    controller->Move({0.f, -0.1f, 0.f});  // settle onto the floor
    return controller;
  }

  // Walks for `seconds` at `velocity`, one fixed step at a time, the way the frame loop would.
  void Walk(engine::CharacterController& character, glm::vec3 velocity, float seconds) {
    const int steps = static_cast<int>(seconds / engine::PhysicsWorld::FixedTimeStep + 0.5f);
    for (int i = 0; i < steps; ++i) {
      character.SimpleMove(velocity, engine::PhysicsWorld::FixedTimeStep);
      world.Step();
    }
  }

  engine::PhysicsWorld world;
  engine::ColliderId floor;
};

}  // namespace physics_test
