/*
 * Checks the trigger events of a bare physics world, without game objects. A test places a trigger
 * and a character in a Scene, changes something, and calls Step, which compares the overlaps with
 * those of the step before and raises an entry or an exit for each difference. TriggerLog collects
 * both streams of one trigger in a single list, so the tests can check order as well as number.
 * The last test lets a runtime do the stepping instead.
 */
#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "engine/physics/character_controller.h"
#include "engine/physics/physics_world.h"
#include "engine/reactive/disposable.h"
#include "engine/physics/physics_test_scene.h"
#include "support/runtime_fixture.h"

namespace {

using engine::ColliderId;
using physics_test::Scene;

// Everything one trigger reports, in order.
struct TriggerLog {
  // Both handlers capture this, so a log has to stay where it was built: a copy or a moved log
  // would leave them writing to the old object.
  TriggerLog(engine::PhysicsWorld& world, ColliderId trigger) {
    entered = world.TriggerEntered(trigger).Subscribe([this](const ColliderId& id) { events.push_back({id, true}); });
    exited = world.TriggerExited(trigger).Subscribe([this](const ColliderId& id) { events.push_back({id, false}); });
  }
  struct Event {
    ColliderId other;
    bool entered;
    bool operator==(const Event&) const = default;
  };
  std::vector<Event> events;
  // Declared after events, so both are destroyed before the vector their handlers write to.
  engine::Disposable entered;
  engine::Disposable exited;
};

// An area on the ground from x = 4 to 6, 2 m high.
ColliderId AddArea(engine::PhysicsWorld& world) { return world.AddTrigger({5.f, 1.f, 0.f}, {1.f, 1.f, 1.f}); }

TEST(TriggerTest, CharacterWalkingThroughIsReportedEnteringOnceAndLeavingOnce) {
  Scene scene;
  const ColliderId area = AddArea(scene.world);
  TriggerLog log(scene.world, area);
  auto character = scene.Character({0.f, 0.f, 0.f});

  scene.Walk(*character, {2.f, 0.f, 0.f}, 2.f);  // capsule front reaches x = 4.5: inside
  ASSERT_EQ(log.events, (std::vector<TriggerLog::Event>{{character->Id(), true}}));
  EXPECT_TRUE(scene.world.IsInsideTrigger(area, character->Id()));

  scene.Walk(*character, {2.f, 0.f, 0.f}, 2.f);  // x = 8: well past the area, which it crossed unhindered
  EXPECT_NEAR(character->Position().x, 8.f, 1e-3f);
  EXPECT_EQ(log.events, (std::vector<TriggerLog::Event>{{character->Id(), true}, {character->Id(), false}}));
  EXPECT_FALSE(scene.world.IsInsideTrigger(area, character->Id()));

  // Standing still outside the area adds nothing, so the exit is not repeated on later steps.
  scene.Walk(*character, {0.f, 0.f, 0.f}, 1.f);
  EXPECT_EQ(log.events.size(), 2u);
}

TEST(TriggerTest, EntryCountsFromTheFirstOverlapOfTheCapsule) {
  Scene scene;
  const ColliderId area = AddArea(scene.world);  // near face x = 4
  TriggerLog log(scene.world, area);
  auto character = scene.Character({3.45f, 0.f, 0.f});  // capsule up to x = 3.95
  scene.world.Step();
  EXPECT_TRUE(log.events.empty());
  character->Move({0.1f, 0.f, 0.f});  // now up to 4.05
  scene.world.Step();
  EXPECT_EQ(log.events.size(), 1u);
}

TEST(TriggerTest, EachCharacterIsReportedWithItsOwnId) {
  Scene scene;
  const ColliderId area = AddArea(scene.world);
  TriggerLog log(scene.world, area);
  auto player = scene.Character({0.f, 0.f, 0.f});
  auto helper = scene.Character({0.f, 0.f, 0.5f});
  int playerTag = 0;
  scene.world.SetUserData(player->Id(), &playerTag);

  scene.Walk(*helper, {5.f, 0.f, 0.f}, 1.f);  // the helper goes in first and stays
  // Sidestepping to z = -0.5 leaves a metre to the helper at z = 0.5, which is two radii, so the
  // two can stand side by side. Both lanes lie within the area's z = -1 to 1.
  scene.Walk(*player, {0.f, 0.f, -1.f}, 0.5f);
  scene.Walk(*player, {5.f, 0.f, 0.f}, 1.f);
  ASSERT_EQ(log.events.size(), 2u);
  EXPECT_EQ(log.events[0], (TriggerLog::Event{helper->Id(), true}));
  EXPECT_EQ(log.events[1], (TriggerLog::Event{player->Id(), true}));
  EXPECT_NE(player->Id(), helper->Id());
  // What the scene layer does to tell them apart.
  EXPECT_EQ(scene.world.UserData(log.events[1].other), &playerTag);
  EXPECT_EQ(scene.world.UserData(log.events[0].other), nullptr);
}

TEST(TriggerTest, OnlyCharactersSetTriggersOff) {
  Scene scene;
  const ColliderId area = AddArea(scene.world);
  TriggerLog log(scene.world, area);
  // Both overlap the area, the box at x = 4.5 to 5.5 and the trigger at x = 4.5 to 6.5, so silence
  // here comes from their kind and not from their place.
  scene.world.AddStaticBox({5.f, 1.f, 0.f}, {0.5f, 0.5f, 0.5f});  // a box inside the area
  scene.world.AddTrigger({5.5f, 1.f, 0.f}, {1.f, 1.f, 1.f});      // an overlapping trigger
  for (int i = 0; i < 5; ++i) scene.world.Step();
  EXPECT_TRUE(log.events.empty());
}

TEST(TriggerTest, DisablingEndsTheOverlapAndEnablingStartsItAgain) {
  Scene scene;
  const ColliderId area = AddArea(scene.world);
  TriggerLog log(scene.world, area);
  auto character = scene.Character({5.f, 0.f, 0.f});
  scene.world.Step();
  ASSERT_EQ(log.events.size(), 1u);

  character->SetEnabled(false);
  // Each switch needs a step of its own. Switched off and on between two steps, the character
  // would be inside at both and nothing would be raised, as the teleport test below shows.
  scene.world.Step();
  ASSERT_EQ(log.events.size(), 2u);
  EXPECT_EQ(log.events[1], (TriggerLog::Event{character->Id(), false}));

  character->SetEnabled(true);
  scene.world.Step();
  ASSERT_EQ(log.events.size(), 3u);
  EXPECT_TRUE(log.events[2].entered);

  // The area itself switched off and on (a hidden object) does the same.
  EXPECT_TRUE(scene.world.SetColliderEnabled(area, false));
  scene.world.Step();
  EXPECT_TRUE(scene.world.SetColliderEnabled(area, true));
  scene.world.Step();
  // The log's subscriptions outlive the switching of the area: events 3 and 4 arrive without
  // subscribing again.
  ASSERT_EQ(log.events.size(), 5u);
  EXPECT_FALSE(log.events[3].entered);
  EXPECT_TRUE(log.events[4].entered);
}

TEST(TriggerTest, TeleportBetweenStepsWithinTheAreaRaisesNothing) {
  Scene scene;
  const ColliderId area = AddArea(scene.world);
  TriggerLog log(scene.world, area);
  auto character = scene.Character({4.8f, 0.f, 0.f});
  scene.world.Step();
  // No step runs while the character is off. The next one finds it inside at x = 5.2 just as the
  // last one did at 4.8, so the first entry stays the only event.
  character->SetEnabled(false);
  character->SetPosition({5.2f, character->Position().y, 0.f});
  character->SetEnabled(true);
  character->Move({0.f, -1.f, 0.f});
  scene.world.Step();
  EXPECT_EQ(log.events.size(), 1u);
}

TEST(TriggerTest, TeleportOutOfTheAreaIsALeaving) {
  Scene scene;
  const ColliderId area = AddArea(scene.world);
  TriggerLog log(scene.world, area);
  auto character = scene.Character({5.f, 0.f, 0.f});
  scene.world.Step();
  character->SetPosition({-20.f, 0.f, 0.f});
  scene.world.Step();
  // The entry from the first step plus the exit. SetPosition alone is enough here; the controller
  // stays enabled.
  EXPECT_EQ(log.events.size(), 2u);
}

TEST(TriggerTest, TriggerMovedOntoACharacterReportsTheEntry) {
  Scene scene;
  const ColliderId pickup = scene.world.AddTrigger({20.f, 0.5f, 0.f}, {0.5f, 0.5f, 0.5f});
  TriggerLog log(scene.world, pickup);
  auto character = scene.Character({0.f, 0.f, 0.f});
  scene.world.Step();
  EXPECT_TRUE(log.events.empty());
  // The trigger now covers x = 0 to 1 and so reaches the capsule at the origin. The character has
  // not moved, so a step must also notice overlaps that come from the trigger's side.
  EXPECT_TRUE(scene.world.SetColliderTransform(pickup, {0.5f, 0.5f, 0.f}));
  scene.world.Step();
  EXPECT_EQ(log.events, (std::vector<TriggerLog::Event>{{character->Id(), true}}));
}

TEST(TriggerTest, DestroyedCharacterLeavesAndRemovedTriggerFallsSilent) {
  Scene scene;
  const ColliderId area = AddArea(scene.world);
  TriggerLog log(scene.world, area);
  auto character = scene.Character({5.f, 0.f, 0.f});
  const ColliderId id = character->Id();
  scene.world.Step();
  character.reset();
  scene.world.Step();
  ASSERT_EQ(log.events.size(), 2u);
  // The exit still carries the old id although the world no longer contains it. A handler can
  // compare that id, but can't look the collider up by it.
  EXPECT_EQ(log.events[1], (TriggerLog::Event{id, false}));
  EXPECT_FALSE(scene.world.Contains(id));

  auto another = scene.Character({5.f, 0.f, 0.f});
  EXPECT_NE(another->Id(), id);  // a reused slot gets a new generation
  scene.world.Step();
  EXPECT_EQ(log.events.size(), 3u);
  // Removing the trigger with a character inside raises no exit, so the count stays at 3: entry,
  // exit, and the second character's entry.
  EXPECT_TRUE(scene.world.RemoveCollider(area));
  scene.world.Step();
  EXPECT_EQ(log.events.size(), 3u);
  EXPECT_FALSE(scene.world.IsInsideTrigger(area, another->Id()));
}

TEST(TriggerTest, HandlersMayRemoveAndAddCollidersDuringTheStep) {
  Scene scene;
  const ColliderId first = AddArea(scene.world);
  // This trigger encloses the first one, so the character enters both in the same step and two
  // entries are waiting when the first handler runs.
  const ColliderId second = scene.world.AddTrigger({5.f, 1.f, 0.f}, {1.5f, 1.f, 1.5f});
  int secondEntries = 0;
  engine::Disposable removeBoth = scene.world.TriggerEntered(first).Subscribe([&](const ColliderId&) {
    scene.world.RemoveCollider(first);
    scene.world.RemoveCollider(second);
    // New boxes can take over the slots just freed, so a waiting event has to be matched by the
    // full id and not by the index alone. They stand from x = 100 on, far from the character.
    for (int i = 0; i < 50; ++i) scene.world.AddStaticBox({100.f + i, 0.f, 0.f}, {0.5f, 0.5f, 0.5f});
  });
  engine::Disposable countSecond =
      scene.world.TriggerEntered(second).Subscribe([&](const ColliderId&) { ++secondEntries; });
  auto character = scene.Character({5.f, 0.f, 0.f});
  scene.world.Step();
  scene.world.Step();
  EXPECT_FALSE(scene.world.Contains(first));
  // The step's events go in the order of the triggers' ids: the second area's entry was still pending
  // when the first area's handler removed it, and is dropped.
  EXPECT_EQ(secondEntries, 0);
  EXPECT_EQ(scene.world.ColliderCount(), 1u + 50u + 1u);  // the floor, the new boxes and the character
}

TEST(TriggerTest, StreamsOfStaleOrNonTriggerIdsAreEmpty) {
  Scene scene;
  int calls = 0;
  engine::Disposable a = scene.world.TriggerEntered(scene.floor).Subscribe([&](const ColliderId&) { ++calls; });
  engine::Disposable b = scene.world.TriggerExited(ColliderId{}).Subscribe([&](const ColliderId&) { ++calls; });
  const ColliderId area = AddArea(scene.world);
  // The stream is taken while the trigger is alive and subscribed to after its removal. That must
  // work like the other two cases: a stream that accepts a subscriber and stays silent.
  engine::Observable<ColliderId> entered = scene.world.TriggerEntered(area);
  scene.world.RemoveCollider(area);
  engine::Disposable c = entered.Subscribe([&](const ColliderId&) { ++calls; });
  auto character = scene.Character({5.f, 0.f, 0.f});
  scene.world.Step();
  EXPECT_EQ(calls, 0);
}

class TriggerRuntimeTest : public support::RuntimeFixture {};

TEST_F(TriggerRuntimeTest, RuntimeStepsTheWorldOnItsFixedSteps) {
  Scene scene;
  GetRuntime().AddSystem(&scene.world);
  const ColliderId area = AddArea(scene.world);
  TriggerLog log(scene.world, area);
  auto character = scene.Character({5.f, 0.f, 0.f});
  StepFrames(1, 0.01f);  // not yet a whole fixed step
  EXPECT_TRUE(log.events.empty());
  StepFrames(1, 0.01f);
  EXPECT_EQ(log.events.size(), 1u);
  // The runtime was given a pointer to a world that lives in this test's scope, while the
  // fixture's runtime lives on until TearDown. It must be taken out before the scene is destroyed.
  GetRuntime().RemoveSystem(&scene.world);
}

}  // namespace
