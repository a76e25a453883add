/*
 * Builds a town of three districts in code, runs a DistrictsController over it with fake data
 * proxies, and checks how districts are shown, paid for and opened. A test prepares the saved
 * state, then Build constructs the controller, Initialize shows the views of the open districts
 * and Activate makes the districts themselves. While the character stands in a purchase area,
 * notes fly from the wallet and raise the paid amount as they land; at the full price the proxy
 * opens the next district and the controller updates the views. The two controllers share the area
 * views, so they are torn down in a fixed order.
 */
#include <array>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/navigation/nav_mesh_source.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/character_controller_component.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/world_label.h"
#include "game/building/building.h"
#include "game/building/building_interaction_area_view.h"
#include "game/building/building_view.h"
#include "game/district/district.h"
#include "game/district/district_view.h"
#include "game/district/districts_controller.h"
#include "game/district/fake_districts_data_proxy.h"
#include "game/interaction_area/delayed_interaction_area_view.h"
#include "game/interaction_area/purchase_progress.h"
#include "game/interaction_area/purchasing_interaction_area_view.h"
#include "game/interaction_area/purchasing_interaction_areas_controller.h"
#include "game/support/world_fixture.h"
#include "support/log_expectations.h"

namespace game_test {
namespace {

using Data::Types::DistrictType;
using Game::District::DistrictView;
using Game::InteractionArea::PurchasingInteractionAreaView;

// The order matters: the fixture pushes one view for each entry and later looks views up by Index,
// so position and enum value must agree, starting from 0 for District1.
constexpr std::array<DistrictType, 3> AllDistricts{DistrictType::District1, DistrictType::District2,
                                                   DistrictType::District3};
constexpr float DistrictDepth = 30.f;

int Index(DistrictType type) { return static_cast<int>(type); }

// The position is in the world, not an offset from the parent: a building and the Area under it
// are given the same coordinates.
engine::GameObject& Child(engine::GameObject& parent, const char* name, glm::vec3 position = {}) {
  engine::GameObject& child = engine::GameObject::Create(name, &parent.GetTransform());
  child.GetTransform().SetPosition(position);
  return child;
}

engine::BoxCollider& Trigger(engine::GameObject& object, glm::vec3 size) {
  auto& trigger = object.AddComponent<engine::BoxCollider>();
  trigger.SetSize(size);
  // Raised by 1 because the objects stand at ground level: a trigger 2 high then spans y = 0 to 2,
  // where the character's body is, instead of being half buried.
  trigger.SetCenter({0.f, 1.f, 0.f});
  trigger.SetIsTrigger(true);
  return trigger;
}

// Three districts one after the other along +z, DistrictDepth deep, each with its buildings either side
// of the street (x = ±6), its next-region area on the street 20 in, an upgrades area beside it and, for
// the first two, a barrier across the town 26 in that the navigation mesh avoids. The districts proxy
// opens the first two prices at 1,000 and 2,000 (packages of 6 at the character's 3.5 s transfer); the
// last one's is the next town's.
class DistrictsControllerTest : public WorldFixture {
 protected:
  DistrictsControllerTest() {
    engine::GameObject& ground = engine::GameObject::Create("DistrictsGround");
    ground.GetTransform().SetPosition({0.f, -0.5f, 45.f});
    // The top of the slab is at y = 0. Centred on z = 45 and 110 deep, it runs from -10 to 100,
    // which covers the three districts (0 to 90) and the spot in front of them that Leave uses.
    ground.AddComponent<engine::NavMeshSource>().SetSize({60.f, 1.f, 110.f});
    for (DistrictType type : AllDistricts) views.push_back(&MakeDistrict(type));
    // Comes after the districts are made, because MakeDistrict is what fills the list of areas
    // handed over here.
    areasController.emplace(areas, *dollarFactory, character, vibration);
    districts.Open(DistrictType::District1);
    helperPresenter->Initialize();
  }
  // The districts controller holds a reference to the areas controller, so it goes first, and both
  // go before the fixture's objects they were given. Resetting an empty optional does nothing, so
  // a test may already have ended the controller itself.
  void TearDown() override {
    controller.reset();
    areasController.reset();
    WorldFixture::TearDown();
  }

