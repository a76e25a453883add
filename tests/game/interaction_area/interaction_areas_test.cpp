/*
 * Exercises the areas a character walks into: one where notes stack up towards a purchase, and one
 * that opens a district's popup after a wait. Each fixture builds a trigger around x = 6, wires
 * its view while the object is inactive, and then creates the owner that listens to it. Tests
 * place the character or the mini helper by setting a position and then run physics steps, frames
 * or seconds, since entries, flights and the timer progress only as time runs. Callbacks count
 * landings, openings and closings, while the note pool shows which notes are still in use.
 */
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/runtime.h"
#include "engine/core/time.h"
#include "engine/physics/box_collider.h"
#include "engine/render/mesh_renderer.h"
#include "game/interaction_area/delayed_interaction_area_view.h"
#include "game/interaction_area/purchasing_interaction_area_presenter.h"
#include "game/interaction_area/purchasing_interaction_area_view.h"
#include "game/interaction_area/purchasing_interaction_areas_controller.h"
#include "game/interaction_area/upgrades_delayed_interaction_area_presenter.h"
#include "game/support/world_fixture.h"

namespace game_test {
namespace {

using Data::Types::DistrictType;
using Game::InteractionArea::PurchasingInteractionAreaView;

// Returns the area inactive, so the caller can add a view and fill in its pointers before the
// object goes live; the caller must activate it afterwards.
engine::GameObject& TriggerArea(const char* name, glm::vec3 position, glm::vec3 size) {
  engine::GameObject& area = engine::GameObject::Create(name);
  area.SetActive(false);
  area.GetTransform().SetPosition(position);
  auto& trigger = area.AddComponent<engine::BoxCollider>();
  trigger.SetSize(size);
  // With a height of 2, a centre at 1 makes the box reach from the area's own level up to 2
  // instead of sinking half below it.
  trigger.SetCenter({0.f, 1.f, 0.f});
  trigger.SetIsTrigger(true);
  return area;
}

class PurchasingAreaTest : public WorldFixture {
 protected:
  PurchasingAreaTest() {
    engine::GameObject& object = TriggerArea("Area", {6.f, 0.f, 0.f}, {3.f, 2.f, 3.f});
    areaView = &object.AddComponent<PurchasingInteractionAreaView>();
    areaView->dollarsRoot = &engine::GameObject::Create("DollarsRoot", &object.GetTransform()).GetTransform();
    areaView->dollarsRoot->SetLocalPosition({-0.7f, 0.f, 0.6f});
    object.SetActive(true);
    controller.emplace(std::vector<PurchasingInteractionAreaView*>{areaView}, *dollarFactory, character, vibration);
  }
  Game::InteractionArea::PurchasingInteractionAreaPresenter& Area() { return controller->GetPresenter(*areaView); }

