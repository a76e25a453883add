/*
 * Drives a real slot machines controller through simulated time, with two machines built in the
 * scene and recorded callbacks in place of the popup. A test adjusts the scene or data, calls
 * Start, then moves the character or changes the token count and lets frames pass with Advance.
 * Results are read from the recorded show and close requests, the district counters, the timer
 * fills, the arrows and the tokens left on the backpack. Changes to the views that the controller
 * must see at creation have to come before Start.
 */
#include <optional>
#include <vector>

#include <gtest/gtest.h>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/log.h"
#include "engine/physics/box_collider.h"
#include "engine/render/mesh_renderer.h"
#include "game/arrow/arrow_view.h"
#include "game/interaction_area/delayed_interaction_area_view.h"
#include "game/slot_machine/fake_slot_machine_proxies.h"
#include "game/slot_machine/slot_machine_presenter.h"
#include "game/slot_machine/slot_machine_view.h"
#include "game/slot_machine/slot_machines_controller.h"
#include "game/support/world_fixture.h"
#include "support/log_expectations.h"

namespace game_test {
namespace {

using namespace slot_machine_fakes;
using Data::Types::DistrictType;
using Game::Arrow::ArrowView;
using Game::SlotMachine::SlotMachinePresenter;
using Game::SlotMachine::SlotMachinesController;
using Game::SlotMachine::SlotMachineView;
using Screens::SlotMachinePopup::ISlotMachine;

// Local rest position of the arrow mesh. Tests compare against it exactly, so stopping the bob has
// to restore this value and not merely come close.
constexpr glm::vec3 ArrowRest{0.f, 0.1f, 0.f};

// Two machines beside the character, their 1.6-wide areas at x = +6 (District2) and x = −6 (District3),
// each with its timer fill, tokens root and (hidden) arrow. Start() makes the controller with the data
// as the test has set it; the popup's show and close requests are recorded.
class SlotMachinesTest : public WorldFixture {
 protected:
  // Plain pointers into the scene, which this struct does not own. The area is the world point the
  // character is put on to enter the trigger.
  struct Machine {
    SlotMachineView* view = nullptr;
    engine::MeshRenderer* fill = nullptr;
    ArrowView* arrow = nullptr;
    glm::vec3 area{0.f};
  };

  // The order fixes the indices used throughout: 0 is the District2 machine and 1 is the District3
  // machine.
  SlotMachinesTest() {
    machines.push_back(MakeMachine("MachineA", {6.f, 0.f, 0.f}, DistrictType::District2));
    machines.push_back(MakeMachine("MachineB", {-6.f, 0.f, 0.f}, DistrictType::District3));
  }
  void TearDown() override {
    // The controller was given the character's presenter, which the base TearDown destroys, so the
    // controller has to go first.
    controller.reset();
    WorldFixture::TearDown();
  }

