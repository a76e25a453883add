/*
 * Checks the scene manager directly, with scenes made in code and no files. Each test starts with
 * an active scene called Untitled next to a persistent scene, which holds the objects marked
 * DontDestroyOnLoad and counts towards SceneCount. The tests follow objects as scenes are created,
 * made active and unloaded.
 */
#include "engine/core/scene_manager.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "hook_recorder.h"
#include "support/runtime_fixture.h"
#include "support/log_expectations.h"

namespace {

using ::testing::ElementsAre;
using engine::GameObject;

class SceneManagerTest : public support::RuntimeFixture {
 protected:
  engine::SceneManager& Scenes() { return GetRuntime().GetScenes(); }
  std::vector<std::string> journal;
};

TEST_F(SceneManagerTest, NewRootsGoToTheActiveScene) {
  engine::Scene& town = Scenes().CreateScene("Town1GameScene");
  // Creating a scene does not make it active; new roots go to it only after SetActiveScene.
  EXPECT_EQ(Scenes().ActiveScene().Name(), "Untitled");
  Scenes().SetActiveScene(town);
  GameObject& object = GameObject::Create("house");
  EXPECT_EQ(&object.GetScene(), &town);
  EXPECT_EQ(Scenes().FindScene("Town1GameScene"), &town);
  EXPECT_EQ(Scenes().FindScene("nope"), nullptr);
}

TEST_F(SceneManagerTest, UnloadingDestroysTheScenesObjectsButNotPersistentOnes) {
  engine::Scene& town = Scenes().CreateScene("Town1GameScene");
  Scenes().SetActiveScene(town);
  GameObject::Create("house").AddComponent<HookRecorder>(&journal);
  GameObject& keeper = GameObject::Create("keeper");
  keeper.AddComponent<HookRecorder>(&journal);
  keeper.DontDestroyOnLoad();
  // Drops the hooks recorded while the objects were set up, leaving only those that the unload
  // causes.
  journal.clear();
  std::vector<std::string> unloading;
  auto watch = Scenes().SceneUnloading().Subscribe([&](engine::Scene* scene) { unloading.push_back(scene->Name()); });

  // The reference to town must not be used after this call, so the checks below look the scene up
  // by name.
  Scenes().UnloadScene(town);

  EXPECT_THAT(journal, ElementsAre("house.OnDisable", "house.OnDestroy"));
  EXPECT_THAT(unloading, ElementsAre("Town1GameScene"));
  EXPECT_EQ(Scenes().FindScene("Town1GameScene"), nullptr);
  EXPECT_EQ(Scenes().ActiveScene().Name(), "Untitled");
  EXPECT_EQ(GameObject::Find("keeper"), &keeper);
  EXPECT_EQ(keeper.GetScene().Name(), "DontDestroyOnLoad");
}

TEST_F(SceneManagerTest, UnloadingTheOnlySceneLeavesAFreshActiveOne) {
  // The reference is good only until the unload; afterwards the active scene is fetched again.
  engine::Scene& first = Scenes().ActiveScene();
  GameObject::Create("thing");
  Scenes().UnloadScene(first);
  EXPECT_EQ(Scenes().ActiveScene().RootCount(), 0);
  EXPECT_EQ(Scenes().SceneCount(), 2);  // persistent + the fresh one
}

TEST_F(SceneManagerTest, ThePersistentSceneStays) {
  // Both calls below log a warning with this beginning, one for unloading and one for activating,
  // hence the count of two.
  support::ExpectLog(engine::LogLevel::Warning, "The persistent scene cannot be ");
  Scenes().UnloadScene(Scenes().PersistentScene());
  Scenes().SetActiveScene(Scenes().PersistentScene());
  EXPECT_EQ(Logs().Count(engine::LogLevel::Warning), 2);
  EXPECT_NE(&Scenes().ActiveScene(), &Scenes().PersistentScene());
}

TEST_F(SceneManagerTest, DontDestroyOnLoadOnAChildMovesItsRoot) {
  GameObject& root = GameObject::Create("root");
  GameObject& child = GameObject::Create("child", &root.GetTransform());
  // A child stays under its parent, so the request on the child has to move the whole tree,
  // starting from its root.
  child.DontDestroyOnLoad();
  EXPECT_EQ(&root.GetScene(), &Scenes().PersistentScene());
  EXPECT_EQ(child.GetTransform().Parent(), &root.GetTransform());
}

}  // namespace
