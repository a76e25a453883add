/*
 * Checks when the controller activates its queue, in what order and how often. Two fakes write
 * their names into one shared journal, so its contents show the order and its length the number of
 * activations.
 */
#include "infrastructure/interfaces/activate/activatables_controller.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "infrastructure/activatable_queues/game_scene_activatables_queue.h"
#include "support/runtime_fixture.h"

namespace {

using Infrastructure::Interfaces::Activate::ActivatablesController;
using Journal = std::vector<std::string>;

class FakeActivatable final {
 public:
  FakeActivatable(std::string name, Journal& journal) : _name(std::move(name)), _journal(journal) {}
  void Activate() { _journal.push_back(_name); }

 private:
  std::string _name;
  Journal& _journal;
};

class ActivatablesControllerTest : public support::RuntimeFixture {
 protected:
  // Members are built in declaration order, and each one below uses those above: the fakes hold
  // the journal, the queue the fakes, the controller the queue.
  Journal journal;
  FakeActivatable districts{"districts", journal};
  FakeActivatable tutorial{"tutorial", journal};
  ActivatableQueues::GameSceneActivatablesQueue queue{engine::Activation(districts), engine::Activation(tutorial)};
  ActivatablesController controller{queue, GetScheduler()};
  engine::CompositeDisposable bag;
};

TEST_F(ActivatablesControllerTest, ActivatesDistrictsThenTutorialOnceOnTheNextFrame) {
  controller.Initialize();
  EXPECT_TRUE(journal.empty()) << "nothing activates in the frame the scope was built in";

  StepFrames(1);
  EXPECT_EQ(journal, (Journal{"districts", "tutorial"}));

  StepFrames(5);
  EXPECT_EQ(journal.size(), 2u) << "activation happens once per scope";
  controller.Dispose();
}

// Initialize runs inside the first stepped frame, so the activation it schedules belongs to the
// second and must not slip into the pass already running.
TEST_F(ActivatablesControllerTest, ActivatesInsideAFrameOnTheFollowingFrame) {
  // A scope built while a frame runs (a scene finishing its load in a frame timer).
  GetScheduler().NextFrame([this] { controller.Initialize(); }).AddTo(bag);
  StepFrames(1);
  EXPECT_TRUE(journal.empty());
  StepFrames(1);
  EXPECT_EQ(journal, (Journal{"districts", "tutorial"}));
}

// Dispose has to cancel the activation already scheduled; several frames are stepped so that a
// late one would show too.
TEST_F(ActivatablesControllerTest, AScopeDisposedInTheFrameItWasBuiltActivatesNothing) {
  controller.Initialize();
  controller.Dispose();
  StepFrames(3);
  EXPECT_TRUE(journal.empty());
}

}  // namespace