  DistrictView& MakeDistrict(DistrictType type) {
    const float z0 = DistrictDepth * static_cast<float>(Index(type));
    engine::GameObject& root = engine::GameObject::Create("District" + std::to_string(Index(type) + 1));
    // Kept inactive until the children are attached and the view's pointers are set, so that
    // nothing in the district comes alive half wired.
    root.SetActive(false);
    auto& view = root.AddComponent<DistrictView>();
    view.districtType = type;
    for (int id = 0; id < districts.buildingCounts[Index(type)]; ++id) {
      // Ids pair up across the street through the integer division: 0 is at x = 6 and 1 at x = -6,
      // both 5 units in, and 2 is back at x = 6, 13 units in.
      view.buildingViews.push_back(&MakeBuilding(root, id, {id % 2 == 0 ? 6.f : -6.f, 0.f, z0 + 5.f + 8.f * (id / 2)}));
    }
    engine::GameObject& next = Child(root, "NextRegionArea", {0.f, 0.f, z0 + 20.f});
    Trigger(next, {4.f, 2.f, 4.f});
    auto& nextArea = next.AddComponent<PurchasingInteractionAreaView>();
    nextArea.dollarsText = &Child(next, "DollarsText").AddComponent<engine::WorldLabel>();
    nextArea.dollarsRoot = &Child(next, "DollarsRoot", {-0.7f, 0.f, z0 + 20.6f}).GetTransform();
    view.nextRegionUnlockingInteractionArea = &nextArea;
    // Joins the building areas in the list, since both kinds take payments. The upgrades area
    // below is left out of it because it only opens a popup.
    areas.push_back(&nextArea);
    engine::GameObject& upgrades = Child(root, "UpgradesArea0", {-6.f, 0.f, z0 + 20.f});
    Trigger(upgrades, {2.f, 2.f, 2.f});
    view.upgradesInteractionAreaViews.push_back(&upgrades.AddComponent<Game::InteractionArea::DelayedInteractionAreaView>());
    // The last district has no scenery to clear, so SceneryShown may be asked only about the first
    // two.
    if (type != DistrictType::District3) {
      engine::GameObject& scenery = Child(root, "NextRegionScenery", {0.f, 0.f, z0 + 26.f});
      auto& barrier = Child(scenery, "Barrier", {0.f, 0.f, z0 + 26.f}).AddComponent<engine::NavMeshSource>();
      barrier.SetKind(engine::NavMeshSourceKind::Obstacle);
      // As wide as the ground, so no path leads round it. With the centre raised by 1.5 it stands
      // on the ground, from y = 0 to 3.
      barrier.SetSize({60.f, 3.f, 1.f});
      barrier.SetCenter({0.f, 1.5f, 0.f});
      view.nextRegionOverlappingObjects = &scenery;
    }
    root.SetActive(true);
    return view;
  }

  // Makes one building with the parts its view points to. The building and its area share a place,
  // and the model is set 4 units further along z, clear of the spot where the character stands to
  // pay.
  engine::GameObject& MakeBuildingObject(engine::GameObject& district, int id, glm::vec3 area) {
    engine::GameObject& root = Child(district, ("Building" + std::to_string(id)).c_str(), area);
    auto& building = root.AddComponent<Game::Building::BuildingView>();
    building.id = id;
    engine::GameObject& model = Child(root, "Model", area + glm::vec3(0.f, 0.f, 4.f));
    Child(model, "Wall").AddComponent<engine::MeshRenderer>();
    building.model = &model;
    // The two colours differ so that a test can tell from a renderer's material whether a building
    // is shown as bought or for sale.
    building.purchasedBuildingMaterial.color = {1.f, 1.f, 1.f, 1.f};
    building.nonPurchasedBuildingMaterial.color = {0.55f, 0.62f, 0.78f, 1.f};
    building.slotMachine = &Child(root, "SlotMachine");
    engine::GameObject& areaObject = Child(root, "Area", area);
    Trigger(areaObject, {3.f, 2.f, 3.f});
    auto& areaView = areaObject.AddComponent<Game::Building::BuildingInteractionAreaView>();
    areaView.tokensRoot = &Child(areaObject, "TokensRoot").GetTransform();
    areaView.dollarsRoot = &Child(areaObject, "DollarsRoot").GetTransform();
    areaView.borderImage = &Child(areaObject, "Border").AddComponent<engine::MeshRenderer>();
    areaView.purchaseInfo = &Child(areaObject, "PurchaseInfo");
    areaView.dollarsText = &Child(areaObject, "DollarsText").AddComponent<engine::WorldLabel>();
    areaView.tokensProductivity = &Child(areaObject, "TokensProductivity");
    areaView.tokensProductivityText = &Child(areaObject, "TokensProductivityText").AddComponent<engine::WorldLabel>();
    building.interactionAreaView = &areaView;
    // Stored through the purchasing base type, so the areas controller treats a building's area
    // like a next-region area.
    areas.push_back(&areaView);
    return root;
  }
  Game::Building::BuildingView& MakeBuilding(engine::GameObject& district, int id, glm::vec3 area) {
    return *MakeBuildingObject(district, id, area).GetComponent<Game::Building::BuildingView>();
  }

