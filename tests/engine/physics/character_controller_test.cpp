/*
 * Drives character controllers through small physics scenes and checks where they end up. A test
 * adds static boxes, creates a character, moves it by velocity with SimpleMove or Walk, or by
 * displacement with Move, and then reads position, grounding and collision flags. Walls are
 * checked from both sides: the capsule must not enter them, yet has to come close. The later tests
 * cover placing, disabling, characters meeting each other, bad input and a world that is destroyed
 * first.
 */
#include <algorithm>
#include <cmath>
#include <memory>

#include <glm/gtc/quaternion.hpp>
#include <gtest/gtest.h>

#include "engine/physics/character_controller.h"
#include "engine/physics/physics_world.h"
#include "support/log_capture.h"
#include "engine/physics/physics_test_scene.h"
#include "support/log_expectations.h"

namespace {

using engine::CollisionFlags;
using engine::HasFlag;
using physics_test::Scene;

constexpr float Step = engine::PhysicsWorld::FixedTimeStep;
// The largest gap accepted between a character at rest and the surface that stopped it; most
// checks add a millimetre for rounding.
constexpr float Skin = 0.02f;

TEST(CharacterControllerTest, FallsUnderGravityAndLandsOnTheFloor) {
  Scene scene;
  auto character = scene.world.CreateCharacterController(Scene::Settings(), {0.f, 3.f, 0.f});
  // SimpleMove returns whether the character is grounded. Three metres up, the first step must say
  // no and already have gained some downward speed.
  EXPECT_FALSE(character->SimpleMove({0.f, 0.f, 0.f}, Step));
  EXPECT_LT(character->Position().y, 3.f);
  EXPECT_LT(character->FallSpeed(), 0.f);

  // Counts steps until landing; the limit of 200 ends the loop if the floor is missed. The
  // expected time is √(2 · 3 / 9.81).
  int steps = 0;
  while (!character->SimpleMove({0.f, 0.f, 0.f}, Step) && steps < 200) ++steps;
  // Free fall from 3 m takes about 0.78 s.
  EXPECT_NEAR(steps * Step, 0.78f, 0.1f);
  EXPECT_TRUE(character->IsGrounded());
  EXPECT_GE(character->Position().y, 0.f);
  EXPECT_LE(character->Position().y, Skin + 1e-3f);
  // Landing clears the fall speed, so it does not build up while the character stands.
  EXPECT_FLOAT_EQ(character->FallSpeed(), 0.f);

  // Standing still stays grounded on every frame, at the same height.
  const float height = character->Position().y;
  for (int i = 0; i < 100; ++i) {
    // Checked on each frame, since grounding that flickers would be missed by a single check at
    // the end.
    ASSERT_TRUE(character->SimpleMove({0.f, 0.f, 0.f}, Step)) << "frame " << i;
  }
  EXPECT_NEAR(character->Position().y, height, 1e-4f);
}

TEST(CharacterControllerTest, WalksOnTheFloorAndIgnoresTheVerticalVelocity) {
  Scene scene;
  auto character = scene.Character({0.f, 0.f, 0.f});
  // The upward 40 m/s would carry the character far off the floor if it were used; only x and z
  // should show in the result.
  scene.Walk(*character, {3.f, 40.f, -4.f}, 1.f);
  EXPECT_NEAR(character->Position().x, 3.f, 1e-3f);
  EXPECT_NEAR(character->Position().z, -4.f, 1e-3f);
  EXPECT_LE(character->Position().y, Skin + 1e-3f);
  EXPECT_TRUE(character->IsGrounded());
}

TEST(CharacterControllerTest, WalksOffALedgeAndFalls) {
  Scene scene;
  scene.world.AddStaticBox({0.f, 1.f, 0.f}, {2.f, 1.f, 2.f});  // a 2 m high platform
  auto character = scene.Character({0.f, 2.1f, 0.f});
  // The character was placed 0.1 m above the platform and must have settled on it before the walk
  // begins.
  ASSERT_TRUE(character->IsGrounded());
  ASSERT_NEAR(character->Position().y, 2.f, 0.05f);

  scene.Walk(*character, {5.f, 0.f, 0.f}, 0.8f);  // 4 m: past the platform's edge at 2 m
  EXPECT_FALSE(character->IsGrounded());
  // At 5 m/s the capsule's centre is half a metre past the edge after 0.5 s. The remaining 0.3 s
  // of falling covers about 0.44 m.
  EXPECT_LT(character->Position().y, 2.f - 0.3f);
  scene.Walk(*character, {0.f, 0.f, 0.f}, 1.f);
  EXPECT_TRUE(character->IsGrounded());
  EXPECT_NEAR(character->Position().y, 0.f, 0.05f);
}

TEST(CharacterControllerTest, WallStopsAHeadOnWalkWithinTheSkin) {
  Scene scene;
  scene.world.AddStaticBox({5.f, 1.5f, 0.f}, {0.5f, 1.5f, 10.f});  // near face at x = 4.5
  auto character = scene.Character({0.f, 0.f, 0.f});
  scene.Walk(*character, {5.f, 0.f, 0.f}, 2.f);
  // Distance from the capsule's side to the wall; a negative value would mean that it has gone in.
  const float gap = 4.5f - (character->Position().x + Scene::Radius);
  EXPECT_GE(gap, 0.f);
  EXPECT_LE(gap, Skin + 1e-3f);
  EXPECT_TRUE(HasFlag(character->LastCollisionFlags(), CollisionFlags::Sides));
  // Pressing against a wall must not cost the character its footing.
  EXPECT_TRUE(character->IsGrounded());
}

// Moving diagonally into a wall keeps the motion along it and never goes through, however fast: up to
// 40 m a step, where a frame could hardly take a character.
class WallSlideTest : public ::testing::TestWithParam<float> {};

TEST_P(WallSlideTest, SlidesAlongAThinWallWithoutPassingIt) {
  const float speed = GetParam();
  Scene scene;
  scene.world.AddStaticBox({5.f, 1.5f, 0.f}, {0.05f, 1.5f, 200.f});  // a 10 cm wall, near face x = 4.95
  auto character = scene.Character({0.f, 0.f, 0.f});
  // At 2000 m/s a step asks for 40 m along x and as much along z, hundreds of times the wall's
  // thickness.
  const float along = speed * Step;  // what each step asks along the wall
  // Limits the whole run to about 160 m, so the character stays beside the wall, which reaches to
  // z = 200. At 40 m a step that leaves 4 steps; at 5 m/s the limit is 20.
  const int steps = std::min(20, static_cast<int>(160.f / along));
  float previousZ = character->Position().z;
  for (int i = 0; i < steps; ++i) {
    character->SimpleMove({speed, 0.f, speed}, Step);
    scene.world.Step();
    ASSERT_LE(character->Position().x + Scene::Radius, 4.95f) << "went into the wall at step " << i;
    // Only steps that end within the skin of the wall are judged for sliding, as earlier ones may
    // still be crossing open floor.
    if (character->Position().x + Scene::Radius > 4.95f - Skin - 1e-3f) {
      // Against the wall, the step keeps most of its motion along it.
      EXPECT_GT(character->Position().z - previousZ, 0.5f * along) << "step " << i;
    }
    previousZ = character->Position().z;
  }
  // Catches a character that stops short of the wall and so skips the check inside the loop.
  EXPECT_GT(character->Position().z, 0.5f * along * steps);
}

INSTANTIATE_TEST_SUITE_P(Speeds, WallSlideTest, ::testing::Values(5.f, 50.f, 500.f, 2000.f));

TEST(CharacterControllerTest, StopsInACornerWithoutSlippingThroughEitherWall) {
  Scene scene;
  scene.world.AddStaticBox({5.f, 1.5f, 0.f}, {0.5f, 1.5f, 10.f});   // faces x = 4.5
  scene.world.AddStaticBox({0.f, 1.5f, 5.f}, {10.f, 1.5f, 0.5f});   // faces z = 4.5
  auto character = scene.Character({0.f, 0.f, 0.f});
  // Asks for 21 m along x and 15 m along z where only 4 m are free, so both walls are reached well
  // before the end.
  scene.Walk(*character, {7.f, 0.f, 5.f}, 3.f);
  const glm::vec3 stuck = character->Position();
  EXPECT_LE(stuck.x + Scene::Radius, 4.5f);
  EXPECT_LE(stuck.z + Scene::Radius, 4.5f);
  EXPECT_GT(stuck.x + Scene::Radius, 4.5f - 0.05f);
  EXPECT_GT(stuck.z + Scene::Radius, 4.5f - 0.05f);
  // Pushing on for another second must not move the character: no creeping along or through either
  // wall.
  scene.Walk(*character, {7.f, 0.f, 5.f}, 1.f);
  EXPECT_NEAR(glm::distance(character->Position(), stuck), 0.f, 1e-3f);
}

TEST(CharacterControllerTest, SlidesAlongARotatedWall) {
  Scene scene;
  // A wall at 45° across the way: walking +x turns into walking along it, towards +z.
  const glm::quat turn = glm::angleAxis(glm::radians(45.f), glm::vec3(0.f, 1.f, 0.f));
  scene.world.AddStaticBox({4.f, 1.5f, 0.f}, {0.25f, 1.5f, 20.f}, turn);
  auto character = scene.Character({0.f, 0.f, 0.f});
  // The walk asks for 10 m along +x, much more than the distance to the wall, so most of it is
  // spent sliding.
  scene.Walk(*character, {5.f, 0.f, 0.f}, 2.f);
  EXPECT_GT(character->Position().z, 1.f);
  // Still on its own side of the wall: the wall's plane runs through (4, 0) along (1, 0, 1)/√2 rotated.
  const glm::vec3 normal = turn * glm::vec3(-1.f, 0.f, 0.f);
  // Projecting onto the normal gives the distance from the wall's middle plane. It must be at
  // least half the thickness plus the capsule's radius; on the far side it would be negative.
  EXPECT_GT(glm::dot(character->Position() - glm::vec3(4.f, 0.f, 0.f), normal), 0.25f + Scene::Radius - 1e-3f);
}

TEST(CharacterControllerTest, StepsOntoLowLedgesButNotOntoWalls) {
  Scene scene;
  scene.world.AddStaticBox({3.f, 0.1f, 0.f}, {1.f, 0.1f, 5.f});     // a 20 cm curb from x = 2 to 4
  scene.world.AddStaticBox({3.f, 0.5f, 10.f}, {1.f, 0.5f, 5.f});    // a 1 m block from x = 2 to 4, z 5 to 15
  // The two walkers have lanes 10 m apart, so the curb and the block are tested in one scene
  // without the characters meeting.
  auto curbWalker = scene.Character({0.f, 0.f, 0.f});
  auto blockWalker = scene.Character({0.f, 0.f, 10.f});
  scene.Walk(*curbWalker, {3.f, 0.f, 0.f}, 1.f);
  scene.Walk(*blockWalker, {3.f, 0.f, 0.f}, 1.f);
  // The full 3 m in one second: climbing the curb must not slow the walk noticeably.
  EXPECT_NEAR(curbWalker->Position().x, 3.f, 1e-2f);
  EXPECT_NEAR(curbWalker->Position().y, 0.2f, 0.05f);
  EXPECT_TRUE(curbWalker->IsGrounded());
  EXPECT_LE(blockWalker->Position().x + Scene::Radius, 2.f);
  EXPECT_NEAR(blockWalker->Position().y, 0.f, 0.05f);
}

TEST(CharacterControllerTest, WalksUpAGentleRampButNotASteepOne) {
  Scene scene;
  // Ramps rising along +x from the floor; each is a thin box tilted about z.
  const auto ramp = [&](float degrees, float z) {
    const float angle = glm::radians(degrees);
    const float halfLength = 4.f;
    const glm::quat tilt = glm::angleAxis(angle, glm::vec3(0.f, 0.f, 1.f));
    // Half the length along the slope from (2, 0) puts the ramp's foot at about x = 2, and the 0.1
    // lowers it by half its thickness so that no ledge stands at the bottom. For 20° the centre is
    // about (5.76, 1.27).
    const glm::vec3 center(2.f + halfLength * std::cos(angle), halfLength * std::sin(angle) - 0.1f, z);
    scene.world.AddStaticBox(center, {halfLength, 0.1f, 2.f}, tilt);
  };
  ramp(20.f, 0.f);
  ramp(60.f, 10.f);
  auto gentle = scene.Character({0.f, 0.f, 0.f});
  auto steep = scene.Character({0.f, 0.f, 10.f});
  scene.Walk(*gentle, {3.f, 0.f, 0.f}, 1.5f);
  scene.Walk(*steep, {3.f, 0.f, 0.f}, 1.5f);
  // The walk covers up to 4.5 m, about 2.5 m of it beyond the foot; at 20° that is a rise of
  // roughly 0.9 m.
  EXPECT_GT(gentle->Position().y, 0.5f);
  EXPECT_TRUE(gentle->IsGrounded());
  EXPECT_LT(steep->Position().y, 0.5f);
}

TEST(CharacterControllerTest, MoveHitsCeilingAndReportsAbove) {
  Scene scene;
  scene.world.AddStaticBox({0.f, 3.5f, 0.f}, {5.f, 0.5f, 5.f});  // underside at y = 3
  auto character = scene.Character({0.f, 0.f, 0.f});
  // Move takes a displacement, not a velocity. Five metres up is more than the room below the
  // ceiling, so the move has to be cut short.
  const CollisionFlags flags = character->Move({0.f, 5.f, 0.f});
  EXPECT_TRUE(HasFlag(flags, CollisionFlags::Above));
  EXPECT_LE(character->Position().y + Scene::Height, 3.f);
  EXPECT_GT(character->Position().y + Scene::Height, 3.f - 0.05f);
  EXPECT_FALSE(character->IsGrounded());
}

TEST(CharacterControllerTest, PushesItselfOutOfABoxItWasPlacedIn) {
  Scene scene;
  scene.world.AddStaticBox({1.f, 1.f, 0.f}, {0.5f, 1.f, 3.f});  // faces x = 0.5 and 1.5
  auto character = scene.Character({-3.f, 0.f, 0.f});
  character->SetPosition({0.3f, 0.f, 0.f});  // capsule reaches to x = 0.8: 0.3 m into the box
  // The request is purely downwards, so any change in x comes from resolving the overlap. The near
  // face is the short way out: 0.3 m, against 1.7 m through the far side.
  character->Move({0.f, -1.f, 0.f});
  EXPECT_LE(character->Position().x + Scene::Radius, 0.5f + 1e-3f);
  EXPECT_TRUE(character->IsGrounded());
}

TEST(CharacterControllerTest, TeleportsAndSettlesOnTheGround) {
  Scene scene;
  auto character = scene.Character({0.f, 0.f, 0.f});
  // Disable, place at the current height, enable, and move down to settle.
  character->SetEnabled(false);
  // Keeps the present height, so the capsule is placed clear of the floor by the same small gap as
  // before.
  character->SetPosition({20.f, character->Position().y, -7.f});
  character->SetEnabled(true);
  // A metre down is far more than the gap; the floor stops it and sets the Below flag, while x and
  // z stay as placed.
  const CollisionFlags flags = character->Move({0.f, -1.f, 0.f});
  EXPECT_TRUE(HasFlag(flags, CollisionFlags::Below));
  EXPECT_NEAR(character->Position().x, 20.f, 1e-4f);
  EXPECT_NEAR(character->Position().z, -7.f, 1e-4f);
  EXPECT_NEAR(character->Position().y, 0.f, Skin + 1e-3f);
}

TEST(CharacterControllerTest, DisabledControllerNeitherMovesNorCollides) {
  Scene scene;
  auto character = scene.Character({0.f, 0.f, 0.f});
  auto other = scene.Character({3.f, 0.f, 0.f});
  other->SetEnabled(false);
  EXPECT_FALSE(other->Enabled());
  EXPECT_FALSE(other->IsGrounded());
  // The world must know as well, since other characters collide through its collider and not
  // through the controller.
  EXPECT_FALSE(scene.world.IsColliderEnabled(other->Id()));

  const glm::vec3 before = other->Position();
  EXPECT_EQ(other->Move({1.f, 0.f, 0.f}), CollisionFlags::None);
  EXPECT_FALSE(other->SimpleMove({1.f, 0.f, 0.f}, Step));
  // Compared exactly, because a disabled controller should not touch its position at all.
  EXPECT_EQ(other->Position(), before);
  other->SetPosition({3.f, 5.f, 0.f});  // placing still works, without collisions or gravity
  EXPECT_EQ(other->Position(), glm::vec3(3.f, 5.f, 0.f));
  other->SetPosition(before);

  // The enabled character walks straight through where the disabled one stands.
  scene.Walk(*character, {5.f, 0.f, 0.f}, 1.2f);
  EXPECT_NEAR(character->Position().x, 6.f, 1e-3f);

  // Enabled again, it blocks.
  other->SetEnabled(true);
  character->SetPosition({0.f, 0.f, 0.f});
  scene.Walk(*character, {5.f, 0.f, 0.f}, 1.2f);
  // Two capsules side by side cannot have their axes closer than two radii, so the walker stops
  // short of x = 2.
  EXPECT_LE(character->Position().x, 3.f - 2 * Scene::Radius);
}

TEST(CharacterControllerTest, CharactersPassEachOtherWhenEitherOptsOut) {
  Scene scene;
  engine::CharacterControllerSettings ghostly = Scene::Settings();
  // Set on one of the two only; the other keeps the default test settings, which shows that a
  // single opt-out is enough.
  ghostly.collideWithCharacters = false;
  auto character = scene.Character({0.f, 0.f, 0.f});
  auto helper = scene.Character({3.f, 0.f, 0.f}, ghostly);
  scene.Walk(*character, {5.f, 0.f, 0.f}, 1.2f);
  // Five metres a second for 1.2 s is 6 m, straight through the helper at x = 3.
  EXPECT_NEAR(character->Position().x, 6.f, 1e-3f);
}

TEST(CharacterControllerTest, IgnoresVectorsThatAreNotFinite) {
  support::ExpectLog(engine::LogLevel::Error, "CharacterController: ignored a ");
  support::LogCapture logs;
  Scene scene;
  auto character = scene.Character({0.f, 0.f, 0.f});
  const glm::vec3 before = character->Position();
  EXPECT_EQ(character->Move({NAN, 0.f, 0.f}), CollisionFlags::None);
  // Placing is checked for finite values just as moving is, and each refusal logs one error, hence
  // the count of 2.
  character->SetPosition({INFINITY, 0.f, 0.f});
  EXPECT_EQ(character->Position(), before);
  EXPECT_EQ(logs.Count(engine::LogLevel::Error), 2);
}

TEST(CharacterControllerTest, OutlivingItsWorldIsHarmless) {
  // Declared outside the inner block, so the scene and its world are destroyed while the
  // controller still exists.
  std::unique_ptr<engine::CharacterController> character;
  {
    Scene scene;
    character = scene.Character({0.f, 0.f, 0.f});
  }
  EXPECT_EQ(character->Move({1.f, 0.f, 0.f}), CollisionFlags::None);
  // Runs the destructor inside the test, after the world has gone, where it must not reach back
  // into it.
  character.reset();
}

}  // namespace
