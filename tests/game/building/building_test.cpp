/*
 * Runs a Building against fakes for the record, the wallet, the sounds and the character, from
 * part payment through purchase to making and handing over tokens. A test first sets the record,
 * then calls Start(), because the building shows the state it finds when it is constructed.
 * Enter() and Leave() move the character in and out of the trigger, and Advance() lets notes fly,
 * timers run and tokens pass. Results are read from the proxy, the wallet, the views and the
 * number of notes lying on the area. Money in the air is tracked as withheld dollars, which must
 * return to zero once the notes have landed or the building has ended.
 */
#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/physics/box_collider.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/particle_effect.h"
#include "engine/render/world_label.h"
#include "game/building/building.h"
#include "game/building/building_interaction_area_view.h"
#include "game/building/building_view.h"
#include "game/building/token_stack_layout.h"
#include "game/interaction_area/purchasing_interaction_areas_controller.h"
#include "game/support/world_fixture.h"
#include "support/log_expectations.h"

namespace game_test {
namespace {

using Game::Building::BuildingInteractionAreaView;
using Game::Building::BuildingView;
using Sounds::AudioKey;

// With a 3 x 3 footprint the area spans x from 4.5 to 7.5, so the origin, where Leave() puts the
// character, is well outside.
constexpr glm::vec3 AreaPosition{6.f, 0.f, 0.f};

// A building beside the character with its 3 × 2 × 3 area, a price of 1,000 (packages of 6 at the
// character's 3.5 s transfer), a capacity of 10 tokens and a rate of 0.5 a second. Start() makes the
// building over the record as the test set it.
class BuildingTest : public WorldFixture {
 protected:
  BuildingTest() {
    engine::GameObject& root = engine::GameObject::Create("Building");
    // Kept inactive while the views' fields are wired and activated at the end, so the components
    // do not go live with null pointers.
    root.SetActive(false);
    buildingView = &root.AddComponent<BuildingView>();
    engine::GameObject& model = engine::GameObject::Create("Model", &root.GetTransform());
    model.GetTransform().SetPosition({6.f, 0.f, 4.f});
    wall = &engine::GameObject::Create("Wall", &model.GetTransform()).AddComponent<engine::MeshRenderer>();
    buildingView->model = &model;
    buildingView->scalableObjects = &model.GetTransform();
    buildingView->purchasedBuildingMaterial.color = {1.f, 1.f, 1.f, 1.f};
    buildingView->nonPurchasedBuildingMaterial.color = {0.55f, 0.62f, 0.78f, 1.f};
    confetti = &engine::GameObject::Create("Confetti", &root.GetTransform()).AddComponent<engine::ParticleEffect>();
    buildingView->purchaseConfetti = confetti;
    buildingView->slotMachine = &engine::GameObject::Create("SlotMachine", &root.GetTransform());

    engine::GameObject& area = engine::GameObject::Create("Area", &root.GetTransform());
    area.GetTransform().SetPosition(AreaPosition);
    auto& trigger = area.AddComponent<engine::BoxCollider>();
    trigger.SetSize({3.f, 2.f, 3.f});
    // Half the height of 2, so the box stands on the ground; the token layout takes its lowest
    // layer from the bottom of this box.
    trigger.SetCenter({0.f, 1.f, 0.f});
    trigger.SetIsTrigger(true);
    areaView = &area.AddComponent<BuildingInteractionAreaView>();
    auto child = [&area](const char* name) -> engine::GameObject& {
      return engine::GameObject::Create(name, &area.GetTransform());
    };
    areaView->tokensRoot = &child("TokensRoot").GetTransform();
    areaView->dollarsRoot = &child("DollarsRoot").GetTransform();
    border = &child("Border").AddComponent<engine::MeshRenderer>();
    border->SetColor({1.f, 1.f, 1.f, 1.f});
    areaView->borderImage = border;
    areaView->purchaseInfo = &child("PurchaseInfo");
    areaView->dollarsText = &child("DollarsText").AddComponent<engine::WorldLabel>();
    areaView->tokensProductivity = &child("TokensProductivity");
    areaView->tokensProductivityText = &child("TokensProductivityText").AddComponent<engine::WorldLabel>();
    buildingView->interactionAreaView = areaView;
    root.SetActive(true);

    // Built once the area view is complete, since the controller is handed the list of views here.
    areas.emplace(std::vector<Game::InteractionArea::PurchasingInteractionAreaView*>{areaView}, *dollarFactory,
                  character, vibration);
    // Together these give the hand-over pace: 3 s over 10 places is one token every 0.3 s.
    character.tokenCapacity.SetValue(10);
    character.tokenCollectDuration.SetValue(3.f);
  }
  void TearDown() override {
    // The building was given a reference to areas, so it has to go first, and both go before the
    // base class takes down the world they use.
    building.reset();
    areas.reset();
    WorldFixture::TearDown();
  }

