#pragma once

#include <cmath>
#include <optional>

#include <glm/glm.hpp>
#include <gtest/gtest.h>

#include "engine/animation/animator.h"
#include "engine/core/game_object.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/character_controller_component.h"
#include "engine/physics/physics_system.h"
#include "engine/services/haptics.h"
#include "game/character/character_presenter.h"
#include "game/character/character_view.h"
#include "game/character/fake_character_data_proxy.h"
#include "game/support/fake_main_screen_presenter.h"
#include "game/support/fake_sounds_player.h"
#include "services/haptics/vibration_manager.h"
#include "support/runtime_fixture.h"

namespace game_test {

// A flat ground (top at y = 0) in a physics world, and the player character standing on it at the
// origin facing +Z, with its animator, character controller and presenter. Frames are 1/60 s.
class WalkingFixture : public support::RuntimeFixture {
 protected:
  WalkingFixture() {
    AddBox("Ground", {0, -0.5f, 0}, {200, 1, 200});
    engine::GameObject& object = engine::GameObject::Create("Character");
    object.SetActive(false);  // the capsule is made with its settings when the object comes alive
    engine::CharacterControllerSettings settings;
    settings.radius = 0.5f;
    settings.height = 2.f;
    settings.center = {0, 1, 0};  // the object's position is the feet
    object.AddComponent<engine::CharacterControllerComponent>().SetSettings(settings);
    animator = &object.AddComponent<engine::Animator>();
    view = &object.AddComponent<Game::Character::CharacterView>();
    view->animator = animator;
    object.GetTransform().SetPosition({0, 0.5f, 0});
    object.SetActive(true);
    presenter.emplace(*view, character, sounds, vibration, &mainScreen);
    presenter->Initialize();
    // Let it settle on the ground.
    view->SetPosition({0, 0, 0});
    StepFrames(1);
  }

  engine::GameObject& AddBox(const char* name, glm::vec3 center, glm::vec3 size) {
    engine::GameObject& box = engine::GameObject::Create(name);
    box.SetActive(false);  // the box is made at its size when it comes alive
    box.GetTransform().SetPosition(center);
    box.AddComponent<engine::BoxCollider>().SetSize(size);
    box.SetActive(true);
    return box;
  }

  // One frame in which the character walks toward `direction`.
  void Walk(glm::vec2 direction) {
    GetRuntime().Step(FrameSeconds);
    presenter->Move(direction, GetRuntime().GetTime().DeltaTime());
  }
  void WalkFor(float seconds, glm::vec2 direction) {
    const int frames = static_cast<int>(std::lround(seconds / FrameSeconds));
    for (int i = 0; i < frames; ++i) Walk(direction);
  }
  float MovingSpeed() const { return animator->GetFloat(Game::Character::MovablePerson::MovingSpeed()); }
  glm::vec3 Position() const { return view->Position(); }
  // Heading in degrees from +Z toward +X.
  float Heading() const {
    const glm::vec3 forward = view->GetTransform().Forward();
    return glm::degrees(std::atan2(forward.x, forward.z));
  }

  engine::PhysicsSystem physics{GetRuntime()};
  FakeCharacterDataProxy character;
  FakeSoundsPlayer sounds;
  engine::Haptics haptics;
  Game::VibrationManager vibration{haptics, nullptr};
  FakeMainScreenPresenter mainScreen;
  engine::Animator* animator = nullptr;
  Game::Character::CharacterView* view = nullptr;
  std::optional<Game::Character::CharacterPresenter> presenter;
};

}  // namespace game_test