  static Machine MakeMachine(const char* name, glm::vec3 area, DistrictType district) {
    Machine machine;
    machine.area = area;
    engine::GameObject& root = engine::GameObject::Create(name);
    // The root stays inactive while its parts are added and wired, and is switched on once the
    // view has its area, tokens root and arrow.
    root.SetActive(false);
    // The root is set back by 1.3 and the area child is pushed forward by 1.3, so the trigger ends
    // up exactly on the requested point. For MachineA the root is at (6, 0, −1.3) and the area at
    // (6, 0, 0).
    root.GetTransform().SetPosition(area - glm::vec3(0.f, 0.f, 1.3f));
    machine.view = &root.AddComponent<SlotMachineView>();
    engine::GameObject& areaObject = engine::GameObject::Create("Area", &root.GetTransform());
    areaObject.GetTransform().SetLocalPosition({0.f, 0.f, 1.3f});
    auto& trigger = areaObject.AddComponent<engine::BoxCollider>();
    trigger.SetSize({1.6f, 2.f, 1.6f});
    // Raising the centre by half the height makes the box span 0 to 2 above the ground. In x,
    // MachineA's box runs from 5.2 to 6.8, which leaves the origin, where Leave() puts the
    // character, outside.
    trigger.SetCenter({0.f, 1.f, 0.f});
    trigger.SetIsTrigger(true);
    machine.fill =
        &engine::GameObject::Create("TimerFill", &areaObject.GetTransform()).AddComponent<engine::MeshRenderer>();
    machine.fill->SetFillAmount(0.f);
    auto& areaView = areaObject.AddComponent<Game::InteractionArea::DelayedInteractionAreaView>();
    areaView.timerFill = machine.fill;
    machine.view->interactionAreaView = &areaView;
    engine::GameObject& tokensRoot = engine::GameObject::Create("TokensRoot", &root.GetTransform());
    tokensRoot.GetTransform().SetLocalPosition({0.f, 1.2f, 0.f});
    machine.view->tokensRoot = &tokensRoot.GetTransform();
    engine::GameObject& arrow = engine::GameObject::Create("Arrow", &root.GetTransform());
    arrow.SetActive(false);
    arrow.GetTransform().SetLocalPosition({0.f, 2.7f, 0.f});
    machine.arrow = &arrow.AddComponent<ArrowView>();
    engine::GameObject& mesh = engine::GameObject::Create("ArrowMesh", &arrow.GetTransform());
    mesh.GetTransform().SetLocalPosition(ArrowRest);
    machine.arrow->arrowTransform = &mesh.GetTransform();
    machine.view->arrowView = machine.arrow;
    root.SetActive(true);
    machine.view->SetDistrictType(district);
    return machine;
  }

  // Kept out of the constructor so that a test can first hide a machine or take away its area.
  void Start() {
    std::vector<SlotMachineView*> views;
    for (const Machine& machine : machines) views.push_back(machine.view);
    // The callbacks capture this and write to shown and closed, which outlive the controller
    // because TearDown resets it first.
    controller.emplace(
        views, [this](ISlotMachine* machine) { shown.push_back(machine); }, [this] { ++closed; }, *presenter,
        &mainScreen, character, tutorial, districts, GetScheduler());
    controller->Initialize();
  }
  // The index is a position among the presenters the controller made. It matches the index in
  // machines as long as no earlier machine was left out.
  SlotMachinePresenter& MachinePresenter(int index) { return *controller->Presenters().at(index); }
  // Moves the character in one jump without walking; the tests then call Advance so that the
  // change of area can be noticed.
  void Enter(int index) { presenter->SetPosition(machines.at(index).area); }
  void Leave() { presenter->SetPosition({0.f, 0.f, 0.f}); }
  // Tokens jump onto the backpack from beside the character and land (1 s).
  void Carry(int tokens) {
    for (int i = 0; i < tokens; ++i) {
      Game::Token::TokenView& token = tokenFactory->Create(view->GetTransform());
      token.SetPosition(view->Position() + glm::vec3(1.f, 0.f, 0.f));
      // A fatal assertion ends only this helper and not the test that called it, so a test relying
      // on the load should check the token count afterwards.
      ASSERT_TRUE(presenter->TryReceiveToken(token));
    }
    Advance(1.1f);
  }
  static glm::vec3 Facing(const ArrowView& arrow) {
    // Turns the forward axis by the mesh's local rotation: no turn gives (0, 0, 1), and a quarter
    // turn about y gives (1, 0, 0).
    return arrow.arrowTransform->LocalRotation() * glm::vec3(0.f, 0.f, 1.f);
  }