  // Separate from the constructor so that a test can set purchased, tokens or paid beforehand. The
  // building binds to *areas and *helperPresenter, which must exist by now.
  void Start() {
    helperPresenter->Initialize();
    building.emplace(*buildingView, proxy, *tokenFactory, *presenter, wallet, character, booster, *areas, *helperPresenter,
                     withheld, sounds, vibration, GetScheduler());
  }
  void Enter() {
    presenter->SetPosition(AreaPosition);
    // The frames after the move let the trigger notice the character before the test goes on.
    StepFrames(2);
  }
  void Leave() {
    presenter->SetPosition({0.f, 0.f, 0.f});
    StepFrames(2);
  }
  // Counts the token objects carried, not character.tokens; a test can set that number without
  // adding an object, so the two may differ.
  int Received() const { return static_cast<int>(presenter->CarriedTokens().size()); }
  int NotesOnArea() {
    int notes = 0;
    for (Game::Dollar::DollarView* note : dollarFactory->Pool().Instances()) {
      // The pool also lists notes that were given back, hence the spawned check; the parent check
      // leaves out notes not lying on this area.
      notes += note->IsSpawned() && note->GetTransform().Parent() == areaView->dollarsRoot ? 1 : 0;
    }
    return notes;
  }
  // True when the record and each visible sign of the purchase agree, so a single missing sign
  // makes it false.
  bool Bought() const {
    return proxy.purchased && buildingView->slotMachine->ActiveSelf() && areaView->tokensProductivity->ActiveSelf() &&
           !areaView->purchaseInfo->ActiveSelf() && wall->GetMaterial() == buildingView->purchasedBuildingMaterial;
  }