  PurchasingInteractionAreaView* areaView = nullptr;
  // Optional because it needs the finished view, which exists only once the constructor body has
  // run that far.
  std::optional<Game::InteractionArea::PurchasingInteractionAreasController> controller;
};

// Index 5 is column 1 of row 1, so it shifts by one note width in x and one depth back in z; 23 is
// column 3 of row 5, the last place in the layer. Index 24 returns to the first place one note
// thickness higher. The 0.05 is half a thickness, as the position is the note's centre.
TEST_F(PurchasingAreaTest, NotesLieFourAcrossSixDeepAndLayerUpEveryTwentyFour) {
  const glm::vec3 r = areaView->DollarsRoot().Position();
  const glm::vec3 size{0.4f, 0.1f, 0.2f};
  struct Case {
    int index;
    glm::vec3 expected;
  };
  for (const Case& note : {Case{0, {r.x, r.y + 0.05f, r.z}}, Case{5, {r.x + 0.4f, r.y + 0.05f, r.z - 0.2f}},
                           Case{23, {r.x + 1.2f, r.y + 0.05f, r.z - 1.0f}}, Case{24, {r.x, r.y + 0.15f, r.z}}}) {
    EXPECT_LT(glm::distance(areaView->GetDollarPosition(size, note.index), note.expected), 1e-5f) << note.index;
  }
}

// At a duration of 2 the expected packages are a hundredth of the price, rounded up: 1001 gives
// 10.01 and so 11, and a price of 1 still gives a whole dollar, not 0.01.
TEST_F(PurchasingAreaTest, APackagePaysThePriceInTheTransferDurationRoundedUpToAWholeDollar) {
  character.dollarTransferDuration.SetValue(2.f);
  struct Case {
    double price;
    double package;
  };
  for (const Case& price : {Case{1000, 10}, Case{1001, 11}, Case{1, 1}, Case{1e12, 1e10}}) {
    EXPECT_EQ(Area().GetDollarsInPackage(BigNumber(price.price)), BigNumber(price.package)) << price.price;
  }
}

TEST_F(PurchasingAreaTest, AFlownNoteLandsInItsPlaceWithALightTapAndTheStackClearsAtOnce) {
  // This note is put straight into the stack without a flight, so the flown one has to land as the
  // second.
  Area().CreateDollarInStack();
  int landed = 0;
  const glm::vec3 start = view->Position() + glm::vec3(0.f, 1.f, 0.f);
  Area().MoveDollarInStack(start, [&] { ++landed; });
  // One frame is too short for the flight, which shows that the callback waits for the landing and
  // does not run on launch.
  StepFrames(1);
  EXPECT_EQ(landed, 0);
  Advance(0.5f);
  EXPECT_EQ(landed, 1);
  EXPECT_EQ(HapticCount(engine::HapticRequest::Kind::Pattern, engine::HapticPattern::LightImpact), 1);
  ASSERT_EQ(Area().DollarCount(), 2);

  int lateLandings = 0;
  Area().MoveDollarInStack(start, [&] { ++lateLandings; });
  // Clears the stack while the second flown note is still in the air. The full second that follows
  // is longer than a flight, so a callback left pending would show up.
  Area().DespawnDollars();
  Advance(1.f);
  EXPECT_EQ(lateLandings, 0) << "a note cleared in the air never lands";
  EXPECT_EQ(Area().DollarCount(), 0);
  for (Game::Dollar::DollarView* note : dollarFactory->Pool().Instances()) EXPECT_FALSE(note->IsSpawned());
}

TEST_F(PurchasingAreaTest, NotesInTheAirOfAnOwnerThatWentLandInTheStackWithoutCallingIt) {
  const glm::vec3 start = view->Position() + glm::vec3(0.f, 1.f, 0.f);
  int landings = 0;
  Area().MoveDollarInStack(start, [&] { ++landings; });
  Area().MoveDollarInStack(start, [&] { ++landings; });
  // Drops the callbacks of the notes now in the air but not their flights. It does not silence the
  // area: a note launched later calls back as usual.
  Area().ForgetLandings();
  Advance(1.f);
  EXPECT_EQ(landings, 0);
  EXPECT_EQ(Area().DollarCount(), 2) << "the notes still lie where they landed";

  Area().MoveDollarInStack(start, [&] { ++landings; });
  Advance(1.f);
  EXPECT_EQ(landings, 1) << "a new owner's packages land as before";
}

// A physics step: the frame loop runs one for every 0.02 s.
void StepPhysics(engine::Runtime& runtime) { runtime.Step(engine::Time::FixedDeltaTime); }

// Each case moves the character in, subscribes, and counts entries over several steps. Where a
// step ran before listening, the trigger's own entry is already spent, so the one expected entry
// has to come from the late check; leaving or disposing before the next step must cancel it.
TEST_F(PurchasingAreaTest, AListenerThatComesWhileTheCharacterStandsInsideHearsItEnterAtTheNextPhysicsStep) {
  // The town puts the character back where the player left it before the areas' owners are made, and
  // the frame loop may run a physics step in between (it does when frames are long): that step's entry
  // went to nobody.
  struct Case {
    const char* name;
    bool stepBeforeListening;  // the physics world saw the character inside before the listener came
    bool leaveBeforeTheStep;
    bool stopListeningBeforeTheStep;
    int expectedEntries;
  };
  for (const Case& test : {Case{"listening first: the trigger's own entry", false, false, false, 1},
                           Case{"listening after the step: told once at the next one", true, false, false, 1},
                           Case{"gone again before the next step", true, true, false, 0},
                           Case{"stopped listening before the next step", true, false, true, 0}}) {
    SCOPED_TRACE(test.name);
    // The step outside ends the overlap left by the previous case; without it, moving back to x =
    // 6 would not count as a new entry.
    presenter->SetPosition({0.f, 0.f, 0.f});
    StepPhysics(GetRuntime());
    presenter->SetPosition({6.f, 0.f, 0.f});
    if (test.stepBeforeListening) StepPhysics(GetRuntime());

    std::vector<engine::Collider*> entries;
    engine::Disposable listening =
        areaView->TriggerEntered(GetScheduler()).Subscribe([&](engine::Collider* const& body) { entries.push_back(body); });
    EXPECT_TRUE(entries.empty()) << "heard at a physics step, not inside Subscribe";
    if (test.leaveBeforeTheStep) presenter->SetPosition({0.f, 0.f, 0.f});
    if (test.stopListeningBeforeTheStep) listening.Dispose();
    // Several steps rather than one, so that an entry reported twice would fail the count.
    for (int step = 0; step < 5; ++step) StepPhysics(GetRuntime());

    ASSERT_EQ(static_cast<int>(entries.size()), test.expectedEntries);
    for (engine::Collider* body : entries) EXPECT_EQ(&body->GetGameObject(), &view->GetGameObject());
  }
}

// Two halves share the same setup of a body already inside before anyone listens: first the mini
// helper, which must not be reported late, then the character, whose pending report must lapse
// when the area is hidden.
TEST_F(PurchasingAreaTest, OnlyTheCharacterAlreadyInsideIsToldOfLateAndNothingOnceTheAreaIsHidden) {
  helperView->SetPosition({6.f, 0.f, 0.f});
  StepPhysics(GetRuntime());
  std::vector<engine::Collider*> entries;
  engine::Disposable listening =
      areaView->TriggerEntered(GetScheduler()).Subscribe([&](engine::Collider* const& body) { entries.push_back(body); });
  StepPhysics(GetRuntime());
  EXPECT_TRUE(entries.empty()) << "the mini helper standing there is told of no more than it was";
  listening.Dispose();

  presenter->SetPosition({6.f, 0.f, 0.f});
  // Spends the character's own trigger entry while nobody listens, leaving only the late report to
  // be cancelled.
  StepPhysics(GetRuntime());
  entries.clear();
  listening = areaView->TriggerEntered(GetScheduler()).Subscribe([&](engine::Collider* const& body) { entries.push_back(body); });
  // Hidden after subscribing but before the physics step that would have delivered the entry.
  areaView->GetGameObject().SetActive(false);
  StepPhysics(GetRuntime());
  EXPECT_TRUE(entries.empty()) << "a hidden area is entered by nobody";
}

TEST_F(PurchasingAreaTest, OnAFullStackAFlownNotePassesOverItAndGoesBackToItsPoolAsItLands) {
  Area().SetMostNotes(2);
  // Calls beyond the limit add nothing, so five calls leave two notes.
  for (int i = 0; i < 5; ++i) Area().CreateDollarInStack();
  EXPECT_EQ(Area().DollarCount(), 2);

  const glm::vec3 start = view->Position() + glm::vec3(0.f, 1.f, 0.f);
  int landings = 0;
  for (int i = 0; i < 3; ++i) Area().MoveDollarInStack(start, [&] { ++landings; });
  StepFrames(1);
  // Counts notes in use wherever they are, lying or flying, whereas DollarCount is compared with
  // the stack limit.
  auto spawned = [this] {
    int count = 0;
    for (Game::Dollar::DollarView* note : dollarFactory->Pool().Instances()) count += note->IsSpawned() ? 1 : 0;
    return count;
  };
  // Two lying in the stack plus three in the air; after landing, the three go back to the pool and
  // two remain.
  EXPECT_EQ(spawned(), 5) << "they fly";
  Advance(0.5f);
  EXPECT_EQ(landings, 3) << "each still pays its package";
  EXPECT_EQ(Area().DollarCount(), 2);
  EXPECT_EQ(spawned(), 2);

  // Passing notes whose owner went still go back to the pool; the stack's own stay where they land.
  Area().MoveDollarInStack(start, [&] { ++landings; });
  // The result is the number of landings forgotten, here the single note in flight. Its callback
  // is lost, so landings stays at 3, yet the note must still return to the pool.
  EXPECT_EQ(Area().ForgetLandings(), 1);
  Advance(1.f);
  EXPECT_EQ(landings, 3);
  EXPECT_EQ(spawned(), 2);
  Area().DespawnDollars();
  EXPECT_EQ(spawned(), 0);
}

class UpgradesAreaTest : public WorldFixture {
 protected:
  UpgradesAreaTest() {
    engine::GameObject& object = TriggerArea("UpgradesArea", {6.f, 0.f, 0.f}, {2.4f, 2.f, 2.4f});
    fill = &engine::GameObject::Create("TimerFill", &object.GetTransform()).AddComponent<engine::MeshRenderer>();
    fill->SetFillAmount(0.f);
    areaView = &object.AddComponent<Game::InteractionArea::DelayedInteractionAreaView>();
    // Set while the object is inactive, so the view has its fill before it goes live.
    areaView->timerFill = fill;
    object.SetActive(true);
    area.emplace(
        *areaView, DistrictType::District2, [this](DistrictType type) { opened.push_back(type); },
        [this] { ++closed; }, GetScheduler());
  }
  void Enter() { presenter->SetPosition({6.f, 0.f, 0.f}); }
  void Leave() { presenter->SetPosition({0.f, 0.f, 0.f}); }