  std::vector<Machine> machines;
  FakeTutorialDataProxy tutorial;
  MachineCountsDistrictsDataProxy districts;
  std::optional<SlotMachinesController> controller;
  std::vector<ISlotMachine*> shown;
  int closed = 0;
};

TEST_F(SlotMachinesTest, StandingHalfASecondOpensThePopupWithTheMachineAndCountsItsDistrictLeavingEarlierDoesNot) {
  Start();
  Enter(0);
  Advance(0.45f);
  // A steady fill would stand at 0.9 after 0.45 of 0.5 seconds; the lower bound leaves room for
  // frame timing.
  EXPECT_GT(machines[0].fill->FillAmount(), 0.75f) << "the fill shows the wait";
  Leave();
  Advance(0.5f);
  EXPECT_TRUE(shown.empty()) << "left just before the half second";
  EXPECT_EQ(districts.Activations(DistrictType::District2), 0);
  EXPECT_EQ(machines[0].fill->FillAmount(), 0.f);
  // Leaving asks for a close even though the popup was never shown, so the abandoned visit counts
  // here and the completed one below brings the total to 2.
  EXPECT_EQ(closed, 1);

  Enter(0);
  Advance(0.55f);
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0], &MachinePresenter(0)) << "the machine is the popup's extra data";
  EXPECT_EQ(machines[0].fill->FillAmount(), 1.f);
  EXPECT_EQ(districts.Activations(DistrictType::District2), 1);
  Leave();
  Advance(0.1f);
  EXPECT_EQ(closed, 2);
  EXPECT_EQ(machines[0].fill->FillAmount(), 0.f);

  Enter(1);
  Advance(0.55f);
  ASSERT_EQ(shown.size(), 2u);
  EXPECT_EQ(shown[1], &MachinePresenter(1));
  EXPECT_EQ(districts.Activations(DistrictType::District3), 1) << "each machine counts in its own district";
  // Still 1 from the earlier visit: using the second machine must not touch the first one's
  // district.
  EXPECT_EQ(districts.Activations(DistrictType::District2), 1);
  EXPECT_EQ(MachinePresenter(1).TokenRootPosition(), machines[1].view->TokensRoot().Position());
}

TEST_F(SlotMachinesTest, WhileTheTutorialHoldsTheMachinesEnteringOpensNothingAndAWaitUnderWayStops) {
  Start();
  Enter(0);
  Advance(0.3f);
  controller->SetIsTutorial(true);
  // Checked with no frame in between, so the hold has to clear the fill at once and not on the
  // next update.
  EXPECT_EQ(machines[0].fill->FillAmount(), 0.f);
  Advance(0.5f);
  EXPECT_TRUE(shown.empty()) << "the wait under way was cancelled";

  Leave();
  Advance(0.1f);
  EXPECT_EQ(closed, 1) << "leaving still closes";
  Enter(0);
  // Twice the normal wait, so an opening that was merely delayed would be caught too.
  Advance(1.f);
  EXPECT_TRUE(shown.empty());
  EXPECT_EQ(machines[0].fill->FillAmount(), 0.f);

  // The character steps out before the hold is lifted, so that the next Enter is a fresh entry.
  Leave();
  Advance(0.1f);
  controller->SetIsTutorial(false);
  Enter(0);
  Advance(0.55f);
  EXPECT_EQ(shown.size(), 1u);
  EXPECT_EQ(districts.Activations(DistrictType::District2), 1);
}

TEST_F(SlotMachinesTest, AnEndedTownOpensNoPopupFromAWaitUnderWay) {
  Start();
  Enter(0);
  Advance(0.3f);
  // Disposed in the middle of the wait while the object itself still exists. Afterwards neither
  // the elapsed wait nor the departure may reach the callbacks, which is why closed stays at 0.
  controller->Dispose();
  Advance(0.5f);
  Leave();
  Advance(0.1f);
  EXPECT_TRUE(shown.empty());
  EXPECT_EQ(closed, 0);
  EXPECT_EQ(districts.Activations(DistrictType::District2), 0);
}

