/*
 * Gives the tween tests a manager bound to the runtime of the base fixture, along with helpers to
 * step time, create objects and compare vectors within a tolerance.
 */
#pragma once

#include <memory>

#include <glm/glm.hpp>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "engine/tween/tweens.h"
#include "support/runtime_fixture.h"

namespace tween_test {

// A runtime with a tween manager; frames are stepped by hand.
class TweenFixture : public support::RuntimeFixture {
 protected:
  TweenFixture() : _tweens(std::make_unique<engine::TweenManager>(GetRuntime())) {}

  // Shares its name with engine::Tweens. In a test, "Tweens()" finds this method, while "Tweens::"
  // finds the class, because a name before "::" is never looked up as a function.
  engine::TweenManager& Tweens() { return *_tweens; }
  void Step(float seconds) { GetRuntime().Step(seconds); }
  engine::Transform& NewObject(const char* name = "Object", engine::Transform* parent = nullptr) {
    return engine::GameObject::Create(name, parent).GetTransform();
  }

 private:
  // Destroyed before the base fixture's members.
  std::unique_ptr<engine::TweenManager> _tweens;
};

inline void ExpectNear(glm::vec3 actual, glm::vec3 expected, float tolerance = 1e-4f) {
  EXPECT_NEAR(actual.x, expected.x, tolerance);
  EXPECT_NEAR(actual.y, expected.y, tolerance);
  EXPECT_NEAR(actual.z, expected.z, tolerance);
}

}  // namespace tween_test
