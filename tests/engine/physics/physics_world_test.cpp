/*
 * Exercises a physics world directly: how long a collider's id stays good, how boxes block a
 * walking character, and how bad shapes are turned away. The blocking tests drive a character
 * through Scene, whose Walk alternates one SimpleMove with one world step, and then judge the wall
 * by how far x got. Each walk starts where the last one ended, so the order of the walks and of
 * the wall's changes matters.
 */
#include <cmath>

#include <gtest/gtest.h>

#include "engine/physics/character_controller.h"
#include "engine/physics/physics_world.h"
#include "support/log_capture.h"
#include "engine/physics/physics_test_scene.h"
#include "support/log_expectations.h"

namespace {

using engine::ColliderId;
using engine::ColliderKind;
using engine::LogLevel;
using physics_test::Scene;

TEST(PhysicsWorldTest, FixedStepMakesFiftyStepsASecond) {
  EXPECT_FLOAT_EQ(engine::PhysicsWorld::FixedTimeStep, 0.02f);
  EXPECT_EQ(engine::PhysicsWorld::StepsPerSecond, 50);
}

TEST(PhysicsWorldTest, IdsNameTheirColliderUntilItIsRemoved) {
  engine::PhysicsWorld world;
  const ColliderId box = world.AddStaticBox({0.f, 0.f, 0.f}, {1.f, 1.f, 1.f});
  const ColliderId trigger = world.AddTrigger({5.f, 0.f, 0.f}, {1.f, 1.f, 1.f});
  auto character = world.CreateCharacterController(Scene::Settings(), {10.f, 0.f, 0.f});
  ASSERT_TRUE(box.IsValid() && trigger.IsValid() && character->Id().IsValid());
  EXPECT_EQ(world.KindOf(box), ColliderKind::Static);
  EXPECT_EQ(world.KindOf(trigger), ColliderKind::Trigger);
  EXPECT_EQ(world.KindOf(character->Id()), ColliderKind::Character);
  EXPECT_EQ(world.ColliderCount(), 3u);

  int tag = 0;
  EXPECT_TRUE(world.SetUserData(box, &tag));
  EXPECT_EQ(world.UserData(box), &tag);

  EXPECT_FALSE(world.RemoveCollider(character->Id()));  // its controller owns it
  EXPECT_TRUE(world.RemoveCollider(box));
  EXPECT_FALSE(world.RemoveCollider(box));
  EXPECT_FALSE(world.Contains(box));
  EXPECT_EQ(world.KindOf(box), std::nullopt);
  EXPECT_EQ(world.UserData(box), nullptr);
  EXPECT_FALSE(world.SetColliderTransform(box, {1.f, 1.f, 1.f}));
  EXPECT_FALSE(world.SetColliderEnabled(box, false));

  // The new box takes over the freed slot, so its index matches the old one while the id as a
  // whole differs. That difference keeps a stale copy of the old id from reaching the new
  // collider. User data must start out null again, or the new box would inherit the tag.
  const ColliderId reused = world.AddStaticBox({0.f, 0.f, 0.f}, {1.f, 1.f, 1.f});
  EXPECT_EQ(reused.index, box.index);
  EXPECT_NE(reused, box);
  EXPECT_EQ(world.UserData(reused), nullptr);
  EXPECT_EQ(world.ColliderCount(), 3u);
}

TEST(PhysicsWorldTest, RemovedAndDisabledBoxesNoLongerBlock) {
  Scene scene;
  // The wall spans x = 2.5 to 3.5. Five metres of free walking would end at x = 5, but with a
  // radius of 0.5 the centre has to stop just short of 2.
  const ColliderId wall = scene.world.AddStaticBox({3.f, 1.5f, 0.f}, {0.5f, 1.5f, 5.f});
  auto character = scene.Character({0.f, 0.f, 0.f});
  scene.Walk(*character, {5.f, 0.f, 0.f}, 1.f);
  EXPECT_LT(character->Position().x, 2.f);

  scene.world.SetColliderEnabled(wall, false);
  EXPECT_FALSE(scene.world.IsColliderEnabled(wall));
  scene.Walk(*character, {5.f, 0.f, 0.f}, 1.f);
  EXPECT_GT(character->Position().x, 5.f);

  // The character is near x = 7 by now, clear of the wall. Walking back five metres would reach 2,
  // yet the far face at 3.5 plus the radius holds it just above 4.
  scene.world.SetColliderEnabled(wall, true);
  scene.Walk(*character, {-5.f, 0.f, 0.f}, 1.f);
  EXPECT_GT(character->Position().x, 4.f);  // blocked from the other side now
  EXPECT_TRUE(scene.world.RemoveCollider(wall));
  scene.Walk(*character, {-5.f, 0.f, 0.f}, 1.f);
  EXPECT_LT(character->Position().x, 1.f);
}

TEST(PhysicsWorldTest, MovedBoxBlocksAtItsNewPlace) {
  Scene scene;
  const ColliderId wall = scene.world.AddStaticBox({30.f, 1.5f, 0.f}, {0.5f, 1.5f, 5.f});
  auto character = scene.Character({0.f, 0.f, 0.f});
  ASSERT_TRUE(scene.world.SetColliderTransform(wall, {3.f, 1.5f, 0.f}));
  scene.Walk(*character, {5.f, 0.f, 0.f}, 1.f);
  EXPECT_LE(character->Position().x + Scene::Radius, 2.5f);
}

TEST(PhysicsWorldTest, RefusesBadShapesWithALogLine) {
  support::ExpectLog(engine::LogLevel::Error, "PhysicsWorld: refused a ");
  support::LogCapture logs;
  engine::PhysicsWorld world;
  EXPECT_FALSE(world.AddStaticBox({0.f, 0.f, 0.f}, {0.f, 1.f, 1.f}).IsValid());
  EXPECT_FALSE(world.AddTrigger({NAN, 0.f, 0.f}, {1.f, 1.f, 1.f}).IsValid());
  EXPECT_FALSE(world.AddStaticBox({0.f, 0.f, 0.f}, {1.f, -1.f, 1.f}).IsValid());
  engine::CharacterControllerSettings settings;
  settings.radius = 0.f;
  EXPECT_EQ(world.CreateCharacterController(settings, {0.f, 0.f, 0.f}), nullptr);
  EXPECT_EQ(world.ColliderCount(), 0u);
  // One error for each refusal: the zero half extent, the NaN centre, the negative half extent and
  // the zero radius.
  EXPECT_EQ(logs.Count(LogLevel::Error), 4);
  EXPECT_TRUE(logs.HasContaining(LogLevel::Error, "PhysicsWorld: refused a box"));
}

TEST(PhysicsWorldTest, ShortCapsuleBecomesASphere) {
  Scene scene;
  engine::CharacterControllerSettings settings = Scene::Settings();
  settings.height = 0.2f;  // less than its own diameter
  settings.center = {0.f, 0.5f, 0.f};
  auto ball = scene.world.CreateCharacterController(settings, {0.f, 2.f, 0.f});
  ASSERT_NE(ball, nullptr);
  // The height is raised to twice the radius, 2 * 0.5 = 1. With the centre 0.5 above the position,
  // the ball's lowest point is the position itself, so it comes to rest at y = 0.
  EXPECT_FLOAT_EQ(ball->Settings().height, 1.f);
  ball->Move({0.f, -5.f, 0.f});
  EXPECT_TRUE(ball->IsGrounded());
  EXPECT_NEAR(ball->Position().y, 0.f, 0.03f);
}

}  // namespace
