/*
 * Checks that copying an object brings along its components, children and settings, and that the
 * copy then lives its own life. Pointers between parts of the original must lead to the matching
 * parts of the copy, while pointers to anything else stay as they are. Other tests cover inactive
 * prototypes, components that cannot be copied, and a copy placed below its own prototype.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/not_copied.h"
#include "engine/reactive/disposable.h"
#include "hook_recorder.h"
#include "support/runtime_fixture.h"
#include "support/log_expectations.h"

namespace {

using ::testing::ElementsAre;
using engine::GameObject;

// Holds references the copy must remap: a component and an object inside the hierarchy, and one outside.
class Linker : public engine::ComponentOf<Linker> {
 public:
  HookRecorder* recorder = nullptr;
  engine::Transform* target = nullptr;
  GameObject* outside = nullptr;
  int value = 0;
  // The wrapper lets the component be copied while the copy starts with an empty set, so the two
  // do not share subscriptions.
  engine::NotCopied<engine::CompositeDisposable> subscriptions;

  // Each pointer that may lead into the copied hierarchy has to be listed here, or the copy would
  // keep pointing at the prototype's part.
  void RemapReferences(const engine::ObjectRemap& remap) override {
    remap.Remap(recorder);
    remap.Remap(target);
    remap.Remap(outside);
  }
};

// The unique_ptr member removes the implicit copy constructor, which makes this component
// impossible to copy.
class Uncopyable : public engine::ComponentOf<Uncopyable> {
 public:
  std::unique_ptr<int> data = std::make_unique<int>(1);
};

class InstantiateTest : public support::RuntimeFixture {
 protected:
  std::vector<std::string> journal;
};

TEST_F(InstantiateTest, CopiesComponentsChildrenAndLocalValuesAndRemapsInnerReferences) {
  GameObject& world = GameObject::Create("world");
  GameObject& prototype = GameObject::Create("building");
  prototype.GetTransform().SetLocalPosition({1, 2, 3});
  GameObject& area = GameObject::Create("area", &prototype.GetTransform());
  area.GetTransform().SetLocalScale({2, 1, 2});
  GameObject& hiddenArrow = GameObject::Create("arrow", &prototype.GetTransform());
  hiddenArrow.SetActive(false);
  auto& recorder = area.AddComponent<HookRecorder>(&journal);
  auto& linker = prototype.AddComponent<Linker>();
  linker.recorder = &recorder;
  linker.target = &hiddenArrow.GetTransform();
  linker.outside = &world;
  linker.value = 42;
  // One entry in the prototype makes the later counts, 0 in the copy and 1 in the original, tell
  // the two apart.
  linker.subscriptions->Add(engine::Disposable([] {}));

  // Instantiating a component copies the whole object it sits on, children included, and returns
  // the matching component of the copy.
  Linker& copiedLinker = GameObject::Instantiate(linker, &world.GetTransform());
  GameObject& copy = copiedLinker.GetGameObject();

  EXPECT_NE(&copy, &prototype);
  EXPECT_EQ(copy.Name(), "building");
  EXPECT_EQ(copy.GetTransform().Parent(), &world.GetTransform());
  EXPECT_EQ(copy.GetTransform().LocalPosition(), glm::vec3(1, 2, 3));
  ASSERT_EQ(copy.GetTransform().ChildCount(), 2);
  // Children keep their order, so index 0 is the copied area and index 1 the copied arrow.
  GameObject& copiedArea = copy.GetTransform().GetChild(0).GetGameObject();
  GameObject& copiedArrow = copy.GetTransform().GetChild(1).GetGameObject();
  EXPECT_EQ(copiedArea.GetTransform().LocalScale(), glm::vec3(2, 1, 2));
  EXPECT_FALSE(copiedArrow.ActiveSelf());

  EXPECT_EQ(copiedLinker.value, 42);
  EXPECT_EQ(copiedLinker.recorder, copiedArea.GetComponent<HookRecorder>());
  EXPECT_EQ(copiedLinker.target, &copiedArrow.GetTransform());
  // World is the new parent, but it was not itself copied, so this pointer is unchanged.
  EXPECT_EQ(copiedLinker.outside, &world);
  EXPECT_EQ(copiedLinker.subscriptions->Count(), 0u);
  // The prototype is untouched.
  EXPECT_EQ(linker.recorder, &recorder);
  EXPECT_EQ(linker.subscriptions->Count(), 1u);
}

TEST_F(InstantiateTest, CopiesRunTheirOwnLifecycleOnlyWhenActive) {
  GameObject& prototype = GameObject::Create("proto");
  prototype.AddComponent<HookRecorder>(&journal);
  // Switched off after it already awoke, so the test can see whether that state leaks into the
  // copy.
  prototype.SetActive(false);
  journal.clear();

  GameObject& copy = GameObject::Instantiate(prototype);
  EXPECT_FALSE(copy.ActiveSelf());
  StepFrames(1);
  EXPECT_TRUE(journal.empty());

  copy.SetActive(true);
  StepFrames(1);
  // The copy awakes for itself although its prototype had done so before. It writes to the same
  // journal because the pointer was copied, and under "proto" because the name was too.
  EXPECT_THAT(journal, ElementsAre("proto.Awake", "proto.OnEnable", "proto.Start"));
}

TEST_F(InstantiateTest, AComponentThatCannotBeCopiedIsLeftOutWithAnError) {
  support::ExpectLog(engine::LogLevel::Error, "Instantiate: a component of proto cannot be copied and was left out");
  GameObject& prototype = GameObject::Create("proto");
  prototype.AddComponent<Uncopyable>();
  // Comes after the component that cannot be copied, showing that copying carries on past the
  // failure.
  prototype.AddComponent<HookRecorder>(&journal);
  GameObject& copy = GameObject::Instantiate(prototype);
  EXPECT_EQ(copy.GetComponent<Uncopyable>(), nullptr);
  EXPECT_NE(copy.GetComponent<HookRecorder>(), nullptr);
  EXPECT_TRUE(Logs().HasContaining(engine::LogLevel::Error, "cannot be copied"));
}

TEST_F(InstantiateTest, CopyingUnderItsOwnPrototypeWorks) {
  GameObject& prototype = GameObject::Create("proto");
  GameObject::Create("child", &prototype.GetTransform());
  GameObject& copy = GameObject::Instantiate(prototype, &prototype.GetTransform());
  // The original child plus the copy make two. The copy has one child, so it did not pick up
  // itself while being attached to the object it was made from.
  EXPECT_EQ(prototype.GetTransform().ChildCount(), 2);
  EXPECT_EQ(copy.GetTransform().ChildCount(), 1);
}

}  // namespace