  // Only constructs the controller, from the views as they are now, so a test can change views or
  // the saved state beforehand. The first callback records which district asked for its upgrades
  // popup; the second does nothing.
  void Build() {
    controller.emplace(views, Game::District::DistrictCollaborators{
                                  districts, *tokenFactory, *presenter, wallet, character, booster, *areasController,
                                  *helperPresenter, withheld, sounds, vibration, GetScheduler(),
                                  [this](DistrictType type) { popupsOpened.push_back(type); }, [] {}});
  }
  // The usual start. Tests that look at the town between its build and its activation call the
  // three steps themselves.
  void Start() {
    Build();
    controller->Initialize();
    controller->Activate();
  }

  // Correct only while views holds one view for each district in enum order.
  DistrictView& ViewOf(DistrictType type) { return *views[static_cast<std::size_t>(Index(type))]; }
  PurchasingInteractionAreaView& NextArea(DistrictType type) { return ViewOf(type).NextRegionUnlocking(); }
  glm::vec3 NextAreaPosition(DistrictType type) { return NextArea(type).Position(); }
  bool NextAreaShown(DistrictType type) { return NextArea(type).GetGameObject().ActiveSelf(); }
  bool SceneryShown(DistrictType type) { return ViewOf(type).nextRegionOverlappingObjects->ActiveSelf(); }
  bool UpgradesShown(DistrictType type) {
    return ViewOf(type).upgradesInteractionAreaViews.front()->GetGameObject().ActiveSelf();
  }
  std::string_view NextAreaText(DistrictType type) { return NextArea(type).dollarsText->Text(); }
  double Paid(DistrictType type) { return districts.District(type).paid.Value().ToDouble(); }
  // Counts the notes stacked on the area. The pool also lists instances that are not in use, and a
  // note in use may have another parent, so both conditions are needed.
  int NotesOn(DistrictType type) {
    int notes = 0;
    for (Game::Dollar::DollarView* note : dollarFactory->Pool().Instances()) {
      notes += note->IsSpawned() && note->GetTransform().Parent() == NextArea(type).dollarsRoot ? 1 : 0;
    }
    return notes;
  }

  void StandAt(glm::vec3 position) {
    presenter->SetPosition(position);
    // The move itself takes effect at once; the frames give physics the chance to see the new
    // overlap and the area the chance to react to it.
    StepFrames(2);
  }
  // In front of the first district and outside its triggers: the nearest ones reach down to z =
  // 3.5 and lie 6 units to either side.
  void Leave() { StandAt({0.f, 0.f, -1.f}); }
  // Advances in small steps until `done`, for at most `seconds`.
  template <class Done>
  void AdvanceUntil(Done done, float seconds) {
    // Tests the condition before each step and gives up silently when the time is over, so callers
    // check the result again afterwards.
    for (float t = 0.f; t < seconds && !done(); t += 0.1f) Advance(0.1f);
  }
  engine::NavPathStatus PathStatus(glm::vec3 from, glm::vec3 to) {
    std::vector<glm::vec3> corners;
    return surface->FindPath(from, to, corners);
  }

