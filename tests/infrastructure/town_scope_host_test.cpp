/*
 * Checks that the host keeps a town scope in step with its scene: built and initialized while the
 * scene loads, activated a frame later, and disposed when the scene goes. Small scene files
 * written to a temporary directory are loaded through the real scene manager, and a fake scope
 * journals its steps. The tests load a scene, step frames and compare the journal, so the number
 * of frames stepped decides whether activations should be in it. Stopping and disposing are
 * separate steps: a stopped scope remains the current one until its scene is replaced.
 */
#include "infrastructure/composition/town_scope_host.h"

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "engine/core/scene_manager.h"
#include "infrastructure/activatable_queues/game_scene_activatables_queue.h"
#include "infrastructure/composition/application_scope.h"
#include "infrastructure/composition/scope_objects.h"
#include "infrastructure/interfaces/activate/activatables_controller.h"
#include "startup_test_assets.h"
#include "support/runtime_fixture.h"
#include "support/log_expectations.h"

namespace {

using Infrastructure::Composition::ITownScope;
using Infrastructure::Composition::ScopeObjects;
using Infrastructure::Composition::TownScopeHost;
using Journal = std::vector<std::string>;

class JournalActivatable final {
 public:
  JournalActivatable(std::string name, Journal& journal) : _name(std::move(name)), _journal(journal) {}
  void Activate() { _journal.push_back("activate " + _name); }

 private:
  std::string _name;
  Journal& _journal;
};

// A town scope in miniature: the activation pair of the real one, and a journal of its steps that also
// notes whether the scene's objects were still there when it ended.
class FakeTownScope final : public ITownScope {
 public:
  FakeTownScope(engine::Scene& scene, Journal& journal, engine::Scheduler& scheduler)
      : _scene(scene), _journal(journal) {
    auto& districts = _objects.Make<JournalActivatable>("districts " + scene.Name(), journal);
    auto& tutorial = _objects.Make<JournalActivatable>("tutorial " + scene.Name(), journal);
    // The queue is given the districts before the tutorial, and the first test expects the
    // activations in that order.
    auto& queue = _objects.Make<ActivatableQueues::GameSceneActivatablesQueue>(_objects.ActivationOf(districts),
                                                                              _objects.ActivationOf(tutorial));
    _objects.Make<Infrastructure::Interfaces::Activate::ActivatablesController>(queue, scheduler);
    _journal.push_back("build " + scene.Name());
  }
  void Initialize() override {
    _journal.push_back("initialize " + _scene.Name());
    _objects.Initialize();
  }
  void Stop() override {
    _journal.push_back("stop " + _scene.Name());
    _objects.Stop();
  }
  void Dispose() override {
    // Read before the objects are disposed, so the journal shows whether the host ended the scope
    // while the scene still had its root objects. A host that disposed after the scene was emptied
    // would leave "without objects" and fail the comparisons.
    const bool objectsThere = _scene.RootCount() > 0;
    _journal.push_back("dispose " + _scene.Name() + (objectsThere ? " with its objects" : " without objects"));
    _objects.Dispose();
  }

 private:
  engine::Scene& _scene;
  Journal& _journal;
  ScopeObjects _objects;
};

class TownScopeHostTest : public support::RuntimeFixture {
 protected:
  // The factory lambda keeps the fixture's address and writes to its journal whenever a town
  // loads, so the fixture must stay in place as long as the host can build scopes.
  TownScopeHostTest()
      : host(GetRuntime().GetScenes(), &Infrastructure::Composition::ApplicationScope::IsTownScene,
             [this](engine::Scene& scene) { return std::make_unique<FakeTownScope>(scene, journal, GetScheduler()); }) {}

  // The host ends with its scene manager's runtime in the game; here before it.
  void TearDown() override {
    host.Dispose();
    RuntimeFixture::TearDown();
  }

  void Load(const std::string& scene) {
    bool loaded = false;
    GetRuntime().GetScenes().LoadSceneAsync(scene, [this, scene, &loaded] {
      journal.push_back("loaded " + scene);
      loaded = true;
    });
    // Stops stepping right after the frame in which the callback ran, 60 frames at most. Tests
    // rely on this to act before the next frame, where the activations come.
    for (int i = 0; i < 60 && !loaded; ++i) StepFrames(1);
    ASSERT_TRUE(loaded) << scene;
  }

