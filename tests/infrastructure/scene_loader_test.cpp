/*
 * Checks SceneLoader on a runtime whose frames the tests step themselves. Asking for the active
 * scene runs the callback inside Load, while another scene arrives over later frames and its
 * callback finds it already active. The scenes come from minimal assets the fixture writes.
 */
#include "infrastructure/scene_management/scene_loader.h"

#include <gtest/gtest.h>

#include "engine/core/scene_manager.h"
#include "startup_test_assets.h"
#include "support/runtime_fixture.h"

namespace {

using SceneManagement::SceneLoader;
using SceneManagement::SceneNames;

class SceneLoaderTest : public support::RuntimeFixture {
 protected:
  // Built before a test body runs, so the scene files exist by the first Load.
  startup_test::MinimalSceneAssets assets;
  SceneLoader loader{GetRuntime()};
};

TEST_F(SceneLoaderTest, TheActiveSceneCallsBackAtOnceAndLoadsNothing) {
  engine::SceneManager& scenes = GetRuntime().GetScenes();
  engine::Scene& boot = scenes.CreateScene("BootScene");
  scenes.SetActiveScene(boot);

  int calls = 0;
  loader.Load(SceneNames::BootScene, [&] { ++calls; });

  EXPECT_EQ(calls, 1);
  EXPECT_FALSE(scenes.IsLoading());
  StepFrames(3);
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(&scenes.ActiveScene(), &boot);
}

TEST_F(SceneLoaderTest, AnotherSceneLoadsInTheBackgroundAndCallsBackWhenItIsActive) {
  engine::SceneManager& scenes = GetRuntime().GetScenes();
  std::string activeAtCallback;
  loader.Load(SceneNames::Town2GameScene, [&] { activeAtCallback = scenes.ActiveScene().Name(); });

  EXPECT_TRUE(activeAtCallback.empty()) << "a load takes at least a frame";
  EXPECT_EQ(scenes.BackgroundLoadingPriority(), engine::ThreadPriority::Low);
  // Sixty frames cap the wait, so a load that never finishes fails the check below instead of
  // hanging.
  for (int i = 0; i < 60 && activeAtCallback.empty(); ++i) StepFrames(1);
  EXPECT_EQ(activeAtCallback, "Town2GameScene");
}

TEST_F(SceneLoaderTest, WorksWithoutACallback) {
  loader.Load(SceneNames::Town1GameScene);
  StepFrames(10);
  EXPECT_EQ(GetRuntime().GetScenes().ActiveScene().Name(), "Town1GameScene");
}

}  // namespace
