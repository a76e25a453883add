/*
 * Checks loading scenes over several frames: the order of events when one scene replaces another,
 * what survives, how objects are rebuilt from JSON, and how many frames a load takes with and
 * without a time budget. Scenes are written by the fixture, loads are asked for through the scene
 * manager, and nothing completes until frames are stepped. A small component writes its lifecycle
 * hooks into a shared journal, which the tests compare with the expected order.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/component_registry.h"
#include "engine/core/game_object.h"
#include "engine/core/scene_manager.h"
#include "scene_file_fixture.h"
#include "support/log_expectations.h"

namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using engine::GameObject;
using engine::LogLevel;

// Global because the components are created by the loader, which has no way to hand them the
// test's journal. Null means nobody is listening.
std::vector<std::string>* g_journal = nullptr;

// Journals its lifecycle hooks as "<object>.<hook>".
class Journaled : public engine::ComponentOf<Journaled> {
 public:
  void Awake() override { Write("Awake"); }
  void OnEnable() override { Write("OnEnable"); }
  void Start() override { Write("Start"); }
  void OnDestroy() override { Write("OnDestroy"); }

 private:
  void Write(const char* hook) {
    // The null check matters for components destroyed after the fixture has let go of the journal.
    if (g_journal != nullptr) g_journal->push_back(GetGameObject().Name() + "." + hook);
  }
};

// The journal is a member of this class, so it is gone before the base fixture is torn down.
// Clearing the pointer in the destructor keeps later hooks from writing into a destroyed vector.
class SceneLoadingTest : public SceneFileFixture {
 protected:
  SceneLoadingTest() {
    g_journal = &journal;
    engine::ComponentRegistry::Global().Register<Journaled>("Journaled");
  }
  ~SceneLoadingTest() override { g_journal = nullptr; }

  void WriteSimpleScene(const std::string& name, const std::string& objectName) {
    WriteScene(name, R"({"objects": [{"name": ")" + objectName + R"(", "components": [{"type": "Journaled"}]}]})");
  }

  std::vector<std::string> journal;
};

TEST_F(SceneLoadingTest, LoadReplacesTheOldSceneAfterItsObjectsAreGone) {
  WriteSimpleScene("First", "old");
  WriteSimpleScene("Second", "new");
  ASSERT_TRUE(Load("First"));
  GameObject* old = FindInActiveScene("old");
  ASSERT_NE(old, nullptr);
  // Shows that what an object owns is disposed after its OnDestroy hook.
  old->AddDisposable(engine::Disposable([this] { journal.push_back("old.disposed"); }));
  // The subscriptions are held in variables for the length of the test, so both events are still
  // heard during the second load.
  auto unloading = Scenes().SceneUnloading().Subscribe([this](engine::Scene* s) { journal.push_back("unloading " + s->Name()); });
  auto loaded = Scenes().SceneLoaded().Subscribe([this](engine::Scene* s) { journal.push_back("loaded " + s->Name()); });
  // Lets the first scene's pending Start run; the journal is then cleared so that it holds the
  // second load alone.
  StepFrames(1);
  journal.clear();

  bool completed = false;
  auto operation = Scenes().LoadSceneAsync("Second", [&] {
    completed = true;
    journal.push_back("completed");
  });
  // Asking for a load changes nothing yet: the old scene stays active until frames pass.
  EXPECT_FALSE(completed);
  EXPECT_EQ(Scenes().ActiveScene().Name(), "First");
  // The limit of ten turns a load that never ends into a failed check instead of a hang.
  for (int i = 0; i < 10 && !operation->IsDone(); ++i) StepFrames(1);
  ASSERT_TRUE(completed);
  // Start comes a frame after Awake and OnEnable, so it needs this extra step to appear at the end
  // of the journal.
  StepFrames(1);

  EXPECT_THAT(journal, ElementsAre("unloading First", "old.OnDestroy", "old.disposed", "new.Awake", "new.OnEnable",
                                   "loaded Second", "completed", "new.Start"));
  EXPECT_EQ(Scenes().ActiveScene().Name(), "Second");
  EXPECT_EQ(Scenes().FindScene("First"), nullptr);
  EXPECT_EQ(Scenes().SceneCount(), 2);  // the persistent scene and Second
  EXPECT_EQ(Logs().Count(LogLevel::Error), 0);
}

TEST_F(SceneLoadingTest, PersistentObjectsSurviveEveryLoad) {
  WriteSimpleScene("First", "a");
  WriteSimpleScene("Second", "b");
  GameObject& keeper = GameObject::Create("keeper");
  keeper.AddComponent<Journaled>();
  // Takes the object out of the fate of the active scene; the three loads that follow would
  // otherwise destroy it.
  keeper.DontDestroyOnLoad();
  ASSERT_TRUE(Load("First"));
  ASSERT_TRUE(Load("Second"));
  ASSERT_TRUE(Load("First"));
  // Compares addresses: it must be the same object, not one made anew under the same name.
  EXPECT_EQ(GameObject::Find("keeper"), &keeper);
  EXPECT_THAT(journal, ::testing::Not(::testing::Contains("keeper.OnDestroy")));
  EXPECT_EQ(Scenes().ActiveScene().Name(), "First");
}

TEST_F(SceneLoadingTest, ObjectsKeepTheirTransformsActiveFlagsAndHierarchy) {
  WriteScene("Layout", R"({"objects": [
    {"name": "Root", "position": [1, 2, 3], "rotation": [0, 90, 0], "scale": 2, "children": [
      {"name": "Child", "position": [0, 0, 1], "active": false, "components": [{"type": "Journaled"}]}
    ]},
    {"name": "Second", "scale": [1, 2, 3]}
  ]})");
  ASSERT_TRUE(Load("Layout"));
  GameObject* root = FindInActiveScene("Root");
  GameObject* child = FindInActiveScene("Root/Child");
  ASSERT_NE(root, nullptr);
  ASSERT_NE(child, nullptr);
  EXPECT_NEAR(root->GetTransform().LocalEulerAngles().y, 90.f, 1e-3f);
  // A single number in the file scales the three axes alike.
  EXPECT_EQ(root->GetTransform().LocalScale(), glm::vec3(2.f));
  // (0, 0, 1) turned 90° about y and doubled: (2, 0, 0) from the root.
  const glm::vec3 world = child->GetTransform().Position();
  // The root's position (1, 2, 3) plus the offset (2, 0, 0) gives (3, 2, 3).
  EXPECT_NEAR(world.x, 3.f, 1e-4f);
  EXPECT_NEAR(world.y, 2.f, 1e-4f);
  EXPECT_NEAR(world.z, 3.f, 1e-4f);
  EXPECT_FALSE(child->ActiveSelf());
  EXPECT_TRUE(journal.empty()) << "an inactive object's components do not wake up";
  EXPECT_EQ(Scenes().ActiveScene().GetRoot(1).Name(), "Second");
}

TEST_F(SceneLoadingTest, AtLeastOneFramePassesAndBigScenesSpreadOverFrames) {
  std::string objects;
  // Builds 300 objects named o0 to o299, with a comma before each but the first.
  for (int i = 0; i < 300; ++i) objects += std::string(i == 0 ? "" : ",") + R"({"name": "o)" + std::to_string(i) + "\"}";
  WriteScene("Big", R"({"objects": [)" + objects + "]}");
  Scenes().SetBackgroundLoadingPriority(engine::ThreadPriority::Low);
  auto operation = Scenes().LoadSceneAsync("Big");
  int frames = 0;
  float lastProgress = 0.f;
  while (!operation->IsDone() && frames < 100) {
    StepFrames(1);
    ++frames;
    // Progress may stand still between frames but must not fall back.
    EXPECT_GE(operation->Progress(), lastProgress);
    lastProgress = operation->Progress();
  }
  // One frame to read, five batches of 64 objects.
  EXPECT_EQ(frames, 6);
  // 300 objects at 64 a batch make four full batches and one of 44, so the last, partly filled
  // batch has to be loaded too.
  EXPECT_EQ(Scenes().ActiveScene().RootCount(), 300);
}

// Frames a load of `scene` takes from the one it was asked in, at the lowest priority (64 objects a batch).
int FramesToLoad(engine::SceneManager& scenes, const std::function<void(int)>& stepFrames, const std::string& scene) {
  scenes.SetBackgroundLoadingPriority(engine::ThreadPriority::Low);
  auto operation = scenes.LoadSceneAsync(scene);
  // A load finished within the call would give 0, which no case expects, so it shows up as a
  // failure.
  if (operation->IsDone()) return 0;
  int frames = 0;
  // A load that never ends gives 100 here, again a number that no case expects.
  while (!operation->IsDone() && frames < 100) {
    stepFrames(1);
    ++frames;
  }
  return frames;
}

TEST_F(SceneLoadingTest, AFrameBudgetTakesStepsUntilItIsSpent) {
  std::string objects;
  for (int i = 0; i < 300; ++i) objects += std::string(i == 0 ? "" : ",") + R"({"name": "o)" + std::to_string(i) + "\"}";
  WriteScene("Big", R"({"objects": [)" + objects + "]}");
  WriteScene("Empty", R"({"objects": []})");
  // The helper is a free function without access to the fixture, so stepping is handed to it.
  const auto step = [this](int frames) { StepFrames(frames); };
  struct Case {
    const char* what;
    double budget;
    int frames;
  };
  // Without a budget (or with one that is no budget) a frame takes one step: the read, then five batches.
  // A budget spent by any step does the same; one that outlasts the load takes it all in a frame, never
  // in the frame it is asked in.
  const Case cases[] = {{"none", 0.0, 6},
                        {"negative", -1.0, 6},
                        {"not a number", std::numeric_limits<double>::quiet_NaN(), 6},
                        {"a nanosecond", 1e-9, 6},
                        {"an hour", 3600.0, 1},
                        {"unbounded", std::numeric_limits<double>::infinity(), 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ASSERT_TRUE(Load("Empty"));  // so that every case really loads Big
    // Set after Empty has loaded. From the second case on, Empty itself loads under the budget of
    // the case before, which does not affect the count for Big.
    GetApplication().SetSceneLoadFrameBudget(c.budget);
    EXPECT_EQ(FramesToLoad(Scenes(), step, "Big"), c.frames);
    EXPECT_EQ(Scenes().ActiveScene().RootCount(), 300);
  }
}

TEST_F(SceneLoadingTest, UnderABudgetACommitEndsItsFrameAndTheNextLoadGoesOnAFrameLater) {
  WriteSimpleScene("First", "a");
  WriteSimpleScene("Second", "b");
  // An hour is far more than both loads need, so only the rule that a commit ends its frame can
  // keep them apart.
  GetApplication().SetSceneLoadFrameBudget(3600.0);
  std::vector<std::string> done;
  // The callback notes the active scene's name, which shows that the new scene is already in place
  // when it runs.
  Scenes().LoadSceneAsync("First", [&] { done.push_back(Scenes().ActiveScene().Name()); });
  Scenes().LoadSceneAsync("Second", [&] { done.push_back(Scenes().ActiveScene().Name()); });
  StepFrames(1);
  EXPECT_THAT(done, ElementsAre("First"));
  // No Start yet: the scene was put in place in this frame, and its objects start in the next one.
  EXPECT_THAT(journal, ElementsAre("a.Awake", "a.OnEnable"));
  StepFrames(1);
  EXPECT_THAT(done, ElementsAre("First", "Second"));
  // The first scene started before the second replaced it.
  EXPECT_THAT(journal, ElementsAre("a.Awake", "a.OnEnable", "a.Start", "a.OnDestroy", "b.Awake", "b.OnEnable"));
}

TEST_F(SceneLoadingTest, UnderABudgetAFailedLoadIsLoggedAndTheNextOneStillLoads) {
  support::ExpectLog(LogLevel::Error, "Scene Broken not loaded: ");
  // The JSON stops inside the array, so reading it fails.
  WriteScene("Broken", R"({"objects": [)");
  WriteSimpleScene("Good", "g");
  GetApplication().SetSceneLoadFrameBudget(3600.0);
  auto broken = Scenes().LoadSceneAsync("Broken", [] { ADD_FAILURE() << "a failed load never calls back"; });
  auto good = Scenes().LoadSceneAsync("Good");
  StepFrames(1);
  EXPECT_TRUE(broken->Failed());
  // The failure used up the frame despite the large budget; the waiting load is served in the
  // next.
  EXPECT_FALSE(good->IsDone());
  StepFrames(1);
  EXPECT_TRUE(good->IsDone() && !good->Failed());
  EXPECT_EQ(Scenes().ActiveScene().Name(), "Good");
  // Exactly one error: the load that follows must not add another.
  EXPECT_EQ(Logs().Count(LogLevel::Error), 1);
}

// No budget is set here, so each load takes several frames, and the second is asked for while the
// first is still waiting. It must queue, not replace or cancel the first.
TEST_F(SceneLoadingTest, LoadsAskedForDuringALoadFollowInOrder) {
  WriteSimpleScene("First", "a");
  WriteSimpleScene("Second", "b");
  std::vector<std::string> done;
  Scenes().LoadSceneAsync("First", [&] { done.push_back(Scenes().ActiveScene().Name()); });
  Scenes().LoadSceneAsync("Second", [&] { done.push_back(Scenes().ActiveScene().Name()); });
  EXPECT_TRUE(Scenes().IsLoading());
  StepFrames(10);
  EXPECT_THAT(done, ElementsAre("First", "Second"));
  EXPECT_FALSE(Scenes().IsLoading());
}

// With no objects there is no batch to build, yet the load must still finish and make the scene
// active.
TEST_F(SceneLoadingTest, AnEmptySceneLoads) {
  WriteScene("BootScene", R"({"objects": []})");
  ASSERT_TRUE(Load("BootScene"));
  EXPECT_EQ(Scenes().ActiveScene().Name(), "BootScene");
  EXPECT_EQ(Scenes().ActiveScene().RootCount(), 0);
}

}  // namespace
