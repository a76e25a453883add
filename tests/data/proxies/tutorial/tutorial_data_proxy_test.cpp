/*
 * Checks how the tutorial proxy stores a step, saves it and tells its two observables, the step
 * itself and whether the tutorial is finished. The controller pushes a state in, and
 * SetTutorialStep writes back into that same state. Without a first push, setting a step throws.
 */
#include "data/proxies/tutorial/tutorial_data_proxy.h"

#include <gtest/gtest.h>

#include <vector>

#include "data/data_controller.h"
#include "data/proxies/wallet/proxy_test_kit.h"
#include "engine/reactive/subject.h"
#include "utils/invalid_operation.h"

namespace {

using Data::DataProxy::Tutorial::TutorialDataProxy;
using Data::Types::TutorialStep;

class TutorialDataProxyTest : public ::testing::Test {
 protected:
  TutorialDataProxy tutorial;
  EconTest::CountingSaveSystem saveSystem;
  engine::Subject<bool> focus;
  // Declared last, so the controller is destroyed before the proxy, the save system and the
  // subject it was built from.
  Data::DataController controller{{&tutorial}, saveSystem, focus.AsObservable()};
};

TEST_F(TutorialDataProxyTest, AFinishedStepIsSeenAsFinished) {
  auto state = EconTest::NewGame();
  state->tutorialModel.tutorialStep = TutorialStep::FinishedTutorial;
  controller.SetGameState(std::move(state));
  EXPECT_TRUE(tutorial.IsTutorialFinished().Value());
  EXPECT_EQ(tutorial.TutorialStep().Value(), TutorialStep::FinishedTutorial);
}

TEST_F(TutorialDataProxyTest, SettingAStepSavesOnceAndNotifiesOnlyChanges) {
  controller.SetGameState(EconTest::NewGame());
  std::vector<TutorialStep> steps;
  std::vector<bool> finished;
  // Both observables deliver their current value on subscribing, which is why the expected lists
  // below begin with StartedTutorial and false.
  engine::Disposable a = tutorial.TutorialStep().Subscribe([&](const TutorialStep& s) { steps.push_back(s); });
  engine::Disposable b = tutorial.IsTutorialFinished().Subscribe([&](const bool& f) { finished.push_back(f); });
  saveSystem.saves = 0;

  tutorial.SetTutorialStep(TutorialStep::EarnedDollarsInSlotMachine);
  EXPECT_EQ(saveSystem.saves, 1);
  EXPECT_EQ(controller.CurrentGameState()->tutorialModel.tutorialStep, TutorialStep::EarnedDollarsInSlotMachine);
  // The same step again is saved but not announced: three calls give 3 saves, yet only two new
  // entries in steps. The finished flag changes once, on the last call.
  tutorial.SetTutorialStep(TutorialStep::EarnedDollarsInSlotMachine);
  tutorial.SetTutorialStep(TutorialStep::FinishedTutorial);
  EXPECT_EQ(saveSystem.saves, 3);
  EXPECT_EQ(steps, (std::vector<TutorialStep>{TutorialStep::StartedTutorial, TutorialStep::EarnedDollarsInSlotMachine,
                                              TutorialStep::FinishedTutorial}));
  EXPECT_EQ(finished, (std::vector<bool>{false, true}));
}

TEST(TutorialWithoutStateTest, SettingAStepBeforeTheFirstPushIsRefused) {
  TutorialDataProxy tutorial;
  EXPECT_THROW(tutorial.SetTutorialStep(TutorialStep::FinishedTutorial), Utils::InvalidOperation);
  // The refused step leaves no trace in the flag.
  EXPECT_FALSE(tutorial.IsTutorialFinished().Value());
}

}  // namespace