TEST_F(SlotMachinesTest, ArrowsShowWhileTokensAreCarriedAfterTheTutorialAndGrowInOnlyWhenTheyAppear) {
  Start();
  auto shownArrows = [this] {
    int count = 0;
    for (const Machine& machine : machines) count += machine.view->IsArrowShown() ? 1 : 0;
    return count;
  };
  EXPECT_EQ(shownArrows(), 0) << "no tokens";

  // Sets the count alone, with no token views on the backpack: the arrows follow the number, not
  // the visible stack.
  character.tokens.SetValue(1);
  EXPECT_EQ(shownArrows(), 2);
  for (const Machine& machine : machines) {
    EXPECT_TRUE(machine.arrow->IsAnimating());
    EXPECT_EQ(machine.arrow->GetTransform().LocalScale(), glm::vec3(0.f)) << "grows in from nothing";
  }
  // Long enough for the growth to finish, since the scale is then compared with exactly 1.
  Advance(0.25f);
  EXPECT_EQ(machines[0].arrow->GetTransform().LocalScale(), glm::vec3(1.f));

  character.tokens.SetValue(4);
  EXPECT_EQ(machines[0].arrow->GetTransform().LocalScale(), glm::vec3(1.f)) << "more tokens restart nothing";
  EXPECT_NE(machines[0].arrow->arrowTransform->LocalPosition(), ArrowRest) << "still bobbing";

  character.tokens.SetValue(0);
  EXPECT_EQ(shownArrows(), 0) << "the last token spent";
  EXPECT_FALSE(machines[0].arrow->IsAnimating());
  EXPECT_EQ(machines[0].arrow->arrowTransform->LocalPosition(), ArrowRest);

  // Written directly, so the step still says FinishedTutorial; the arrows have to obey the flag.
  tutorial.finished.SetValue(false);
  character.tokens.SetValue(5);
  EXPECT_EQ(shownArrows(), 0) << "before the tutorial is finished, whatever the tokens";
  tutorial.finished.SetValue(true);
  EXPECT_EQ(shownArrows(), 2);
}

TEST_F(SlotMachinesTest, AnArrowRaisedWhileItsMachineIsHiddenComesBackToWhereTheSceneRestsIt) {
  // Hidden before Start, so the arrow is raised under an inactive parent. If its rest position
  // were picked up from an already displaced mesh, the exact comparison at the end would fail.
  machines[1].view->GetGameObject().SetActive(false);  // a building still for sale
  Start();
  character.tokens.SetValue(1);
  Advance(0.3f);
  machines[1].view->GetGameObject().SetActive(true);  // bought
  Advance(0.3f);
  character.tokens.SetValue(0);
  EXPECT_EQ(machines[1].arrow->arrowTransform->LocalPosition(), ArrowRest);
}

TEST_F(SlotMachinesTest, AnArrowTurnsOnceEveryThreeAndAHalfSecondsAndBobsFourTenthsUpAndBack) {
  ArrowView& arrow = *machines[0].arrow;
  arrow.GetGameObject().SetActive(true);
  arrow.StartAnimation();
  StepFrames(1);
  struct Case {
    float at;
    float height;
  };
  float elapsed = 0.f;
  // The heights describe a rise of 0.62 seconds and an equal fall. The last sample is 0.31 seconds
  // after a peak, half way down, hence 0.2. With a turn of 3.5 seconds, the first sample stands at
  // about 64 degrees.
  for (const Case& moment : {Case{0.62f, 0.4f}, Case{1.24f, 0.f}, Case{1.86f, 0.4f}, Case{2.17f, 0.2f}}) {
    // Advance takes a span while the cases hold absolute moments, so the time already spent is
    // subtracted; the last step is 2.17 − 1.86 = 0.31.
    Advance(moment.at - elapsed);
    elapsed = moment.at;
    const float turn = glm::radians(360.f * moment.at / ArrowView::TurnDuration);
    // Both vectors have unit length, so a distance of 0.05 allows an error of roughly 3 degrees.
    EXPECT_LT(glm::distance(Facing(arrow), glm::vec3(std::sin(turn), 0.f, std::cos(turn))), 0.05f) << moment.at;
    EXPECT_NEAR(arrow.arrowTransform->LocalPosition().y, ArrowRest.y + moment.height, 0.03f) << moment.at;
  }
  arrow.StopAnimation();
  // Time passes after the stop so that an animation still running would move the mesh off its rest
  // position.
  Advance(0.3f);
  EXPECT_EQ(arrow.arrowTransform->LocalPosition(), ArrowRest) << "back at rest, and stays";
}

