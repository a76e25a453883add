/*
 * Reads box colliders and character controllers from scene data, checking sizes before they reach
 * the components, and registers each reader under its scene name.
 */
#include "engine/physics/register_physics_components.h"

#include "engine/core/component_registry.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/character_controller_component.h"

namespace engine {

namespace {

void ReadBoxCollider(const SceneReader& reader, BoxCollider& box) {
  box.SetCenter(reader.GetVec3("center", box.Center()));
  const glm::vec3 size = reader.GetVec3("size", box.Size());
  // Written as a negated test so that NaN is refused as well. Zero passes.
  if (!(size.x >= 0.f && size.y >= 0.f && size.z >= 0.f)) reader.Fail("size", "must not be negative");
  box.SetSize(size);
  box.SetIsTrigger(reader.GetBool("isTrigger", box.IsTrigger()));
}

void ReadCharacterController(const SceneReader& reader, CharacterControllerComponent& component) {
  // Starts from the component's current settings, which serve as fallbacks for the reads below,
  // and applies the result in one call at the end.
  CharacterControllerSettings settings = component.Settings();
  settings.radius = reader.GetFloat("radius", settings.radius);
  if (!(settings.radius > 0.f)) reader.Fail("radius", "must be greater than 0");
  settings.height = reader.GetFloat("height", settings.height);
  // With radius 0.5 the height must be at least 1. PhysicsWorld would quietly raise a smaller one;
  // a scene file gets an error instead.
  if (!(settings.height >= 2.f * settings.radius)) reader.Fail("height", "must be at least twice the radius");
  settings.center = reader.GetVec3("center", settings.center);
  settings.skinWidth = reader.GetFloat("skinWidth", settings.skinWidth);
  settings.stepOffset = reader.GetFloat("stepOffset", settings.stepOffset);
  settings.slopeLimitDegrees = reader.GetFloat("slopeLimit", settings.slopeLimitDegrees);
  settings.collideWithCharacters = reader.GetBool("collideWithCharacters", settings.collideWithCharacters);
  component.SetSettings(settings);
}

}  // namespace

void RegisterPhysicsComponents(ComponentRegistry& registry) {
  registry.Register<BoxCollider>("BoxCollider", ReadBoxCollider);
  registry.Register<CharacterControllerComponent>("CharacterController", ReadCharacterController);
}

}  // namespace engine
