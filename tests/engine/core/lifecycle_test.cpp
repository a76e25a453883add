/*
 * Checks the order and timing of the lifecycle hooks as objects are activated, disabled and moved.
 * Awake and OnEnable run during the call that makes a component active, while Start waits for the
 * next frame. Recorders write each hook to a shared journal that the tests compare with an
 * expected list; small extra components throw, count children or switch off their own object from
 * inside a hook.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "hook_recorder.h"
#include "support/runtime_fixture.h"
#include "support/log_expectations.h"

namespace {

using ::testing::ElementsAre;
using engine::GameObject;

class LifecycleTest : public support::RuntimeFixture {
 protected:
  std::vector<std::string> journal;
};

TEST_F(LifecycleTest, AddingToAnActiveObjectAwakesAndEnablesAtOnceAndStartsBeforeTheNextFrame) {
  GameObject& object = GameObject::Create("obj");
  object.AddComponent<HookRecorder>(&journal);
  EXPECT_THAT(journal, ElementsAre("obj.Awake", "obj.OnEnable"));
  // Two frames rather than one, to show that Start is not repeated.
  StepFrames(2);
  EXPECT_THAT(journal, ElementsAre("obj.Awake", "obj.OnEnable", "obj.Start"));
}

TEST_F(LifecycleTest, StartRunsBeforeTheFirstFixedStepAndUpdateOfItsFrame) {
  GameObject& object = GameObject::Create("obj");
  object.AddComponent<HookRecorder>(&journal);
  auto fixed = GetScheduler().EveryFixedUpdate().Subscribe([&] { journal.push_back("fixed"); });
  auto update = GetScheduler().EveryUpdate().Subscribe([&] { journal.push_back("update"); });
  // The step is long enough for one fixed update, so the journal shows Start ahead of both the
  // fixed step and the update.
  GetRuntime().Step(0.02f);
  EXPECT_THAT(journal, ElementsAre("obj.Awake", "obj.OnEnable", "obj.Start", "fixed", "update"));
}

TEST_F(LifecycleTest, InactiveObjectDefersAwakeUntilActivated) {
  GameObject& object = GameObject::Create("obj");
  object.SetActive(false);
  object.AddComponent<HookRecorder>(&journal);
  StepFrames(1);
  EXPECT_TRUE(journal.empty());

  object.SetActive(true);
  StepFrames(1);
  // Going off and on again repeats OnDisable and OnEnable, but neither Awake nor Start.
  object.SetActive(false);
  object.SetActive(true);
  StepFrames(1);
  EXPECT_THAT(journal, ElementsAre("obj.Awake", "obj.OnEnable", "obj.Start", "obj.OnDisable", "obj.OnEnable"));
}

TEST_F(LifecycleTest, DisabledComponentAwakesButWaitsToEnableAndStart) {
  GameObject& object = GameObject::Create("obj");
  auto& recorder = object.AddComponent<HookRecorder>(&journal);
  // Disabled after Awake and OnEnable but before the first frame, so Start is still owed and runs
  // once the component is enabled again.
  recorder.SetEnabled(false);
  StepFrames(1);
  EXPECT_THAT(journal, ElementsAre("obj.Awake", "obj.OnEnable", "obj.OnDisable"));
  EXPECT_FALSE(recorder.IsActiveAndEnabled());

  journal.clear();
  recorder.SetEnabled(true);
  StepFrames(1);
  EXPECT_THAT(journal, ElementsAre("obj.OnEnable", "obj.Start"));
}

TEST_F(LifecycleTest, ActiveInHierarchyFollowsEveryAncestor) {
  GameObject& root = GameObject::Create("root");
  GameObject& middle = GameObject::Create("middle", &root.GetTransform());
  GameObject& leaf = GameObject::Create("leaf", &middle.GetTransform());
  leaf.AddComponent<HookRecorder>(&journal);
  journal.clear();

  root.SetActive(false);
  EXPECT_FALSE(middle.ActiveInHierarchy());
  EXPECT_FALSE(leaf.ActiveInHierarchy());
  // Switching off the root leaves the leaf's own flag on; just the combined state changes.
  EXPECT_TRUE(leaf.ActiveSelf());
  EXPECT_THAT(journal, ElementsAre("leaf.OnDisable"));

  // Switching a child off under an inactive parent changes nothing that runs hooks.
  middle.SetActive(false);
  root.SetActive(true);
  // The root is on again, but middle is now off itself, so nothing reaches the leaf and no hook
  // runs.
  EXPECT_FALSE(leaf.ActiveInHierarchy());
  EXPECT_THAT(journal, ElementsAre("leaf.OnDisable"));

  middle.SetActive(true);
  EXPECT_TRUE(leaf.ActiveInHierarchy());
  EXPECT_THAT(journal, ElementsAre("leaf.OnDisable", "leaf.OnEnable"));
}

TEST_F(LifecycleTest, ReparentingUnderAnInactiveParentDisables) {
  GameObject& hidden = GameObject::Create("hidden");
  hidden.SetActive(false);
  GameObject& object = GameObject::Create("obj");
  object.AddComponent<HookRecorder>(&journal);
  object.GetTransform().SetParent(&hidden.GetTransform());
  EXPECT_FALSE(object.ActiveInHierarchy());
  // A null parent moves the object back to the top level, away from the inactive parent, so it is
  // enabled again.
  object.GetTransform().SetParent(nullptr);
  EXPECT_TRUE(object.ActiveInHierarchy());
  // No frame was stepped, which is why Start is missing here.
  EXPECT_THAT(journal, ElementsAre("obj.Awake", "obj.OnEnable", "obj.OnDisable", "obj.OnEnable"));
}

// Looks at its children while being enabled.
class ChildCounter : public engine::ComponentOf<ChildCounter> {
 public:
  explicit ChildCounter(int* seen) : _seen(seen) {}
  // This search skips inactive objects, so the count tells whether the child already counts as
  // active when the parent's hook runs.
  void OnEnable() override { *_seen = static_cast<int>(GetGameObject().GetComponentsInChildren<HookRecorder>().size()); }

 private:
  int* _seen;
};

TEST_F(LifecycleTest, HooksSeeTheWholeHierarchyAlreadyActive) {
  GameObject& root = GameObject::Create("root");
  root.SetActive(false);
  // Starts at -1 so that a hook that did not run differs from one that found no children.
  int seen = -1;
  root.AddComponent<ChildCounter>(&seen);
  GameObject::Create("child", &root.GetTransform()).AddComponent<HookRecorder>(&journal);
  // If objects were switched on one by one, each running its hooks before the next, the root would
  // count 0 instead of 1.
  root.SetActive(true);
  EXPECT_EQ(seen, 1);
}

class Thrower : public engine::ComponentOf<Thrower> {
 public:
  void Awake() override { throw std::runtime_error("awake failed"); }
};

TEST_F(LifecycleTest, AThrowingHookIsLoggedAndTheOthersStillRun) {
  support::ExpectLog(engine::LogLevel::Error, "Exception in Awake: awake failed");
  GameObject& object = GameObject::Create("obj");
  // The exception must be caught inside AddComponent, otherwise it would leave the test before the
  // recorder is added.
  object.AddComponent<Thrower>();
  object.AddComponent<HookRecorder>(&journal);
  StepFrames(1);
  EXPECT_TRUE(Logs().Has(engine::LogLevel::Error, "Exception in Awake: awake failed"));
  EXPECT_THAT(journal, ElementsAre("obj.Awake", "obj.OnEnable", "obj.Start"));
}

// Switches its object off in the middle of activation, while other components are still waiting
// for their Awake.
class SelfDisabler : public engine::ComponentOf<SelfDisabler> {
 public:
  void Awake() override { GetGameObject().SetActive(false); }
};

TEST_F(LifecycleTest, AwakeThatDeactivatesItsObjectStopsTheRest) {
  GameObject& object = GameObject::Create("obj");
  // Off while the components are added, so that their Awake calls all wait for the one activation
  // below.
  object.SetActive(false);
  // Added before the recorder so that its Awake comes first; the recorder's turn then finds the
  // object off and writes nothing.
  object.AddComponent<SelfDisabler>();
  object.AddComponent<HookRecorder>(&journal);
  object.SetActive(true);
  StepFrames(1);
  EXPECT_FALSE(object.ActiveSelf());
  EXPECT_TRUE(journal.empty());
}

}  // namespace