  FakeBuildingDataProxy proxy{wallet};
  FakeX2TokensBooster booster;
  BuildingView* buildingView = nullptr;
  BuildingInteractionAreaView* areaView = nullptr;
  engine::MeshRenderer* wall = nullptr;
  engine::MeshRenderer* border = nullptr;
  engine::ParticleEffect* confetti = nullptr;
  // Declared before building, so that building is destroyed first even if TearDown() did not clear
  // it.
  std::optional<Game::InteractionArea::PurchasingInteractionAreasController> areas;
  std::optional<Game::Building::Building> building;
};

TEST(TokenStackLayoutTest, TokensFillALayerFromTheFarCornerThenStackUp) {
  const glm::vec3 center{0.f, 1.f, 0.f};
  const glm::vec3 size{3.f, 2.f, 3.f};
  const glm::vec3 token{0.5f, 0.14f, 0.5f};
  struct Case {
    int index;
    glm::vec3 expected;
  };
  // A 3-wide area holds 3 / 0.5 = 6 tokens a row and 36 a layer. Index 0 sits at 1.5 - 0.25 = 1.25
  // on x and z; index 5 ends the row at 1.25 - 5 * 0.5 = -1.25; index 6 starts the next row at z =
  // 0.75; index 36 starts the second layer at y = 0.07 + 0.14 = 0.21.
  for (const Case& place : {Case{0, {1.25f, 0.07f, 1.25f}}, Case{1, {0.75f, 0.07f, 1.25f}}, Case{5, {-1.25f, 0.07f, 1.25f}},
                            Case{6, {1.25f, 0.07f, 0.75f}}, Case{35, {-1.25f, 0.07f, -1.25f}}, Case{36, {1.25f, 0.21f, 1.25f}}}) {
    EXPECT_LT(glm::distance(Game::Building::GetTokenLocalPosition(center, size, token, place.index), place.expected), 1e-5f)
        << place.index;
  }
  // An area narrower than a token holds one token a layer.
  EXPECT_NEAR(Game::Building::GetTokenLocalPosition(center, {0.2f, 2.f, 0.2f}, token, 2).y, 0.07f + 2 * 0.14f, 1e-5f);
}

TEST_F(BuildingTest, ABoughtBuildingStacksItsWaitingTokensAndMakesOneEachTimerUpToItsCapacity) {
  proxy.purchased = true;
  proxy.tokens.SetValue(7);
  Start();
  EXPECT_TRUE(Bought());
  ASSERT_EQ(building->WaitingTokens().size(), 7u);
  const auto bounds = areaView->ColliderBounds();
  for (int i = 0; i < 7; ++i) {
    const glm::vec3 expected = Game::Building::GetTokenLocalPosition(bounds.center, bounds.size, TokenSize, i);
    EXPECT_LT(glm::distance(building->WaitingTokens()[i]->GetTransform().LocalPosition(), expected), 1e-5f) << i;
  }
  // Compares just the number and the slash, so the rest of the label may change.
  EXPECT_EQ(areaView->tokensProductivityText->Text().substr(0, 4), "0.5/");

  Advance(1.9f);
  EXPECT_EQ(proxy.tokens.Value(), 7);
  Advance(0.2f);
  EXPECT_EQ(proxy.tokens.Value(), 8) << "one every 2 s at 0.5 a second";
  proxy.productivity.SetValue(1.f);  // an income upgrade: the wait under way stays
  // Now at 3.9 s. The wait that began at 2 s still lasts its old 2 s and ends at 4 s.
  Advance(1.8f);
  EXPECT_EQ(proxy.tokens.Value(), 8);
  Advance(0.2f);
  EXPECT_EQ(proxy.tokens.Value(), 9);
  // From 4.1 s to 5.1 s: the wait begun at 4 s is the first to use the new rate of one a second,
  // so the tenth token comes at 5 s.
  Advance(1.f);
  EXPECT_EQ(proxy.tokens.Value(), 10);
  EXPECT_EQ(building->WaitingTokens().size(), 10u);
  Advance(3.f);
  EXPECT_EQ(proxy.tokens.Value(), 10) << "full: the timer runs on and makes nothing";
  EXPECT_EQ(Logs().Count(engine::LogLevel::Error), 0);
}

TEST_F(BuildingTest, StandingInTheAreaHandsOverATokenAtOnceThenOneEachCollectIntervalUntilFull) {
  proxy.purchased = true;
  proxy.tokens.SetValue(10);
  // One token in 100 s, so none is made during the test and the counts show the hand-over alone.
  proxy.productivity.SetValue(0.01f);
  Start();
  Enter();
  EXPECT_EQ(Received(), 1) << "the first at once";
  Advance(0.25f);
  EXPECT_EQ(Received(), 1);
  Advance(0.1f);
  EXPECT_EQ(Received(), 2) << "3 s over a capacity of 10: one every 0.3 s";
  // 0.95 s after entering: one at once, then at 0.3, 0.6 and 0.9 s, which makes 4.
  Advance(0.6f);
  EXPECT_EQ(Received(), 4);
  EXPECT_EQ(proxy.tokens.Value(), 6);
  Leave();
  Advance(1.f);
  EXPECT_EQ(Received(), 4) << "leaving ends the hand-over";

  Enter();
  // The 6 tokens left need 5 more intervals, 1.5 s, so 3 s is ample; the backpack then holds
  // exactly its 10.
  Advance(3.f);
  EXPECT_EQ(Received(), 10);
  EXPECT_EQ(proxy.tokens.Value(), 0);
  EXPECT_EQ(building->WaitingTokens().size(), 0u);
}

TEST_F(BuildingTest, TheBoosterHandsOverABonusTokenWhileTwoPlacesAreFreeAndAFullBackpackIsRefused) {
  proxy.purchased = true;
  proxy.tokens.SetValue(5);
  proxy.productivity.SetValue(0.01f);
  booster.active.SetValue(true);
  struct Case {
    int carried;
    int received;
    int buildingLoses;
  };
  Start();
  // With 7 of 10 carried there is room for the token and its bonus, and the building still loses
  // one. With 9 the bonus is dropped, and with 10 nothing moves.
  for (const Case& send : {Case{7, 2, 1}, Case{9, 1, 1}, Case{10, 0, 0}}) {
    SCOPED_TRACE(send.carried);
    character.tokens.SetValue(send.carried);
    const int before = Received();
    const int waiting = proxy.tokens.Value();
    // In and straight out again: the stay is shorter than one interval, so just the immediate
    // hand-over counts.
    Enter();
    Leave();
    EXPECT_EQ(Received() - before, send.received);
    EXPECT_EQ(waiting - proxy.tokens.Value(), send.buildingLoses);
    EXPECT_EQ(static_cast<int>(building->WaitingTokens().size()), proxy.tokens.Value());
    Advance(1.1f);
  }
}

TEST_F(BuildingTest, StandingWithDollarsPaysThePriceInTheTransferDurationAndTheBuildingOpens) {
  Start();
  EXPECT_FALSE(Bought());
  EXPECT_EQ(areaView->dollarsText->Text(), "0/1000");
  Enter();
  Advance(2.f);
  EXPECT_EQ(proxy.payments, 0) << "an empty wallet sends nothing";
  EXPECT_EQ(NotesOnArea(), 0);
  Leave();

  wallet.dollars.SetValue(BigNumber(5000.0));
  Enter();
  Advance(3.f);
  EXPECT_FALSE(proxy.purchased);
  EXPECT_GT(NotesOnArea(), 100);
  float tallest = 0.f;
  // Steps frame by frame and stops at the purchase, so that the next loop sees the bounce from its
  // start; the limit of 60 keeps a failed purchase from looping forever.
  for (int frame = 0; frame < 60 && !proxy.purchased; ++frame) StepFrames(1);
  ASSERT_TRUE(proxy.purchased) << "1,000 in packages of 6, one per step: about 3.5 s";
  for (int frame = 0; frame < 20; ++frame) {
    StepFrames(1);
    // The scale rises and settles again, so the peak has to be caught along the way.
    tallest = std::max(tallest, buildingView->scalableObjects->LocalScale().y);
  }
  EXPECT_TRUE(Bought());
  EXPECT_NEAR(tallest, 1.2f, 0.03f) << "the bounce";
  EXPECT_NEAR(buildingView->scalableObjects->LocalScale().y, 1.f, 1e-4f);
  EXPECT_NEAR(border->GetTransform().LocalScale().x, 1.f, 1e-4f) << "the border popped and settled";
  EXPECT_EQ(border->GetColor(), areaView->tokensInteractionAreaBorderColor);
  EXPECT_EQ(confetti->PlayCount(), 1);
  EXPECT_EQ(sounds.Count(AudioKey::OpenNewBuilding), 1);
  EXPECT_EQ(HapticCount(engine::HapticRequest::Kind::Pattern, engine::HapticPattern::HeavyImpact), 1);
  EXPECT_GT(sounds.Count(AudioKey::Dollars), 30);
  // 166 packages make 996, and the last may take just the 4 still owed; a full 6 would leave 3998.
  EXPECT_NEAR(wallet.dollars.Value().ToDouble(), 4000.0, 1e-6);
  EXPECT_EQ(withheld.WithheldDollars().Value(), BigNumber::zero);
  EXPECT_EQ(NotesOnArea(), 0);

  Advance(2.1f);
  EXPECT_EQ(Received(), 1) << "still inside: the first token made comes to the character";
}

TEST_F(BuildingTest, LeavingHalfWayKeepsWhatWasPaidAndComingBackGoesOnFromThere) {
  wallet.dollars.SetValue(BigNumber(5000.0));
  Start();
  Enter();
  Advance(1.5f);
  // Leaving stops new notes, and the second that follows lets those in the air land and pay, so
  // the amount read next is final.
  Leave();
  Advance(1.f);
  const double paid = proxy.paid.Value().ToDouble();
  EXPECT_GT(paid, 300.0);
  EXPECT_LT(paid, 600.0);
  // Payments are whole packages of 6, so the cast loses nothing and the note count is exactly paid
  // / 6.
  EXPECT_EQ(areaView->dollarsText->Text(), std::to_string(static_cast<int>(paid)) + "/1000");
  EXPECT_EQ(NotesOnArea(), static_cast<int>(paid / 6.0));
  EXPECT_EQ(withheld.WithheldDollars().Value(), BigNumber::zero) << "every note in the air landed and paid";

  Enter();
  // Less than the full 3.5 s, which suffices because the earlier payment still counts.
  Advance(3.f);
  EXPECT_TRUE(proxy.purchased);
  EXPECT_NEAR(wallet.dollars.Value().ToDouble(), 4000.0, 1e-6);
}

TEST_F(BuildingTest, APartPaymentIsShownRoundedHalfToEvenAndItsNotesAreBackOnTheAreaAtTheNextStart) {
  proxy.paid.SetValue(BigNumber(249.5));
  Start();
  EXPECT_EQ(areaView->dollarsText->Text(), "250/1000");
  EXPECT_EQ(NotesOnArea(), 42) << "249.5 in packages of 6, rounded up";
  // The second tie tells the rounding apart: half up would give 249, half to even gives 248. The
  // text also follows the record without a new Start().
  proxy.paid.SetValue(BigNumber(248.5));
  EXPECT_EQ(areaView->dollarsText->Text(), "248/1000");
}

TEST_F(BuildingTest, PackagesLandingAfterTheWalletRanOutAreLoggedAndPayNothing) {
  support::ExpectLog(engine::LogLevel::Warning, "after the wallet ran out; they were not paid");
  wallet.dollars.SetValue(BigNumber(12.0));
  Start();
  // Notes keep leaving until the first ones land, so more than the two affordable packages are in
  // the air when the wallet reaches zero.
  Enter();
  Advance(1.5f);
  Leave();
  Advance(1.f);
  EXPECT_EQ(proxy.payments, 2) << "two packages of 6 emptied the wallet";
  EXPECT_EQ(wallet.dollars.Value(), BigNumber::zero);
  EXPECT_EQ(proxy.paid.Value(), BigNumber(12.0));
  EXPECT_TRUE(Logs().HasContaining(engine::LogLevel::Warning, "after the wallet ran out"));
  EXPECT_EQ(Logs().Count(engine::LogLevel::Warning), 1) << "once for the run, not once a package";
  EXPECT_EQ(Logs().Count(engine::LogLevel::Error), 0);
  EXPECT_EQ(withheld.WithheldDollars().Value(), BigNumber::zero);
}

TEST_F(BuildingTest, ABuildingThatEndsWhileItsNotesFlyGivesBackWhatTheyWithheld) {
  wallet.dollars.SetValue(BigNumber(5000.0));
  Start();
  Enter();
  Advance(1.f);
  // An assertion, because without notes in the air the checks below would pass without testing
  // anything.
  ASSERT_GT(withheld.WithheldDollars().Value().ToDouble(), 0.0) << "notes are in the air";
  const int payments = proxy.payments;
  // As when the town ends under a purchase: the notes in the air never land on the building.
  building.reset();
  EXPECT_EQ(withheld.WithheldDollars().Value(), BigNumber::zero);
  // Long enough for the notes to have landed: a landing still scheduled would pay here, or call
  // into the destroyed building.
  Advance(1.f);
  EXPECT_EQ(proxy.payments, payments);
  EXPECT_EQ(withheld.WithheldDollars().Value(), BigNumber::zero);
}

// 1,000 in packages of 6: the notes a whole price shows.
constexpr int WholePriceNotes = 167;

TEST_F(BuildingTest, ARecordPaidFarBeyondItsPriceRebuildsTheStackOfTheWholePriceAndBuysAtTheNextNote) {
  // A damaged save: a note for each package of the sum would be 1.7e8 of them, at the start.
  proxy.paid.SetValue(BigNumber(1e9));
  Start();
  // The count is capped at the price, 1000 / 6 rounded up = 167, whatever sum the record holds.
  EXPECT_EQ(NotesOnArea(), WholePriceNotes);
  // Being overpaid does not open the building by itself; it takes one more payment, so the wallet
  // needs some money.
  wallet.dollars.SetValue(BigNumber(50.0));
  Enter();
  Advance(1.f);
  EXPECT_TRUE(Bought());
  EXPECT_EQ(NotesOnArea(), 0);
}

TEST_F(BuildingTest, AWalletRunningShortRunAfterRunStacksNoMoreThanTheWholePrice) {
  support::ExpectLog(engine::LogLevel::Warning, "after the wallet ran out; they were not paid");
  Start();
  // Every run flies a wave of notes before the first lands and empties the wallet.
  for (int run = 0; run < 10; ++run) {
    // Each run can pay just this 0.01, yet its whole wave of notes lands on the stack, so notes
    // pile up far faster than money.
    wallet.dollars.SetValue(BigNumber(0.01));
    Enter();
    Advance(1.f);
    Leave();
    Advance(1.f);
  }
  EXPECT_NEAR(proxy.paid.Value().ToDouble(), 0.1, 1e-9);
  EXPECT_EQ(NotesOnArea(), WholePriceNotes);
  // Looks at the instances ever made, not just those shown: surplus notes have to be reused, or
  // ten waves would keep growing the pool.
  EXPECT_LE(dollarFactory->Pool().Count(), WholePriceNotes + 30) << "the notes passing over the stack went back";
  EXPECT_EQ(withheld.WithheldDollars().Value(), BigNumber::zero);
}

}  // namespace
}  // namespace game_test