  engine::MeshRenderer* fill = nullptr;
  Game::InteractionArea::DelayedInteractionAreaView* areaView = nullptr;
  // Optional so that a test can discard the presenter and build another on the same view, for a
  // different district.
  std::optional<Game::InteractionArea::UpgradesDelayedInteractionAreaPresenter> area;
  std::vector<DistrictType> opened;
  int closed = 0;
};

// The two waits bracket the timer: after 0.5 s it is more than half full but not done, and after
// 0.8 s it is full and has opened the popup once. Leaving calls the close callback even when
// nothing was opened, which is why closed is already 1 after the first visit.
TEST_F(UpgradesAreaTest, StandingFillsTheTimerAndOpensTheDistrictsPopupLeavingEmptiesAndClosesIt) {
  Enter();
  Advance(0.5f);
  EXPECT_GT(fill->FillAmount(), 0.5f);
  EXPECT_LT(fill->FillAmount(), 1.f);
  Leave();
  Advance(0.5f);
  EXPECT_EQ(fill->FillAmount(), 0.f);
  EXPECT_TRUE(opened.empty()) << "left before the wait was over";
  EXPECT_EQ(closed, 1);

  Enter();
  Advance(0.8f);
  EXPECT_EQ(fill->FillAmount(), 1.f);
  ASSERT_EQ(opened.size(), 1u);
  EXPECT_EQ(opened[0], DistrictType::District2);
  Leave();
  Advance(0.1f);
  EXPECT_EQ(closed, 2);
  EXPECT_EQ(fill->FillAmount(), 0.f);
}

TEST_F(UpgradesAreaTest, StandingInItWhenItsPresenterIsMadeCountsAsEnteringIt) {
  Enter();
  // Lets the first presenter receive the trigger's entry, so its replacement has to learn by other
  // means that the character is inside.
  StepPhysics(GetRuntime());
  area.reset();
  area.emplace(
      *areaView, DistrictType::District1, [this](DistrictType type) { opened.push_back(type); }, [this] { ++closed; },
      GetScheduler());
  Advance(0.8f);
  // Exactly one opening, for District1: the discarded presenter's timer must not go on to open
  // District2.
  ASSERT_EQ(opened.size(), 1u) << "the character stood there all along";
  EXPECT_EQ(opened[0], DistrictType::District1);
  Leave();
  Advance(0.1f);
  // Only the new presenter reports a close; discarding the old one does not call the callback.
  EXPECT_EQ(closed, 1);
}

TEST_F(UpgradesAreaTest, TheMiniHelperWalkingInIsNoCharacter) {
  helperView->SetPosition({6.f, 0.f, 0.f});
  // Longer than the 0.8 s that is enough for the character, so an empty list means the helper
  // never started the timer.
  Advance(1.f);
  EXPECT_TRUE(opened.empty());
  EXPECT_EQ(fill->FillAmount(), 0.f);
}

}  // namespace
}  // namespace game_test