  // Shares the fixture's wallet, so what the districts are paid comes out of the dollars a test
  // puts there.
  FakeDistrictsDataProxy districts{wallet};
  FakeX2TokensBooster booster;
  std::vector<DistrictView*> views;
  std::vector<PurchasingInteractionAreaView*> areas;
  // Optional because it can be made only once the areas exist, and because TearDown has to end it
  // at a chosen moment.
  std::optional<Game::InteractionArea::PurchasingInteractionAreasController> areasController;
  std::optional<Game::District::DistrictsController> controller;
  std::vector<DistrictType> popupsOpened;
};

TEST(PurchaseProgressTest, ThePaidOfPriceTextShowsWholeDollarsWithHalvesToEven) {
  struct Case {
    double paid;
    double price;
    const char* expected;
  };
  // 2.5 goes down to 2 and 3.5 up to 4, each to the even neighbour. 999.5 already reads 1000/1000
  // with half a dollar still owed, so the text cannot stand for the purchase. The millions must
  // come out in full digits, without an exponent.
  for (const Case& text : {Case{0, 1000, "0/1000"}, Case{2.5, 10, "2/10"}, Case{3.5, 10, "4/10"},
                           Case{999.5, 1000, "1000/1000"}, Case{1.5e6, 2e6, "1500000/2000000"}}) {
    EXPECT_EQ(Game::InteractionArea::PaidOfPriceText(BigNumber(text.paid), BigNumber(text.price)).View(), text.expected)
        << text.paid;
  }
}

TEST_F(DistrictsControllerTest, ASavedGameWithTwoDistrictsShowsTheirViewsAtBuildAndMakesThemAtActivation) {
  // The save of a player partway through: the first price paid in full, and 300 of the second
  // region's 2,000.
  districts.District(DistrictType::District1).paid.SetValue(BigNumber(1000.0));
  districts.Open(DistrictType::District2).paid.SetValue(BigNumber(300.0));
  Build();
  controller->Initialize();
  EXPECT_TRUE(ViewOf(DistrictType::District1).GetGameObject().ActiveSelf());
  EXPECT_TRUE(ViewOf(DistrictType::District2).GetGameObject().ActiveSelf());
  EXPECT_FALSE(ViewOf(DistrictType::District3).GetGameObject().ActiveSelf());
  EXPECT_FALSE(controller->HasDistrict(DistrictType::District1)) << "made at activation, not at the build";

  controller->Activate();
  EXPECT_EQ(controller->GetDistrict(DistrictType::District1).BuildingCount(), 3);
  EXPECT_EQ(controller->GetDistrict(DistrictType::District2).BuildingCount(), 2);
  EXPECT_FALSE(controller->HasDistrict(DistrictType::District3));
  // Asking for a district that is not open throws, so callers check HasDistrict first when they
  // cannot be sure.
  EXPECT_THROW(controller->GetDistrict(DistrictType::District3), std::out_of_range);
  EXPECT_FALSE(NextAreaShown(DistrictType::District1));
  EXPECT_FALSE(SceneryShown(DistrictType::District1)) << "at once: nothing was opened just now";
  EXPECT_TRUE(NextAreaShown(DistrictType::District2));
  EXPECT_TRUE(SceneryShown(DistrictType::District2));
  EXPECT_EQ(NextAreaText(DistrictType::District2), "300/2000");
  // The package follows the price: 6 for a price of 1,000, so 12 for 2,000, and 300 / 12 = 25
  // notes.
  EXPECT_EQ(NotesOn(DistrictType::District2), 25) << "300 paid in packages of 12: the stack as it was left";
  EXPECT_EQ(NotesOn(DistrictType::District1), 0);
  EXPECT_EQ(Logs().Count(engine::LogLevel::Error), 0);
}

TEST_F(DistrictsControllerTest, PayingTheSecondRegionOpensTheThirdAndClearsTheSceneryAwayFromTheNavigationMesh) {
  districts.District(DistrictType::District1).paid.SetValue(BigNumber(1000.0));
  districts.Open(DistrictType::District2);
  Start();
  // The two points lie either side of the second barrier, at z = 30 + 26 = 56. The first barrier,
  // at 26, is behind them both and cannot affect the path.
  const glm::vec3 before{0.f, 0.f, 40.f};
  const glm::vec3 beyond{0.f, 0.f, 70.f};
  ASSERT_NE(PathStatus(before, beyond), engine::NavPathStatus::Complete) << "the barrier closes the third district";
  // The removal moves and scales the scenery's children, so the barrier is watched here and not
  // the scenery object itself.
  engine::Transform& barrier = ViewOf(DistrictType::District2).nextRegionOverlappingObjects->GetTransform().GetChild(0);
  const glm::vec3 barrierAt = barrier.LocalPosition();

  wallet.dollars.SetValue(BigNumber(5000.0));
  StandAt(NextAreaPosition(DistrictType::District2));
  // Eight seconds are more than twice the 3.5 that the whole transfer takes, so running out of
  // time means the payment stalled.
  AdvanceUntil([&] { return districts.IsPurchased(DistrictType::District3); }, 8.f);
  ASSERT_TRUE(districts.IsPurchased(DistrictType::District3));
  EXPECT_DOUBLE_EQ(Paid(DistrictType::District2), 2000.0);
  EXPECT_NEAR(wallet.dollars.Value().ToDouble(), 3000.0, 1e-6) << "the price and not a dollar more";
  EXPECT_TRUE(ViewOf(DistrictType::District3).GetGameObject().ActiveSelf());
  EXPECT_EQ(controller->GetDistrict(DistrictType::District3).BuildingCount(), 2);
  // Dollars are withheld while their notes are in the air, so zero means that none is still
  // reserved once the region is bought.
  EXPECT_EQ(withheld.WithheldDollars().Value(), BigNumber::zero);
  EXPECT_EQ(HapticCount(engine::HapticRequest::Kind::Pattern, engine::HapticPattern::HeavyImpact), 1);
  EXPECT_FALSE(NextAreaShown(DistrictType::District2));
  EXPECT_EQ(NotesOn(DistrictType::District2), 0) << "the paid notes go back to the pool";
  EXPECT_TRUE(NextAreaShown(DistrictType::District3));
  EXPECT_GT(sounds.Count(Sounds::AudioKey::Dollars), 0);

  // The scenery sinks away first, then goes, and the navigation mesh is rebuilt without its barrier.
  EXPECT_TRUE(SceneryShown(DistrictType::District2));
  EXPECT_TRUE(ViewOf(DistrictType::District2).IsRemovingNextRegionOverlappingObjects());
  Advance(DistrictView::OverlappingObjectsRemovalDuration * 0.5f);
  EXPECT_TRUE(SceneryShown(DistrictType::District2));
  EXPECT_LT(barrier.LocalPosition().y, barrierAt.y - 0.1f) << "sinking";
  EXPECT_LT(barrier.LocalScale().x, 1.f) << "shrinking";
  // The second half of the removal, with a tenth of a second to spare so that the check does not
  // hang on the exact frame it ends in.
  Advance(DistrictView::OverlappingObjectsRemovalDuration * 0.5f + 0.1f);
  EXPECT_FALSE(SceneryShown(DistrictType::District2));
  EXPECT_EQ(barrier.LocalPosition(), barrierAt) << "put back whole while hidden";
  EXPECT_EQ(barrier.LocalScale(), glm::vec3(1.f));
  EXPECT_EQ(PathStatus(before, beyond), engine::NavPathStatus::Complete);

  // The character still stands where the paid area was, so a payment that had not been stopped
  // would raise this count.
  const int payments = districts.payments;
  Advance(2.f);
  EXPECT_EQ(districts.payments, payments) << "nothing is sent once the region is bought";
  EXPECT_EQ(Logs().Count(engine::LogLevel::Error), 0);
}

TEST_F(DistrictsControllerTest, WalkingOutStopsSendingWhileNotesInTheAirStillPayAndComingBackFinishesThePrice) {
  Start();
  wallet.dollars.SetValue(BigNumber(5000.0));
  StandAt(NextAreaPosition(DistrictType::District1));
  Advance(1.f);

  // Another body leaving the area stops nothing.
  int otherExits = 0;
  NextArea(DistrictType::District1)
      .TriggerExited()
      .Subscribe([&](engine::Collider* const& collider) { otherExits += collider->GetGameObject().Name() == "Walker"; })
      .AddTo(subscriptions);
  engine::GameObject& walker = engine::GameObject::Create("Walker");
  // Placed before it comes alive, so its body starts inside the area: 1 unit off the middle of a
  // trigger that reaches 2 to each side.
  walker.SetActive(false);
  walker.AddComponent<engine::CharacterControllerComponent>();
  walker.GetTransform().SetPosition(NextAreaPosition(DistrictType::District1) + glm::vec3(1.f, 0.5f, 0.f));
  walker.SetActive(true);
  StepFrames(2);
  walker.GetTransform().SetPosition({20.f, 0.5f, -20.f});
  StepFrames(2);
  ASSERT_EQ(otherExits, 1);
  const int beforeLeaving = districts.payments;
  Advance(0.5f);
  // Compared with the count taken after the walker left, so payments made earlier cannot satisfy
  // it.
  EXPECT_GT(districts.payments, beforeLeaving + 10) << "still paying";

  Leave();
  // Long enough for the notes already sent to land. Only then is the paid amount final, and the
  // further second below shows that it stays so.
  Advance(2.f);
  const double paid = Paid(DistrictType::District1);
  EXPECT_GT(paid, 0.0);
  EXPECT_LT(paid, 1000.0);
  EXPECT_EQ(NextAreaText(DistrictType::District1),
            Game::InteractionArea::PaidOfPriceText(BigNumber(paid), BigNumber(1000.0)).View());
  EXPECT_EQ(withheld.WithheldDollars().Value(), BigNumber::zero) << "every note in the air has landed";
  Advance(1.f);
  EXPECT_DOUBLE_EQ(Paid(DistrictType::District1), paid) << "nothing is sent after leaving";

  StandAt(NextAreaPosition(DistrictType::District1));
  AdvanceUntil([&] { return districts.IsPurchased(DistrictType::District2); }, 8.f);
  EXPECT_TRUE(districts.IsPurchased(DistrictType::District2));
  EXPECT_DOUBLE_EQ(Paid(DistrictType::District1), 1000.0);
  // Both visits together took the price once: 5,000 - 1,000.
  EXPECT_NEAR(wallet.dollars.Value().ToDouble(), 4000.0, 1e-6);
  EXPECT_EQ(Logs().Count(engine::LogLevel::Error), 0);
}

TEST_F(DistrictsControllerTest, ANextRegionPaidFarBeyondItsPriceStacksTheNotesOfTheWholePriceAndBuysAtTheNextNote) {
  // A damaged save: 1e12 paid of 1,000 would be a note for each of 1.7e11 packages of 6.
  districts.District(DistrictType::District1).paid.SetValue(BigNumber(1e12));
  Start();
  // The stack is limited by the price and not by the amount paid: 1,000 / 6 is 166.7, rounded up
  // to 167.
  EXPECT_EQ(NotesOn(DistrictType::District1), 167);
  // Far less than the price, but the saved amount already covers it, so a single landing note is
  // enough to complete the purchase.
  wallet.dollars.SetValue(BigNumber(50.0));
  StandAt(NextAreaPosition(DistrictType::District1));
  AdvanceUntil([&] { return districts.IsPurchased(DistrictType::District2); }, 2.f);
  EXPECT_TRUE(districts.IsPurchased(DistrictType::District2));
  EXPECT_EQ(NotesOn(DistrictType::District1), 0);
}

TEST_F(DistrictsControllerTest, NotesLandingAfterTheWalletRanOutPayNothingAndAreReportedOnce) {
  support::ExpectLog(engine::LogLevel::Warning, "after the wallet ran out; they were not paid");
  Start();
  // Not a multiple of the package: sixteen notes of 6 make 96, so reaching exactly 100 takes a
  // last payment of only the 4 that are left.
  wallet.dollars.SetValue(BigNumber(100.0));
  StandAt(NextAreaPosition(DistrictType::District1));
  Advance(3.f);
  EXPECT_DOUBLE_EQ(Paid(DistrictType::District1), 100.0);
  EXPECT_EQ(wallet.dollars.Value(), BigNumber::zero);
  EXPECT_EQ(withheld.WithheldDollars().Value(), BigNumber::zero);
  // Several notes may land after the money is gone, so the lines are counted to show that they
  // share one warning.
  int reports = 0;
  for (const std::string& line : Logs().Texts(engine::LogLevel::Warning)) {
    reports += line.find("after the wallet ran out") != std::string::npos ? 1 : 0;
  }
  EXPECT_EQ(reports, 1);
  EXPECT_EQ(Logs().Count(engine::LogLevel::Error), 0);
}

TEST_F(DistrictsControllerTest, TheLastDistrictsAreaStaysAndItsFullPriceBuysTheNextTown) {
  // Expected because the handler below empties the wallet while notes are still flying; the 3,500
  // put in would otherwise outlast the price of 3,000.
  support::ExpectLog(engine::LogLevel::Warning, "after the wallet ran out; they were not paid");
  districts.Open(DistrictType::District2);
  districts.Open(DistrictType::District3);
  Start();
  int towns = 0;
  // As the towns proxy does: the next town starts with an empty wallet.
  districts.NextTownPurchased()
      .Subscribe([&](const bool&) {
        ++towns;
        wallet.ResetWallet();
      })
      .AddTo(subscriptions);
  EXPECT_TRUE(NextAreaShown(DistrictType::District3));
  wallet.dollars.SetValue(BigNumber(3500.0));
  StandAt(NextAreaPosition(DistrictType::District3));
  AdvanceUntil([&] { return towns > 0; }, 8.f);
  // Gives the notes in the air time to land after the purchase, when they could wrongly pay again
  // or buy a second town.
  Advance(2.f);
  EXPECT_EQ(towns, 1) << "the notes still in the air pay nothing more";
  EXPECT_DOUBLE_EQ(Paid(DistrictType::District3), 3000.0);
  EXPECT_TRUE(NextAreaShown(DistrictType::District3)) << "the next town replaces the scene; the area stays";
}

TEST_F(DistrictsControllerTest, NotesStillInTheAirWhenTheNextTownEndsTheDistrictsLandOnNothing) {
  districts.Open(DistrictType::District2);
  districts.Open(DistrictType::District3);
  Start();
  int towns = 0;
  // As the town switch does: the districts go with the scene in the frame the town is bought.
  districts.NextTownPurchased()
      .Subscribe([&](const bool&) {
        ++towns;
        // The controller is destroyed inside the notification that its own payment set off, so
        // nothing on that path may touch the districts once the event returns. TearDown then finds
        // the optional empty.
        controller.reset();
      })
      .AddTo(subscriptions);
  wallet.dollars.SetValue(BigNumber(3500.0));
  StandAt(NextAreaPosition(DistrictType::District3));
  // The frames after this loop are the real check: notes sent by the destroyed controller finish
  // their flight with no district left to receive them.
  AdvanceUntil([&] { return towns > 0; }, 8.f);
  Advance(2.f);
  EXPECT_EQ(towns, 1);
  EXPECT_DOUBLE_EQ(Paid(DistrictType::District3), 3000.0);
}

TEST_F(DistrictsControllerTest, TheTutorialLocksTheFirstDistrictsAreasAndLastBuildingButNotItsScenery) {
  Start();
  // Reads the state anew at each call, since the tutorial flag is switched several times below.
  auto lastBuildingArea = [&] {
    return ViewOf(DistrictType::District1).buildingViews.back()->interactionAreaView->GetGameObject().ActiveSelf();
  };
  // Of the buildings only the last one's area is locked; the first stays open so that the tutorial
  // has something to buy.
  controller->SetIsTutorial(true);
  EXPECT_FALSE(UpgradesShown(DistrictType::District1));
  EXPECT_FALSE(NextAreaShown(DistrictType::District1));
  EXPECT_FALSE(lastBuildingArea());
  EXPECT_TRUE(ViewOf(DistrictType::District1).buildingViews.front()->interactionAreaView->GetGameObject().ActiveSelf());
  EXPECT_TRUE(SceneryShown(DistrictType::District1));

  controller->SetIsTutorial(false);
  EXPECT_TRUE(UpgradesShown(DistrictType::District1));
  EXPECT_TRUE(NextAreaShown(DistrictType::District1));
  EXPECT_TRUE(lastBuildingArea());

  // Ended after the next district was bought: the paid area stays hidden.
  controller->SetIsTutorial(true);
  wallet.dollars.SetValue(BigNumber(1000.0));
  // Bought through the proxy, without standing in the area, while the tutorial keeps that area
  // hidden.
  districts.BuyNextDistrict(DistrictType::District1);
  // Ending the tutorial must work out again what is due to be shown: the upgrades area returns,
  // but the next-region area does not, as its district is already bought.
  controller->SetIsTutorial(false);
  EXPECT_TRUE(UpgradesShown(DistrictType::District1));
  EXPECT_FALSE(NextAreaShown(DistrictType::District1));
}

TEST_F(DistrictsControllerTest, StandingInAnUpgradesAreaAsksForThatDistrictsPopup) {
  districts.Open(DistrictType::District2);
  Start();
  StandAt(ViewOf(DistrictType::District2).upgradesInteractionAreaViews.front()->GetTransform().Position());
  // The area is a delayed one, so the character has to stand in it for a while before it asks.
  Advance(1.f);
  // Compares the whole list, so a second request or one from the first district would fail as
  // well.
  EXPECT_EQ(popupsOpened, std::vector<DistrictType>{DistrictType::District2});
}

TEST_F(DistrictsControllerTest, ADistrictBoughtWhileItsViewIsHiddenIsShownAndMadeWithItsBuildings) {
  Build();
  controller->Initialize();
  ASSERT_FALSE(ViewOf(DistrictType::District2).GetGameObject().ActiveSelf());
  ASSERT_FALSE(ViewOf(DistrictType::District3).GetGameObject().ActiveSelf());
  // The second is bought between the scene's build and its activation, the third after it, both at once
  // (as the offline bonus may pay) while their views are hidden.
  wallet.dollars.SetValue(BigNumber(10000.0));
  // Nothing is active yet to answer this purchase, so Activate has to find the second district
  // open and show its view itself. The next purchase takes the other way in, through the running
  // controller.
  districts.BuyNextDistrict(DistrictType::District1);
  controller->Activate();
  districts.BuyNextDistrict(DistrictType::District2);

  // Both ways of opening must leave a district in the same state, so they are held to the same
  // checks.
  for (DistrictType type : {DistrictType::District2, DistrictType::District3}) {
    SCOPED_TRACE(Index(type));
    EXPECT_TRUE(ViewOf(type).GetGameObject().ActiveSelf());
    ASSERT_TRUE(controller->HasDistrict(type));
    EXPECT_EQ(controller->GetDistrict(type).BuildingCount(), 2);
    const Game::Building::BuildingView& building = *ViewOf(type).buildingViews.front();
    EXPECT_EQ(building.model->GetComponentInChildren<engine::MeshRenderer>()->GetMaterial(),
              building.nonPurchasedBuildingMaterial)
        << "its buildings are set up for sale";
  }
  EXPECT_FALSE(NextAreaShown(DistrictType::District1));
  EXPECT_FALSE(NextAreaShown(DistrictType::District2)) << "the third is bought";
  EXPECT_TRUE(NextAreaShown(DistrictType::District3));
  EXPECT_EQ(NextAreaText(DistrictType::District3), "0/3000");
  EXPECT_EQ(HapticCount(engine::HapticRequest::Kind::Pattern, engine::HapticPattern::HeavyImpact), 1)
      << "only a purchase the controller saw opens with a haptic";
  EXPECT_EQ(Logs().Count(engine::LogLevel::Error), 0);
}

TEST_F(DistrictsControllerTest, ABadSceneIsLoggedAndTheRestOfTheTownStillWorks) {
  support::ExpectLog(engine::LogLevel::Error, "repeats District1; it is left out");
  support::ExpectLog(engine::LogLevel::Error, "the district is left out");
  // A second view claiming District1, and no view of District2 though it is open.
  engine::GameObject& copy = engine::GameObject::Create("District1Again");
  auto& again = copy.AddComponent<DistrictView>();
  // The copy keeps the default district type, which is District1, and borrows the first view's
  // area.
  again.nextRegionUnlockingInteractionArea = &NextArea(DistrictType::District1);
  // The right side is evaluated with the old list, before it is replaced. From here on
  // ViewOf(District2) would return the copy, so the checks below ask the controller instead.
  views = {&ViewOf(DistrictType::District1), &again, &ViewOf(DistrictType::District3)};
  districts.Open(DistrictType::District2);
  Start();
  EXPECT_TRUE(Logs().HasContaining(engine::LogLevel::Error, "District1Again repeats District1"));
  EXPECT_TRUE(Logs().HasContaining(engine::LogLevel::Error, "no view of District2"));
  // The first view to claim a district keeps it: three buildings are those of the original, as the
  // copy has none.
  EXPECT_EQ(controller->GetDistrict(DistrictType::District1).BuildingCount(), 3);
  EXPECT_FALSE(controller->HasDistrict(DistrictType::District2));
}

}  // namespace
}  // namespace game_test
