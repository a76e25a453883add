/*
 * Drives character controllers through a trigger box in a running scene and compares the enter and
 * exit events with what should have happened. Each event is recorded as a word and the name of the
 * other collider's object, in order, so a repeated or missing event shows up in the list. Walk
 * moves a controller and then steps one frame, and the physics system reports overlaps during such
 * frames. Other tests change the area itself by hiding, moving, resizing or destroying it, and the
 * last one creates the system after its collider.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/character_controller_component.h"
#include "engine/physics/physics_system.h"
#include "support/runtime_fixture.h"

namespace {

using ::testing::ElementsAre;
using engine::BoxCollider;
using engine::CharacterControllerComponent;
using engine::Collider;
using engine::GameObject;

class SceneTriggerTest : public support::RuntimeFixture {
 protected:
  void SetUp() override {
    physics = std::make_unique<engine::PhysicsSystem>(GetRuntime());
    GameObject& ground = GameObject::Create("Ground");
    ground.GetTransform().SetPosition({0.f, -0.5f, 0.f});
    ground.AddComponent<BoxCollider>().SetSize({40.f, 1.f, 40.f});

    // The area hangs under a parent, so tests can move it through its root. With the parent at x =
    // 5 and the centre raised by 1, the volume spans x 3.5 to 6.5, y 0 to 2 and z -1.5 to 1.5.
    GameObject& areaObject = GameObject::Create("Building0");
    areaObject.GetTransform().SetPosition({5.f, 0.f, 0.f});
    GameObject& areaChild = GameObject::Create("Area", &areaObject.GetTransform());
    area = &areaChild.AddComponent<BoxCollider>();
    area->SetIsTrigger(true);
    area->SetSize({3.f, 2.f, 3.f});
    area->SetCenter({0.f, 1.f, 0.f});
    subscriptions.Add(area->TriggerEntered().Subscribe([this](Collider* other) { Record("enter", other); }));
    subscriptions.Add(area->TriggerExited().Subscribe([this](Collider* other) { Record("exit", other); }));

    // Both walkers start outside the volume, one at x = 0 and the other at z = 6.
    character = &MakeWalker("Character", {0.f, 0.f, 0.f});
    helper = &MakeWalker("MiniHelper", {0.f, 0.f, 6.f});
  }
  void TearDown() override {
    // The handlers capture this fixture, so they are dropped before anything that might still
    // raise events. The system was made from the runtime and has to go before the base class tears
    // down.
    subscriptions.Dispose();
    physics.reset();
    RuntimeFixture::TearDown();
  }

  // The walker is returned disabled, and each test enables the ones it needs. A centre at 0.9,
  // half of the 1.8 height, puts the capsule's bottom at the object's position, so y = 0 means
  // standing on the ground.
  CharacterControllerComponent& MakeWalker(const std::string& name, glm::vec3 position) {
    GameObject& object = GameObject::Create(name);
    object.GetTransform().SetPosition(position);
    engine::CharacterControllerSettings settings;
    settings.radius = 0.4f;
    settings.height = 1.8f;
    settings.center = {0.f, 0.9f, 0.f};
    auto& controller = object.AddComponent<CharacterControllerComponent>();
    controller.SetSettings(settings);
    controller.SetEnabled(false);
    return controller;
  }

  void Record(const char* what, Collider* other) { events.push_back(std::string(what) + " " + other->GetGameObject().Name()); }

  // Walks for `seconds` at `velocity`, a frame at a time, as the game's movement does.
  void Walk(CharacterControllerComponent& walker, glm::vec3 velocity, float seconds) {
    // Adding a half rounds to the nearest frame, so a product just under a whole number does not
    // lose one: 0.1 s is 6 frames, 0.5 s is 30.
    const int frames = static_cast<int>(seconds * 60.f + 0.5f);
    for (int i = 0; i < frames; ++i) {
      // The move comes before the frame, so that the step sees the new position.
      walker.SimpleMove(velocity);
      StepFrames(1);
    }
  }

  std::unique_ptr<engine::PhysicsSystem> physics;
  BoxCollider* area = nullptr;
  CharacterControllerComponent* character = nullptr;
  CharacterControllerComponent* helper = nullptr;
  engine::CompositeDisposable subscriptions;
  std::vector<std::string> events;
};

TEST_F(SceneTriggerTest, TheCharacterWalkingInAndOutOfAnAreaIsReportedOnce) {
  character->SetEnabled(true);
  Walk(*character, {0.f, 0.f, 0.f}, 0.1f);
  EXPECT_TRUE(character->IsGrounded()) << "from the last move, like every character controller";
  Walk(*character, {5.f, 0.f, 0.f}, 1.f);  // to x = 5, the middle of the area
  EXPECT_NEAR(character->GetTransform().Position().x, 5.f, 0.2f);
  EXPECT_NEAR(character->GetTransform().Position().y, 0.f, 0.05f) << "standing on the ground box";
  EXPECT_THAT(events, ElementsAre("enter Character"));
  Walk(*character, {0.f, 0.f, 0.f}, 0.5f);
  EXPECT_THAT(events, ElementsAre("enter Character")) << "staying is quiet";
  // Another 5 m ends at x = 10, well past the area's edge at 6.5 plus the radius of 0.4.
  Walk(*character, {5.f, 0.f, 0.f}, 1.f);
  EXPECT_THAT(events, ElementsAre("enter Character", "exit Character"));
}

TEST_F(SceneTriggerTest, AnotherBodyIsReportedWithItsOwnIdentity) {
  character->SetEnabled(true);
  helper->SetEnabled(true);
  // From z = 6 this second of walking ends at (5, 0, 0), the middle of the area.
  Walk(*helper, {5.f, 0.f, -6.f}, 1.f);
  ASSERT_EQ(events.size(), 1u);
  EXPECT_EQ(events[0], "enter MiniHelper");
  std::vector<Collider*> entered;
  // Subscribed after the helper went in, so only the character's entry lands in this list.
  auto watch = area->TriggerEntered().Subscribe([&](Collider* other) { entered.push_back(other); });
  Walk(*character, {5.f, 0.f, 0.f}, 1.f);
  ASSERT_EQ(entered.size(), 1u);
  EXPECT_EQ(entered[0], character) << "the game tells its character from the helper by the collider";
  EXPECT_NE(entered[0], helper);
}

TEST_F(SceneTriggerTest, HidingTheAreaLetsTheCharacterOutAndShowingItLetsHimIn) {
  character->SetEnabled(true);
  Walk(*character, {5.f, 0.f, 0.f}, 1.f);
  // The character stands still throughout; the exit and the second enter come only from the area
  // going and returning.
  area->GetGameObject().SetActive(false);
  StepFrames(2);
  area->GetGameObject().SetActive(true);
  StepFrames(2);
  EXPECT_THAT(events, ElementsAre("enter Character", "exit Character", "enter Character"));
}

TEST_F(SceneTriggerTest, MovingATriggersObjectMovesItsVolume) {
  character->SetEnabled(true);
  StepFrames(3);
  EXPECT_TRUE(events.empty());
  // Moving the root carries the child box along, and its volume now spans x -1.5 to 1.5, around
  // the waiting character.
  area->GetGameObject().GetTransform().Root().SetPosition({0.f, 0.f, 0.f});
  StepFrames(2);
  EXPECT_THAT(events, ElementsAre("enter Character"));
}

TEST_F(SceneTriggerTest, AnAreaThatStoodStillFollowsWhatChangesItLater) {
  // A box whose object does not move costs a step nothing; every later change still reaches its body.
  character->SetEnabled(true);
  StepFrames(50);
  // 12 m wide about x = 5 reaches from -1 to 11, which takes in the character at 0.
  area->SetSize({12.f, 2.f, 3.f});  // grown over the character, the object unmoved
  StepFrames(1);
  EXPECT_THAT(events, ElementsAre("enter Character"));
  area->SetSize({3.f, 2.f, 3.f});  // a new body: its overlaps start afresh, without an exit
  StepFrames(1);

  // Moved while switched off: the body takes the new place when it is switched on again.
  area->GetGameObject().SetActive(false);
  StepFrames(3);
  area->GetGameObject().GetTransform().Root().SetPosition({0.f, 0.f, 0.f});
  StepFrames(3);
  area->GetGameObject().SetActive(true);
  StepFrames(1);
  EXPECT_THAT(events, ElementsAre("enter Character", "enter Character"));

  // A box that takes another's place in the system's list when that one goes still follows its object.
  GameObject& late = GameObject::Create("Late");
  // Spans x -9 to -7 here, clear of the character, so nothing is reported until the box is moved.
  late.GetTransform().SetPosition({-8.f, 0.f, 0.f});
  auto& lateArea = late.AddComponent<BoxCollider>();
  lateArea.SetIsTrigger(true);
  lateArea.SetSize({2.f, 2.f, 2.f});
  subscriptions.Add(lateArea.TriggerEntered().Subscribe([this](Collider* other) { Record("late enter", other); }));
  StepFrames(2);
  GameObject::DestroyImmediate(helper->GetGameObject());
  StepFrames(2);
  // Raised to y = 1, the 2 m box stands on the ground around the character at x = 0.
  late.GetTransform().SetPosition({0.f, 1.f, 0.f});
  StepFrames(1);
  EXPECT_THAT(events, ElementsAre("enter Character", "enter Character", "late enter Character"));
}

TEST_F(SceneTriggerTest, TeleportingBySwitchingTheControllerOffAndOn) {
  character->SetEnabled(true);
  StepFrames(2);
  character->SetEnabled(false);
  // Set while the controller is off, so enabling it has to start from this place. The downward
  // move is stopped by the ground, and x staying at 5 shows that the old position was not brought
  // back.
  character->GetTransform().SetPosition({5.f, 0.f, 0.f});
  character->SetEnabled(true);
  character->Move({0.f, -1.f, 0.f});
  EXPECT_NEAR(character->GetTransform().Position().x, 5.f, 1e-4f);
  EXPECT_NEAR(character->GetTransform().Position().y, 0.f, 0.05f);
  StepFrames(1);
  EXPECT_THAT(events, ElementsAre("enter Character"));
}

TEST_F(SceneTriggerTest, SolidBoxesStopTheCharacter) {
  GameObject& wall = GameObject::Create("Wall");
  wall.GetTransform().SetPosition({2.f, 1.f, 0.f});
  wall.AddComponent<BoxCollider>().SetSize({1.f, 2.f, 10.f});
  character->SetEnabled(true);
  Walk(*character, {5.f, 0.f, 0.f}, 1.f);
  // The wall's near face is at 2 - 0.5 = 1.5, and the radius of 0.4 stops the centre near 1.1.
  // That is short of the area at 3.5, so no event may come.
  EXPECT_LT(character->GetTransform().Position().x, 1.2f);
  EXPECT_TRUE(events.empty());
}

TEST_F(SceneTriggerTest, DestroyingAreasAndSystemInAnyOrderIsSafe) {
  character->SetEnabled(true);
  Walk(*character, {5.f, 0.f, 0.f}, 1.f);
  // `area` dangles after this and must not be used again. Its removal reports no exit, and the
  // subscriptions to it are disposed later, in TearDown.
  GameObject::DestroyImmediate(area->GetGameObject().GetTransform().Root().GetGameObject());
  StepFrames(2);
  EXPECT_THAT(events, ElementsAre("enter Character"));
  // The system goes while the character is still enabled, and its controller goes with it.
  // TearDown then resets a pointer that is already empty.
  physics.reset();
  EXPECT_EQ(character->Controller(), nullptr);
  character->Move({1.f, 0.f, 0.f});  // without a system the move just translates
  EXPECT_NEAR(character->GetTransform().Position().x, 6.f, 0.2f);
  StepFrames(2);
}

TEST(SceneColliderWithoutSystemTest, ASystemMadeLaterPicksUpTheColliders) {
  support::TempDir dir;
  // Declaration order matters: the system is destroyed before the runtime, and the runtime before
  // its folder.
  engine::Runtime runtime(engine::RuntimeOptions{dir.Path(), "test", 1});
  GameObject& area = GameObject::Create("Area");
  auto& box = area.AddComponent<BoxCollider>();
  box.SetIsTrigger(true);
  // The id becomes valid only once a system has taken the collider in.
  EXPECT_FALSE(box.Id().IsValid());
  engine::PhysicsSystem physics(runtime);
  EXPECT_TRUE(box.Id().IsValid());
  EXPECT_EQ(physics.ColliderCount(), 1u);
}

}  // namespace