  // Declaration order matters: the assets are in place and the journal exists before the host is
  // made, and both outlive it.
  startup_test::MinimalSceneAssets assets;
  Journal journal;
  TownScopeHost host;
};

TEST_F(TownScopeHostTest, EachTownSceneGetsItsOwnScopeForAsLongAsItIsLoaded) {
  Load("BootScene");
  EXPECT_EQ(host.CurrentScope(), nullptr) << "the boot scene is not a town";

  Load("Town1GameScene");
  // Activation comes one frame after the load; without this step the two "activate" entries would
  // be missing.
  StepFrames(1);
  EXPECT_EQ(journal, (Journal{"loaded BootScene", "build Town1GameScene", "initialize Town1GameScene",
                              "loaded Town1GameScene", "activate districts Town1GameScene",
                              "activate tutorial Town1GameScene"}));

  journal.clear();
  Load("Town2GameScene");
  // No frame is stepped after this load, so Town2 has no activations yet. The old scope is
  // disposed before the new one is built, so the two never overlap.
  EXPECT_EQ(journal, (Journal{"dispose Town1GameScene with its objects", "build Town2GameScene",
                              "initialize Town2GameScene", "loaded Town2GameScene"}));
  EXPECT_EQ(host.CurrentScene(), &GetRuntime().GetScenes().ActiveScene());

  journal.clear();
  // Ends the scope while its scene is still loaded. TearDown calls Dispose again, so a second call
  // has to be harmless.
  host.Dispose();
  EXPECT_EQ(journal, (Journal{"dispose Town2GameScene with its objects"}));
  EXPECT_EQ(host.CurrentScope(), nullptr);
}

TEST_F(TownScopeHostTest, AStoppedScopeEndsItsWorkAtOnceAndGoesWithItsScene) {
  host.StopCurrentScope();  // no town yet: nothing to stop
  Load("Town1GameScene");
  journal.clear();

  // Stopped in the frame its scene is built: the activation a frame later never comes.
  host.StopCurrentScope();
  StepFrames(2);
  EXPECT_EQ(journal, (Journal{"stop Town1GameScene"}));
  EXPECT_NE(host.CurrentScope(), nullptr) << "its objects stay while the scene does";

  Load("Town2GameScene");
  // The journal was not cleared after the stop, so its entry comes first. Dispose follows only
  // now, when the scene is replaced, which shows that stopping does not stand in for disposing.
  EXPECT_EQ(journal, (Journal{"stop Town1GameScene", "dispose Town1GameScene with its objects", "build Town2GameScene",
                              "initialize Town2GameScene", "loaded Town2GameScene"}));
}

TEST_F(TownScopeHostTest, ATownUnloadedInTheFrameItsScopeWasBuiltActivatesNothing) {
  bool loaded = false;
  GetRuntime().GetScenes().LoadSceneAsync("Town1GameScene", [this, &loaded] {
    loaded = true;
    // Unloads from inside the load callback, after the scope is built and initialized but before
    // the frame that would activate it. The three frames stepped later would show an activation
    // still pending.
    GetRuntime().GetScenes().UnloadScene(GetRuntime().GetScenes().ActiveScene());
  });
  for (int i = 0; i < 60 && !loaded; ++i) StepFrames(1);
  ASSERT_TRUE(loaded);
  StepFrames(3);

  EXPECT_EQ(journal, (Journal{"build Town1GameScene", "initialize Town1GameScene",
                              "dispose Town1GameScene with its objects"}));
}

TEST_F(TownScopeHostTest, AScopeThatCannotBeBuiltIsReportedAndTheSceneRunsWithoutOne) {
  support::ExpectLog(engine::LogLevel::Error, "The town scope of Town1GameScene cannot be built: scene Town1GameScene has no MainScreenView");
  // A second host on the same scene manager, beside the fixture's own, which still builds its fake
  // scope for this scene. The checks therefore ask this host for its scope and leave the journal
  // alone.
  TownScopeHost failing(GetRuntime().GetScenes(), &Infrastructure::Composition::ApplicationScope::IsTownScene,
                        [](engine::Scene&) -> std::unique_ptr<ITownScope> {
                          throw std::runtime_error("scene Town1GameScene has no MainScreenView");
                        });
  Load("Town1GameScene");

  EXPECT_EQ(failing.CurrentScope(), nullptr);
  EXPECT_TRUE(Logs().Has(engine::LogLevel::Error,
                         "The town scope of Town1GameScene cannot be built: scene Town1GameScene has no MainScreenView"));
  // The factory's exception ends in the log and does not break the load: the town is still the
  // active scene.
  EXPECT_EQ(GetRuntime().GetScenes().ActiveScene().Name(), "Town1GameScene");
}

}  // namespace
