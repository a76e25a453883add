/*
 * Checks when objects and components go away, which hooks run on the way and in what order.
 * Destroy marks its target at once but leaves it working until the end of the frame, while
 * DestroyImmediate acts within the call. Most tests attach recorders that write to a shared
 * journal, clear the entries made during setup, destroy something, step a frame and compare what
 * was written.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/disposable_extensions.h"
#include "engine/core/game_object.h"
#include "engine/core/scene_manager.h"
#include "engine/reactive/subject.h"
#include "hook_recorder.h"
#include "support/runtime_fixture.h"

namespace {

using ::testing::ElementsAre;
using engine::GameObject;

class DestroyTest : public support::RuntimeFixture {
 protected:
  // Recorders hold a pointer to this one list, so entries from different objects keep their
  // overall order.
  std::vector<std::string> journal;
};

TEST_F(DestroyTest, DestroyWaitsForTheEndOfTheFrame) {
  GameObject& object = GameObject::Create("obj");
  object.AddComponent<HookRecorder>(&journal);
  StepFrames(1);
  // The frame above let Start run, so from here on just the hooks of destruction are recorded.
  journal.clear();

  bool seenInLateUpdate = false;
  // Late update comes after update in the frame, so it shows whether an object destroyed during
  // update can still be found.
  auto late = GetScheduler().EveryLateUpdate().Subscribe([&] { seenInLateUpdate = GameObject::Find("obj") != nullptr; });
  auto update = GetScheduler().EveryUpdate().Subscribe([&] {
    if (GameObject* found = GameObject::Find("obj")) GameObject::Destroy(*found);
  });
  EXPECT_TRUE(journal.empty());
  StepFrames(1);
  EXPECT_TRUE(seenInLateUpdate);
  EXPECT_EQ(GameObject::Find("obj"), nullptr);
  EXPECT_THAT(journal, ElementsAre("obj.OnDisable", "obj.OnDestroy"));
}

TEST_F(DestroyTest, DestroyingAParentRunsHooksParentFirstWhileAllStillExist) {
  GameObject& root = GameObject::Create("root");
  GameObject& a = GameObject::Create("a", &root.GetTransform());
  GameObject& a1 = GameObject::Create("a1", &a.GetTransform());
  GameObject& b = GameObject::Create("b", &root.GetTransform());
  b.SetActive(false);  // never awoke: no OnDestroy
  root.AddComponent<HookRecorder>(&journal);
  a.AddComponent<HookRecorder>(&journal);
  a1.AddComponent<HookRecorder>(&journal);
  b.AddComponent<HookRecorder>(&journal);
  journal.clear();

  GameObject::DestroyImmediate(root);

  // Each object runs OnDisable directly followed by OnDestroy before the walk goes down to its
  // children.
  EXPECT_THAT(journal, ElementsAre("root.OnDisable", "root.OnDestroy", "a.OnDisable", "a.OnDestroy", "a1.OnDisable",
                                   "a1.OnDestroy"));
  EXPECT_EQ(GetRuntime().GetScenes().ActiveScene().RootCount(), 0);
}

TEST_F(DestroyTest, DestroyCalledTwiceOrOnAChildOfADestroyedParentIsHarmless) {
  GameObject& root = GameObject::Create("root");
  GameObject& child = GameObject::Create("child", &root.GetTransform());
  child.AddComponent<HookRecorder>(&journal);
  StepFrames(1);
  journal.clear();
  // The child is requested twice and is also covered by its parent's request, yet its hooks must
  // run once.
  GameObject::Destroy(child);
  GameObject::Destroy(child);
  GameObject::Destroy(root);
  // The mark is visible right after the call, before a frame has passed.
  EXPECT_TRUE(child.IsDestroying());
  StepFrames(1);
  EXPECT_THAT(journal, ElementsAre("child.OnDisable", "child.OnDestroy"));
  EXPECT_EQ(GetRuntime().GetScenes().ActiveScene().RootCount(), 0);
}

TEST_F(DestroyTest, DestroyImmediateOfAQueuedObjectLeavesNothingBehind) {
  GameObject& object = GameObject::Create("obj");
  GameObject::Destroy(object);
  GameObject::DestroyImmediate(object);
  StepFrames(1);  // the queued entry must not be touched again (ASan would notice)
  EXPECT_EQ(GetRuntime().GetScenes().ActiveScene().RootCount(), 0);
}

TEST_F(DestroyTest, DestroyingAComponentKeepsItsObject) {
  GameObject& object = GameObject::Create("obj");
  // The tags tell the two recorders on one object apart, as in "obj/first.OnDisable".
  auto& first = object.AddComponent<HookRecorder>(&journal, "first");
  object.AddComponent<HookRecorder>(&journal, "second");
  StepFrames(1);
  journal.clear();
  GameObject::Destroy(first);
  EXPECT_TRUE(first.IsDestroying());
  StepFrames(1);
  EXPECT_THAT(journal, ElementsAre("obj/first.OnDisable", "obj/first.OnDestroy"));
  EXPECT_EQ(object.ComponentCount(), 1);
}

TEST_F(DestroyTest, ObjectDestroyedBeforeItsFirstFrameNeverStarts) {
  GameObject& object = GameObject::Create("obj");
  object.AddComponent<HookRecorder>(&journal);
  // Awake and OnEnable already ran inside AddComponent, while Start was still waiting for a frame.
  // The two frames stepped afterwards show that the waiting Start is dropped.
  GameObject::DestroyImmediate(object);
  StepFrames(2);
  EXPECT_THAT(journal, ElementsAre("obj.Awake", "obj.OnEnable", "obj.OnDisable", "obj.OnDestroy"));
}

// Creates and destroys another object from within its own OnDestroy, so a new request arrives
// while the end-of-frame destruction is under way.
class Spawner : public engine::ComponentOf<Spawner> {
 public:
  void OnDestroy() override {
    GameObject& leftover = GameObject::Create("leftover");
    GameObject::Destroy(leftover);
  }
};

TEST_F(DestroyTest, ObjectsDestroyedByOnDestroyGoInTheSameFrame) {
  GameObject& object = GameObject::Create("obj");
  object.AddComponent<Spawner>();
  GameObject::Destroy(object);
  // A single frame has to clear both objects; handling just the requests present at the start
  // would leave "leftover" as a root.
  StepFrames(1);
  EXPECT_EQ(GetRuntime().GetScenes().ActiveScene().RootCount(), 0);
}

TEST_F(DestroyTest, SubscriptionsTiedToAnObjectEndWithIt) {
  engine::Subject<int> values;
  std::vector<int> received;
  GameObject& object = GameObject::Create("listener");
  engine::AddTo(values.Subscribe([&](int v) { received.push_back(v); }), object);
  auto& recorder = object.AddComponent<HookRecorder>(&journal);
  bool disposedFromComponent = false;
  // Ties to a component instead of an object; the disposable sets a flag so the test can see it
  // being disposed.
  engine::AddTo(engine::Disposable([&] { disposedFromComponent = true; }), recorder);

  values.OnNext(1);
  GameObject::Destroy(object);
  values.OnNext(2);  // still alive until the frame ends
  StepFrames(1);
  values.OnNext(3);

  EXPECT_THAT(received, ElementsAre(1, 2));
  EXPECT_TRUE(disposedFromComponent);
  // Zero observers shows that the subscription was really removed, not merely silent.
  EXPECT_EQ(values.ObserverCount(), 0u);
}

TEST_F(DestroyTest, EndingTheRuntimeDestroysEverythingWithHooks) {
  GameObject& object = GameObject::Create("obj");
  object.AddComponent<HookRecorder>(&journal);
  // Although created first, this object is destroyed last: the journal shows the ordinary scene's
  // objects going before the persistent ones.
  object.DontDestroyOnLoad();
  GameObject::Create("other").AddComponent<HookRecorder>(&journal);
  journal.clear();
  ResetRuntime();
  EXPECT_THAT(journal, ElementsAre("other.OnDisable", "other.OnDestroy", "obj.OnDisable", "obj.OnDestroy"));
}

}  // namespace