TEST_F(SlotMachinesTest, TakingThreeOfFiveTokensFliesTheTopThreeIntoTheMachineTogetherAndPoolsThem) {
  Start();
  Carry(5);
  ASSERT_EQ(character.tokens.Value(), 5);
  // Copied before the take, because the presenter's own list shrinks. The end of the list is the
  // top of the stack, so the last three are the ones expected to leave.
  const std::vector<Game::Token::TokenView*> carried = presenter->CarriedTokens();
  const std::vector<Game::Token::TokenView*> top(carried.end() - 3, carried.end());

  MachinePresenter(0).TakeTokens(3);
  EXPECT_EQ(character.tokens.Value(), 2);
  EXPECT_EQ(presenter->CarriedTokens(), std::vector<Game::Token::TokenView*>(carried.begin(), carried.begin() + 2));
  // One cue with the total, not three cues of one token.
  EXPECT_EQ(mainScreen.subtracted, std::vector<int>{3});
  const glm::vec3 root = machines[0].view->TokensRoot().Position();
  for (Game::Token::TokenView* token : top) {
    EXPECT_TRUE(token->IsMoving()) << "all three leave in the same frame";
    EXPECT_EQ(token->GetTransform().Parent(), &machines[0].view->TokensRoot());
  }
  // The two checks bracket the flight: at 0.45 seconds the tokens are near the root but still
  // spawned, and by 0.55 they are back in the pool.
  Advance(0.45f);
  for (Game::Token::TokenView* token : top) {
    EXPECT_TRUE(token->IsSpawned());
    EXPECT_LT(glm::distance(token->Position(), root), 0.3f);
  }
  Advance(0.1f);
  for (Game::Token::TokenView* token : top) EXPECT_FALSE(token->IsSpawned()) << "back in the pool";
  for (Game::Token::TokenView* token : presenter->CarriedTokens()) EXPECT_TRUE(token->IsSpawned());
}

TEST_F(SlotMachinesTest, AskingForMoreTokensThanCarriedTakesWhatThereIsAndNoneTakesNothing) {
  support::ExpectLog(engine::LogLevel::Warning, "the character carries");
  Start();
  Carry(2);
  struct Case {
    int asked;
    int taken;
    bool warned;
  };
  // The cases share the same two carried tokens, so their order matters: 0 and −1 must leave both
  // in place for the request of 5 to take 2 and warn.
  for (const Case& ask : {Case{0, 0, false}, Case{-1, 0, false}, Case{5, 2, true}}) {
    const int before = static_cast<int>(presenter->CarriedTokens().size());
    // Cleared for each case so that a warning from one request cannot satisfy the check of
    // another.
    Logs().Clear();
    MachinePresenter(0).TakeTokens(ask.asked);
    EXPECT_EQ(before - static_cast<int>(presenter->CarriedTokens().size()), ask.taken) << ask.asked;
    EXPECT_EQ(Logs().HasContaining(engine::LogLevel::Warning, "Slot machine asked for"), ask.warned) << ask.asked;
  }
  EXPECT_EQ(character.tokens.Value(), 0);
  EXPECT_EQ(mainScreen.subtracted, std::vector<int>{2}) << "the cue shows what was taken";
}

TEST_F(SlotMachinesTest, AMachineWithoutAnAreaIsLoggedAndLeftOut) {
  support::ExpectLog(engine::LogLevel::Error, "has no interaction area; it is left out");
  // Removed before Start, when the controller receives the views. MachineB is the second, so index
  // 0 still means MachineA in both lists.
  machines[1].view->interactionAreaView = nullptr;
  Start();
  EXPECT_EQ(controller->Presenters().size(), 1u);
  EXPECT_TRUE(Logs().HasContaining(engine::LogLevel::Error, "Slot machine MachineB has no interaction area"));
  character.tokens.SetValue(1);
  EXPECT_TRUE(machines[0].view->IsArrowShown());
}

}  // namespace
}  // namespace game_test
