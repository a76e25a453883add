#pragma once

#include <glm/vec3.hpp>

namespace Game::Character {

// The per-frame arithmetic of a walking person, apart from any scene object so it can be checked alone.

// The walking-speed ramp after one frame: up by deltaSpeedFactor per second while the person is steered,
// down otherwise, kept within 0..1.
float NextSpeedFactor(float speedFactor, bool steering, float deltaTime, float deltaSpeedFactor);

// Degrees to turn about the vertical axis this frame to face `target` from `forward`: at most
// turnSpeed × multiplier degrees per second, proportionally slower once less than 90° remain, and never
// past the target. Positive turns from +Z toward +X. A zero target (or forward) gives 0.
float TargetStepAngleY(glm::vec3 forward, glm::vec3 target, float deltaTime, float turnSpeed, float multiplier);

}  // namespace Game::Character
