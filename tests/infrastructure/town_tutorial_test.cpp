/*
 * Plays the first town's tutorial by walking the character and tapping buttons, and checks along
 * the way which arrows show, what is still locked, which step is recorded and which analytics
 * events were written. Helpers find objects by path and step frames until a goal or a frame limit
 * is reached; an assertion after the wait tells the two apart. Events are read back from a file
 * that keeps growing across restarts, so a test that plays several cases has to delete it, and the
 * save, between them. A save prepared by a test has to be written before the game starts, and
 * files are deleted only after the game has quit.
 */
#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <stdexcept>
#include <string>
#include <vector>

#include <glm/glm.hpp>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "data/models/game_state_model.h"
#include "data/proxies/buildings/i_building_data_proxy.h"
#include "data/proxies/districts/i_district_data_proxy.h"
#include "data/proxies/districts/i_districts_data_proxy.h"
#include "data/save_system/game_state_serializer.h"
#include "data/save_system/posix_file_store.h"
#include "data/types/tutorial_step.h"
#include "engine/core/assets_path.h"
#include "engine/core/log.h"
#include "engine/core/scene_manager.h"
#include "engine/core/transform.h"
#include "engine/ui/rect_transform.h"
#include "game/slot_machine/slot_machine_presenter.h"
#include "game/tutorial/tutorial_arrow.h"
#include "infrastructure/composition/application_scope.h"
#include "screens/navigation/screen_navigation_system.h"
#include "screens/navigation/screen_presenter.h"
#include "screens/slot_machine_popup/slot_machine_popup_presenter.h"
#include "screens/slot_machine_popup/slot_machine_popup_view.h"
#include "screens/slot_machine_popup/slot_view.h"
#include "screens/slot_machine_popup/win_type.h"
#include "screens/tutorial/tutorial_ui_arrow.h"
#include "town_game_fixture.h"

namespace {

using Data::Types::TutorialStep;
using engine::LogLevel;

// These paths begin with UI because At takes the first segment as the name of a root object.
constexpr const char* Popup = "UI/Popups/SlotMachinePopup";
constexpr const char* SpinButton = "UI/Popups/SlotMachinePopup/Window/SpinButton";
constexpr const char* AddToPriceButton = "UI/Popups/SlotMachinePopup/Window/PricePanel/Plus1Button";
constexpr const char* CloseButton = "UI/Popups/SlotMachinePopup/Window/CloseButton";

// The shipped first town on the manual clock, played by finger through the tutorial.
class TownTutorialTest : public infrastructure_test::TownGameFixture {
 protected:
  // No game is started here, because some tests have to write a save before the first start.
  void SetUp() override { engine::SetAssetsDirectory(""); }
  void TearDown() override {
    // An error logged at any time in the test fails it, even when its expectations held. The
    // failure is not fatal, so the fixture's teardown still runs.
    for (const std::string& line : Logs().Texts(LogLevel::Error)) ADD_FAILURE() << "logged error: " << line;
    TownGameFixture::TearDown();
  }

  // Starts the game and runs past the activation (one frame after the town starts).
  void Start() {
    StartGame();
    RunUntilPlayable();
    StepFrames(2);
  }
  // Objects and references taken before this call belong to the game that has quit, so they have
  // to be looked up again afterwards.
  void Restart() {
    QuitAndRestart();
    Start();
  }

  Data::ApplicationDataScope& Data() { return GetGame().Scope().Data(); }
  // This reads the running game's data, not the file. Whether the step reached the disk shows only
  // after a Restart.
  TutorialStep SavedStep() { return Data().GetTutorialDataProxy().TutorialStep().Value(); }

  engine::Transform& At(const std::string& path) {
    // "UI/TutorialView" splits into the root "UI" and the rest "TutorialView". Without a slash,
    // find gives npos, substr returns the whole path, and the root itself is the answer.
    const std::size_t slash = path.find('/');
    const std::string root = path.substr(0, slash);
    for (engine::GameObject* object : GetRuntime().GetScenes().ActiveScene().RootGameObjects()) {
      if (object->Name() != root) continue;
      if (slash == std::string::npos) return object->GetTransform();
      // A root with the right name but without the rest of the path does not end the search;
      // another root may share the name.
      if (engine::Transform* found = object->GetTransform().Find(path.substr(slash + 1))) return *found;
    }
    throw std::logic_error("no " + path);
  }
  // An object under a hidden parent counts as not shown, even if it is active itself. A path that
  // does not exist throws instead of giving false.
  bool Shown(const std::string& path) { return At(path).GetGameObject().ActiveInHierarchy(); }

  // The world arrows standing in the town.
  std::vector<glm::vec3> WorldArrows() {
    std::vector<glm::vec3> shown;
    engine::Transform& root = At("Pools/TutorialArrows");
    for (int i = 0; i < root.ChildCount(); ++i) {
      engine::Transform* child = &root.GetChild(i);
      auto* arrow = child->GetGameObject().GetComponent<Game::Tutorial::TutorialArrow>();
      // The pool's children include arrows not in use, so an arrow counts only when it is both
      // active and animating.
      if (arrow != nullptr && child->GetGameObject().ActiveSelf() && arrow->IsAnimating()) shown.push_back(child->Position());
    }
    return shown;
  }
  // The user-interface arrows shown, where they point.
  std::vector<glm::vec3> UiArrows() {
    std::vector<glm::vec3> shown;
    engine::Transform& root = At("UI/TutorialView");
    for (int i = 0; i < root.ChildCount(); ++i) {
      engine::Transform* child = &root.GetChild(i);
      auto* arrow = child->GetGameObject().GetComponent<Screens::Tutorial::TutorialUIArrow>();
      // The view may hold children that are not arrows, and arrows at rest; both are passed over.
      if (arrow != nullptr && child->GetGameObject().ActiveSelf() && arrow->IsBobbing()) shown.push_back(child->Position());
    }
    return shown;
  }
  // Where a button's arrow points: a quarter of its height above its centre.
  glm::vec3 ArrowPlaceOf(const std::string& path) {
    auto& rect = engine::ui::RectTransform::Of(At(path).GetGameObject());
    // For a button 80 high this is 20 above its position.
    return At(path).Position() + glm::vec3(0.f, rect.Size().y * 0.25f, 0.f);
  }
  static void ExpectOneArrowAt(const std::vector<glm::vec3>& arrows, glm::vec3 place, float within) {
    // The fatal check guards front() against an empty list. It returns from this helper only, so
    // the calling test goes on.
    ASSERT_EQ(arrows.size(), 1u);
    EXPECT_LT(glm::distance(arrows.front(), place), within);
  }

  // The character stands at `place` (walking the last steps there, so the areas see it come).
  void WalkTo(glm::vec3 place) {
    // Points along x towards x = 0, so place.x must not be zero: normalizing a zero vector gives
    // no usable direction. For a place at x = 8 the street is (-1, 0, 0).
    const glm::vec3 street = glm::normalize(glm::vec3(-place.x, 0.f, 0.f));
    // Three units out on the street side: for x = 8 the character starts at x = 5. Starting on the
    // place itself would give the areas no arrival to notice.
    Character().SetPosition(place + street * 3.f);
    StepFrames(2);
    // The drag goes against the street direction, back to the place: for x = 8 it is 200 to the
    // right.
    PressAndDrag(glm::vec2(-street.x, -street.z) * 200.f);
    for (int frame = 0; frame < 120; ++frame) {
      const glm::vec3 offset = CharacterPosition() - place;
      // Height is left out, since the place and the character may differ in it. If 120 frames do
      // not suffice the loop ends quietly, and the caller's next check has to catch it.
      if (std::abs(offset.x) < 0.3f && std::abs(offset.z) < 0.3f) break;
      StepFrames(1);
    }
    Release(ScreenCenter());
  }
  void Tap(const std::string& path) {
    // The point comes from the button's current screen rectangle. No frame is stepped here, so a
    // caller that expects an effect over time has to advance the clock itself.
    const glm::vec2 at = engine::ui::RectTransform::Of(At(path).GetGameObject()).ScreenRect().Center();
    Press(at);
    Release(at);
  }
  int Tokens() { return Data().GetCharacterDataProxy().Tokens().Value(); }
  // Read from the game's data, so the waits and checks follow the balance instead of a fixed
  // number.
  int FirstBuildingCapacity() {
    return Data()
        .GetDistrictsDataProxy()
        .GetDistrictDataProxy(Data::Types::DistrictType::District1)
        .GetBuildingDataProxy(0)
        .GetTokensCapacity();
  }

  // The names of the analytics events sent so far, in order, of the tutorial's alone.
  std::vector<std::string> TutorialEvents() {
    // The file is opened anew on each call, so the list is as fresh as what the game has written.
    // If there is no file yet, the loop reads nothing and the list is empty.
    std::ifstream in(DataDir() + "/analytics.jsonl");
    std::vector<std::string> names;
    for (std::string line; std::getline(in, line);) {
      const auto event = nlohmann::json::parse(line);
      const std::string name = event["name"];
      // Keeps names made of s, one digit and an underscore, such as "s1_tokens_collected"; a name
      // like "spin_done" fails at its second letter. The length check comes first so that index 2
      // exists.
      if (name == "tutorial_started" || (name.size() > 2 && name[0] == 's' && name[2] == '_' && std::isdigit(name[1]))) {
        EXPECT_TRUE(event["params"].empty()) << name << " is sent without parameters";
        names.push_back(name);
      }
    }
    return names;
  }

  // From a new game to the popup open at the first machine, with the first building's tokens carried.
  void PlayToTheOpenPopup() {
    // Needs a started game in the first tutorial step, where the machine stays hidden until the
    // tokens are carried. That is why the building comes before the machine.
    WalkTo(At("District1/Building0/Area").Position());
    // At most 1200 frames. The assertion below then tells a full load from a wait that ran out.
    for (int i = 0; i < 60 * 20 && Tokens() < FirstBuildingCapacity(); ++i) StepFrames(1);
    ASSERT_EQ(Tokens(), FirstBuildingCapacity());
    // Gives the machine time to appear before the character walks to it.
    Advance(0.3f);
    WalkTo(At("District1/Building0/SlotMachine/Area").Position());
    Advance(1.5f);
    // A failure here ends this helper but not the test that called it.
    ASSERT_TRUE(Shown(Popup));
  }
  // One spin by a tap on the spin button, played until its reward is paid.
  void SpinOnce() {
    Tap(SpinButton);
    // Long enough for the reels to stop and the reward to be paid. The popup must be open and the
    // spin button must answer, which it does not between the second spin and the price raise.
    Advance(4.f);
  }
  // The popup open: the spins still due (the price raised before the last), then the close button.
  void PlayTheSpinsAndClose(int spinsDue) {
    // Counts from the first spin still due up to the third: with 3 due it runs 1, 2, 3; with 1 due
    // it starts at 3, so the price is raised first and a single spin follows.
    for (int spin = 3 - spinsDue + 1; spin <= 3; ++spin) {
      if (spin == 3) Tap(AddToPriceButton);
      SpinOnce();
    }
    // The close button appears only once the third spin has paid, so this also shows that the
    // spins were counted as expected.
    ASSERT_TRUE(Shown(CloseButton));
    Tap(CloseButton);
    Advance(1.f);
    ASSERT_FALSE(Shown(Popup));
  }

  Data::DataProxy::Buildings::IBuildingDataProxy& SecondBuildingData() {
    return Data()
        .GetDistrictsDataProxy()
        .GetDistrictDataProxy(Data::Types::DistrictType::District1)
        .GetBuildingDataProxy(1);
  }
  // Dollars of the player's own (the dollar counter's million), paid into the second building by the helper.
  void BuyTheSecondBuildingWithOwnDollars() {
    Data().GetDollarWalletDataProxy().AddToWallet(BigNumber(1e6));
    WalkTo(At("District1/Building1/Area").Position());
    // The purchase completes over a number of frames while the character stands in the area, so
    // the wait ends on the data and not after a fixed time.
    for (int i = 0; i < 60 * 20 && !SecondBuildingData().IsPurchased(); ++i) StepFrames(1);
    ASSERT_TRUE(SecondBuildingData().IsPurchased());
  }
  // A new game's save at `step` whose second building is already bought, as an older build could leave it.
  void WriteSaveWithTheSecondBuildingBought(TutorialStep step) {
    auto model = Data::Models::GameStateModel::CreateEmptyGameStateModel();
    model->tutorialModel.tutorialStep = step;
    // Only the purchase flag differs from a new game, which leaves the saved step and the bought
    // building at odds. at() throws if the model lacks the district or the building.
    model->districtModels.at(0)->buildingModels.at(1)->isPurchased = true;
    std::vector<std::uint8_t> bytes;
    SaveSystem::GameStateSerializer().Serialize(*model, bytes);
    // Replace reports a failure through a result that is not empty. The bytes come from the game's
    // own serializer and go to the file the next start reads, so no game may be running on it yet.
    ASSERT_TRUE(
        SaveSystem::PosixFileStore().Replace(DataDir() + "/save.dat", bytes, SaveSystem::Durability::Fast).empty());
  }
  // Nothing of the tutorial left: finished and saved so, every lock lifted, no arrow, the camera on the character.
  void ExpectTheTutorialOverAndTheTownOpen() {
    // The checks run once in the game as it stands and again after a restart, so a lock lifted
    // only in memory is caught. The helper returns with the restarted game running and the
    // machine's popup open.
    EXPECT_EQ(SavedStep(), TutorialStep::FinishedTutorial);
    EXPECT_TRUE(WorldArrows().empty());
    EXPECT_TRUE(UiArrows().empty());
    EXPECT_FALSE(Shown("CameraRig/TutorialCamera"));
    EXPECT_TRUE(Shown("District1/UpgradesArea0"));
    EXPECT_TRUE(Shown("District1/NextRegionArea"));
    EXPECT_TRUE(Shown("District1/Building2/Area"));
    Restart();
    EXPECT_EQ(SavedStep(), TutorialStep::FinishedTutorial);
    EXPECT_TRUE(Shown("District1/UpgradesArea0")) << "and so it stays";
    EXPECT_TRUE(Shown("District1/Building2/Area"));
    WalkTo(At("District1/Building0/SlotMachine/Area").Position());
    Advance(1.5f);
    EXPECT_TRUE(Shown(Popup)) << "the machines open";
    // The close button shows at once and without a spin, unlike during the tutorial.
    EXPECT_TRUE(Shown(CloseButton));
  }
  void ForgetTheGame() {
    // The game quits first, so that it cannot write its files again after they are removed.
    // Removing a file that does not exist only returns an error code, which is ignored here.
    QuitAndRestart();
    std::remove((DataDir() + "/analytics.jsonl").c_str());
    for (const char* file : {"/save.dat", "/save.dat.tmp"}) std::remove((DataDir() + file).c_str());
  }
};

// In the order a complete run sends them. The purchase has to stay last, because one test drops
// the final entry to get the events up to the second step. The names must match the file letter
// for letter.
const std::vector<std::string> AllTutorialEvents = {
    "tutorial_started", "s1_tokens_collected", "s2_slot_machine_opened", "s3_first_spin",  "s4_second_spin",
    "s5_change_tokens", "s6_third_spin",       "s7_slot_machine_closed", "s8_bulding_purchase"};

TEST_F(TownTutorialTest, ANewGameIsLedThroughCollectingThreeSpinsAndTheFirstPurchase) {
  Start();
  EXPECT_EQ(TutorialEvents(), std::vector<std::string>{"tutorial_started"});
  const glm::vec3 spawn = At("FirstSpawnPoint").Position();
  // Only x and z are compared, since the character's height may differ from the spawn point's.
  EXPECT_LT(glm::distance(glm::vec2(CharacterPosition().x, CharacterPosition().z), glm::vec2(spawn.x, spawn.z)), 0.1f);
  EXPECT_EQ(Data().GetDollarWalletDataProxy().Dollars().Value(), BigNumber(0.0));
  ExpectOneArrowAt(WorldArrows(), At("District1/Building0/Area").Position(), 0.01f);
  EXPECT_FALSE(Shown("District1/Building0/SlotMachine")) << "hidden until the tokens are carried";
  EXPECT_FALSE(Shown("District1/UpgradesArea0"));
  EXPECT_FALSE(Shown("District1/NextRegionArea"));
  EXPECT_FALSE(Shown("District1/Building2/Area")) << "the district's last building waits for the tutorial";

  // The machine comes only with exactly the building's capacity of tokens on the back.
  WalkTo(At("District1/Building0/Area").Position());
  // Stops one token short: with a capacity of 10 it waits for 9, and the machine must still be
  // hidden then. Stepping single frames keeps the count from running past that point unseen.
  for (int i = 0; i < 60 * 20 && Tokens() < FirstBuildingCapacity() - 1; ++i) StepFrames(1);
  ASSERT_EQ(Tokens(), FirstBuildingCapacity() - 1);
  EXPECT_FALSE(Shown("District1/Building0/SlotMachine"));
  // The last token is waited for separately, with a limit of 300 frames. If it never came, the
  // machine would stay hidden and the check below would fail.
  for (int i = 0; i < 60 * 5 && Tokens() < FirstBuildingCapacity(); ++i) StepFrames(1);
  Advance(0.3f);
  EXPECT_TRUE(Shown("District1/Building0/SlotMachine"));
  ExpectOneArrowAt(WorldArrows(), At("District1/Building0/SlotMachine/Arrow").Position(), 0.01f);

  WalkTo(At("District1/Building0/SlotMachine/Area").Position());
  Advance(1.5f);
  ASSERT_TRUE(Shown(Popup));
  EXPECT_TRUE(WorldArrows().empty());
  EXPECT_FALSE(Shown(CloseButton)) << "no way out before the third spin has paid";
  ExpectOneArrowAt(UiArrows(), ArrowPlaceOf(SpinButton), 1.f);

  SpinOnce();
  // The first spin leaves the arrow where it was; the second moves it to the price button.
  ExpectOneArrowAt(UiArrows(), ArrowPlaceOf(SpinButton), 1.f);
  SpinOnce();
  ExpectOneArrowAt(UiArrows(), ArrowPlaceOf(AddToPriceButton), 1.f);
  // A spin is paid for in tokens, so an unchanged count after the tap shows that no spin was
  // started.
  const int tokensBefore = Tokens();
  Tap(SpinButton);
  Advance(1.f);
  EXPECT_EQ(Tokens(), tokensBefore) << "after the second spin only the add-to-price button reacts";
  Tap(AddToPriceButton);
  // The price goes from 1 to 2. It is read directly after the tap, with no time advanced in
  // between.
  EXPECT_EQ(Data().GetSlotMachineDataProxy().SpinPrice().Value(), 2);
  ExpectOneArrowAt(UiArrows(), ArrowPlaceOf(SpinButton), 1.f);
  EXPECT_FALSE(Shown(CloseButton));

  SpinOnce();
  // The spin is already over, so the reward is calculated again from the result still held in the
  // data. The check rules out the Good type without fixing which better one it was.
  EXPECT_NE(Screens::SlotMachinePopup::WinTypeForMatchCount(Data().GetSlotMachineDataProxy().CalculateReward().matchCount),
            Screens::SlotMachinePopup::WinType::Good)
      << "the third spin wins big";
  EXPECT_TRUE(Shown(CloseButton));
  ExpectOneArrowAt(UiArrows(), ArrowPlaceOf(CloseButton), 1.f);
  // The paid third spin does not end the step by itself while the popup is open; closing the popup
  // does.
  EXPECT_EQ(SavedStep(), TutorialStep::StartedTutorial);

  Tap(CloseButton);
  Advance(1.f);
  EXPECT_FALSE(Shown(Popup));
  EXPECT_TRUE(UiArrows().empty());
  EXPECT_EQ(SavedStep(), TutorialStep::EarnedDollarsInSlotMachine);
  // One second after the close tap the tour has to be running, and after two more it has to be
  // over.
  EXPECT_TRUE(Shown("CameraRig/TutorialCamera")) << "the camera shows the second building";
  ExpectOneArrowAt(WorldArrows(), At("District1/Building1/Area").Position(), 0.01f);
  Advance(2.f);
  EXPECT_FALSE(Shown("CameraRig/TutorialCamera")) << "once, then it follows the character again";
  EXPECT_FALSE(Shown("District1/UpgradesArea0")) << "still locked while the second building is for sale";

  WalkTo(At("District1/Building1/Area").Position());
  // The dollars won in the three spins are the only ones in the wallet, so this also checks that
  // they cover the second building.
  for (int i = 0; i < 60 * 20 && SavedStep() != TutorialStep::FinishedTutorial; ++i) StepFrames(1);
  EXPECT_EQ(SavedStep(), TutorialStep::FinishedTutorial);
  EXPECT_TRUE(WorldArrows().empty());
  EXPECT_TRUE(Shown("District1/UpgradesArea0"));
  EXPECT_TRUE(Shown("District1/Building2/Area"));
  // The list spans the whole run, so a step reported twice or out of order fails as well as a
  // missing one.
  EXPECT_EQ(TutorialEvents(),
            (std::vector<std::string>{"tutorial_started", "s1_tokens_collected", "s2_slot_machine_opened", "s3_first_spin",
                                      "s4_second_spin", "s5_change_tokens", "s6_third_spin", "s7_slot_machine_closed",
                                      "s8_bulding_purchase"}));
}

TEST_F(TownTutorialTest, AGameStoppedAfterTwoSpinsPlaysTheFirstStepAgainFromItsStart) {
  Start();
  PlayToTheOpenPopup();
  SpinOnce();
  SpinOnce();
  // Without winnings the zero balance checked after the restart would prove nothing.
  ASSERT_GT(Data().GetDollarWalletDataProxy().Dollars().Value().ToDouble(), 0.0);

  Restart();
  EXPECT_EQ(SavedStep(), TutorialStep::StartedTutorial);
  EXPECT_EQ(Data().GetDollarWalletDataProxy().Dollars().Value(), BigNumber(0.0)) << "the winnings go with the step";
  EXPECT_EQ(Data().GetSlotMachineDataProxy().SpinPrice().Value(), 1);
  EXPECT_FALSE(Shown("District1/Building0/SlotMachine"));
  ExpectOneArrowAt(WorldArrows(), At("District1/Building0/Area").Position(), 0.01f);
  // The file still holds the first run's five events, and the replayed step adds its own start
  // after them.
  EXPECT_EQ(TutorialEvents(), (std::vector<std::string>{"tutorial_started", "s1_tokens_collected", "s2_slot_machine_opened",
                                                        "s3_first_spin", "s4_second_spin", "tutorial_started"}));
}

TEST_F(TownTutorialTest, APopupClosedBeforeTheThirdSpinLeadsBackToTheMachineAndGoesOnWhereItWas) {
  Start();
  PlayToTheOpenPopup();
  SpinOnce();
  // Off the machine (the desktop's keys still walk under the popup): the machine closes its popup.
  GetGame().Scope().GetScreenNavigationSystem().Close<Screens::SlotMachinePopup::SlotMachinePopupView>();
  Advance(1.f);
  ASSERT_FALSE(Shown(Popup));
  // With the popup gone no button is left to point at, so guidance has to move back to an arrow in
  // the town.
  EXPECT_TRUE(UiArrows().empty());
  ExpectOneArrowAt(WorldArrows(), At("District1/Building0/SlotMachine/Arrow").Position(), 0.01f);

  // The walk to the building takes the character away from the machine, so that the machine sees a
  // new arrival and opens again.
  WalkTo(At("District1/Building0/Area").Position());
  WalkTo(At("District1/Building0/SlotMachine/Area").Position());
  Advance(1.5f);
  ASSERT_TRUE(Shown(Popup)) << "the machine opens again";
  ExpectOneArrowAt(UiArrows(), ArrowPlaceOf(SpinButton), 1.f);
  SpinOnce();
  // That was the second spin: the add-to-price button is next.
  ExpectOneArrowAt(UiArrows(), ArrowPlaceOf(AddToPriceButton), 1.f);
  // The popup was opened twice, yet its event stands in the list once.
  EXPECT_EQ(TutorialEvents(), (std::vector<std::string>{"tutorial_started", "s1_tokens_collected", "s2_slot_machine_opened",
                                                        "s3_first_spin", "s4_second_spin"}));
}

TEST_F(TownTutorialTest, ASavedLaterStepResumesWhereItStands) {
  struct Case {
    TutorialStep saved;
    // Expected once the saved game has been started again: the arrow at the building for sale, the
    // camera showing it, and the upgrades area and last building still closed.
    bool arrowAtTheSecondBuilding;
    bool cameraTour;
    bool locked;
  };
  for (const Case& c : {Case{TutorialStep::EarnedDollarsInSlotMachine, true, true, true},
                        Case{TutorialStep::FinishedTutorial, false, false, false}}) {
    SCOPED_TRACE(static_cast<int>(c.saved));
    WriteNewGameSave(c.saved);
    StartGame();
    RunUntilPlayable();
    // The dollars are added in one session and looked for in the next. A game in the first step
    // starts with an empty wallet, so a balance that survives shows that the later steps do not
    // clear it.
    Data().GetDollarWalletDataProxy().AddToWallet(BigNumber(500.0));
    Restart();

    EXPECT_EQ(Data().GetDollarWalletDataProxy().Dollars().Value(), BigNumber(500.0)) << "no balance reset";
    EXPECT_EQ(WorldArrows().size(), c.arrowAtTheSecondBuilding ? 1u : 0u);
    if (c.arrowAtTheSecondBuilding) ExpectOneArrowAt(WorldArrows(), At("District1/Building1/Area").Position(), 0.01f);
    EXPECT_EQ(Shown("CameraRig/TutorialCamera"), c.cameraTour);
    EXPECT_EQ(Shown("District1/UpgradesArea0"), !c.locked);
    EXPECT_EQ(Shown("District1/Building2/Area"), !c.locked);
    // The machine is hidden only in the first step, so it has to show in both cases.
    EXPECT_TRUE(Shown("District1/Building0/SlotMachine"));
    EXPECT_EQ(TutorialEvents().size(), 0u) << "the second step has no event of its start";
    QuitAndRestart();
    // The next case counts events from none and writes its own save, so neither file may carry
    // over.
    std::remove((DataDir() + "/analytics.jsonl").c_str());
    std::remove((DataDir() + "/save.dat").c_str());
  }
}

// Each step waits for something the player may already have done: the step must see it done and go on,
// never wait for an event that has been and gone.
TEST_F(TownTutorialTest, ASecondBuildingBoughtBeforeTheTutorialAsksForItEndsTheTutorialAtOnce) {
  // The points at which the building can already be bought: two while playing, and two in a save
  // written before the start.
  enum class Moment { BeforeTheFirstTokens, AfterTheFirstSpinOffTheMachine, InASavedFirstStep, InASavedSecondStep };
  struct Case {
    const char* name;
    Moment bought;
    // Events expected in the file at the end of the case. The last case begins at the second step,
    // so it sends the purchase alone.
    std::vector<std::string> events;
  };
  const std::vector<Case> cases = {
      {"bought before the first tokens", Moment::BeforeTheFirstTokens, AllTutorialEvents},
      {"bought after the first spin, the machine left", Moment::AfterTheFirstSpinOffTheMachine, AllTutorialEvents},
      {"bought before a restart in the first step", Moment::InASavedFirstStep, AllTutorialEvents},
      {"bought in a save stuck at the second step", Moment::InASavedSecondStep, {"s8_bulding_purchase"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    switch (c.bought) {
      case Moment::BeforeTheFirstTokens:
        Start();
        // The purchase comes ahead of the tutorial's request, while the first step still has to be
        // played in full. Its event is due only after the popup has closed.
        BuyTheSecondBuildingWithOwnDollars();
        PlayToTheOpenPopup();
        PlayTheSpinsAndClose(3);
        break;
      case Moment::AfterTheFirstSpinOffTheMachine:
        Start();
        PlayToTheOpenPopup();
        SpinOnce();
        // Off the machine, which closes its popup, and on to the second building.
        Character().SetPosition(At("FirstSpawnPoint").Position());
        // Time for the machine to notice that the character has left and for its popup to close.
        Advance(1.f);
        ASSERT_FALSE(Shown(Popup));
        BuyTheSecondBuildingWithOwnDollars();
        WalkTo(At("District1/Building0/Area").Position());
        WalkTo(At("District1/Building0/SlotMachine/Area").Position());
        Advance(1.5f);
        ASSERT_TRUE(Shown(Popup));
        // One spin was made before leaving, so the second and third remain; asking for three would
        // tap for a spin too many.
        PlayTheSpinsAndClose(2);
        break;
      case Moment::InASavedFirstStep:
        // Has to come before Start, which loads the save.
        WriteSaveWithTheSecondBuildingBought(TutorialStep::StartedTutorial);
        Start();
        PlayToTheOpenPopup();
        PlayTheSpinsAndClose(3);
        break;
      case Moment::InASavedSecondStep:
        WriteSaveWithTheSecondBuildingBought(TutorialStep::EarnedDollarsInSlotMachine);
        // Nothing is played here: starting the game must be enough to find the building bought and
        // finish the tutorial.
        Start();
        break;
    }
    // Checked before the next helper, which restarts the game and could add to the file.
    EXPECT_EQ(TutorialEvents(), c.events);
    ExpectTheTutorialOverAndTheTownOpen();
    ForgetTheGame();
  }
}

// The machine left at any moment of the first step, as a player who never reads the arrows leaves it: the
// step goes on from where it stood, and the popup closed after the third spin has paid ends it.
TEST_F(TownTutorialTest, AMachineLeftAtAnyMomentOfTheFirstStepStillLeadsToTheSecond) {
  // Each value is a different state of the popup or of the third spin at the time the character
  // walks off.
  enum class Moment { WhileThePopupShows, BeforeThePriceRaise, DuringTheThirdSpin, BackAsTheThirdSpinPays };
  struct Case {
    const char* name;
    Moment left;
  };
  const std::vector<Case> cases = {
      {"while the popup is still showing", Moment::WhileThePopupShows},
      {"when only the price button answers", Moment::BeforeThePriceRaise},
      {"while the third spin turns", Moment::DuringTheThirdSpin},
      {"during the third spin, and come back to as it pays", Moment::BackAsTheThirdSpinPays},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Start();
    // Taken anew for each case, because it belongs to the game started just above and the case
    // ends by quitting it.
    Screens::ScreenNavigationSystem& navigation = GetGame().Scope().GetScreenNavigationSystem();
    auto leaveTheMachine = [&] {
      // The character is moved in one jump, so how far a spin or transition has got depends only
      // on the time advanced, not on a walk.
      Character().SetPosition(At("FirstSpawnPoint").Position());
      Advance(1.f);
      ASSERT_FALSE(Shown(Popup));
    };
    auto comeBack = [&] {
      // Goes to the building first, so that the machine sees the character arrive from outside.
      WalkTo(At("District1/Building0/Area").Position());
      WalkTo(At("District1/Building0/SlotMachine/Area").Position());
      Advance(1.5f);
      ASSERT_TRUE(Shown(Popup));
    };
    switch (c.left) {
      case Moment::WhileThePopupShows: {
        WalkTo(At("District1/Building0/Area").Position());
        for (int i = 0; i < 60 * 20 && Tokens() < FirstBuildingCapacity(); ++i) StepFrames(1);
        Advance(0.3f);
        WalkTo(At("District1/Building0/SlotMachine/Area").Position());
        // Stops at the first frame on which a screen is in transition, so the character leaves
        // while the popup is still coming in and not after it has opened.
        for (int i = 0; i < 120 && navigation.CurrentAnimatedScreen() == nullptr; ++i) StepFrames(1);
        ASSERT_NE(navigation.CurrentAnimatedScreen(), nullptr) << "the popup is on its way in";
        leaveTheMachine();
        ExpectOneArrowAt(WorldArrows(), At("District1/Building0/SlotMachine/Arrow").Position(), 0.01f);
        comeBack();
        // No spin has been made in this case, so all three are due.
        PlayTheSpinsAndClose(3);
        break;
      }
      case Moment::BeforeThePriceRaise:
        PlayToTheOpenPopup();
        SpinOnce();
        SpinOnce();
        leaveTheMachine();
        comeBack();
        // The two spins are remembered across the visit: the arrow goes straight to the price
        // button, and one spin is left to play.
        ExpectOneArrowAt(UiArrows(), ArrowPlaceOf(AddToPriceButton), 1.f);
        PlayTheSpinsAndClose(1);
        break;
      case Moment::DuringTheThirdSpin:
        PlayToTheOpenPopup();
        SpinOnce();
        SpinOnce();
        Tap(AddToPriceButton);
        Tap(SpinButton);
        Advance(0.5f);
        // No close tap follows in this case. The popup is already gone when the reward is paid, so
        // the payment itself has to end the step.
        leaveTheMachine();
        Advance(4.f);  // the reels stop and the reward pays with the popup gone
        break;
      case Moment::BackAsTheThirdSpinPays: {
        PlayToTheOpenPopup();
        SpinOnce();
        SpinOnce();
        Tap(AddToPriceButton);
        Tap(SpinButton);
        Advance(0.2f);
        Character().SetPosition(At("FirstSpawnPoint").Position());
        Advance(0.3f);
        // Half a second into the spin the popup is gone and the reels still turn, which leaves the
        // rest of the spin to time the return.
        ASSERT_FALSE(Shown(Popup));
        // Back on the machine so that its popup is on its way in when the spin pays: the pay comes the
        // reward delay after the last reel stops, the popup starts to show half a second after the arrival.
        namespace Popups = Screens::SlotMachinePopup;
        auto* lastReel =
            At(std::string(Popup) + "/Window/ReelsPanel/Reel2").GetGameObject().GetComponent<Popups::SlotView>();
        ASSERT_NE(lastReel, nullptr);
        // From here on, time is counted from the stop of the last reel, which is where the reward
        // delay begins. The limit is 300 frames.
        for (int i = 0; i < 60 * 5 && lastReel->IsSpinning(); ++i) StepFrames(1);
        // The result is known before it is paid, and three matches use a delay of their own.
        const bool jackpot = Data().GetSlotMachineDataProxy().CalculateReward().matchCount == 3;
        const float payIn = jackpot ? Popups::SlotMachinePopupPresenter::JackpotRewardAddingDelay
                                    : Popups::SlotMachinePopupPresenter::RewardAddingDelay;
        // Places the payment in the middle of the show transition. If the pay came after 2 s, with
        // an opening delay of 0.5 s and a transition of 0.4 s, the character would arrive at 1.3
        // s, the popup would start at 1.8 s and the pay would fall halfway in.
        const float arriveIn = payIn - Game::SlotMachine::SlotMachinePresenter::PopupOpeningDelay -
                               Screens::ScreenPresenter::ShowTransitionDuration / 2.f;
        // If the payment comes sooner than the popup needs, arriveIn is negative and the character
        // returns at once.
        if (arriveIn > 0.f) Advance(arriveIn);
        Character().SetPosition(At("District1/Building0/SlotMachine/Area").Position());
        // Together with the wait above this comes to payIn less one frame, so the next check looks
        // at the popup just before the payment.
        Advance(payIn - std::max(arriveIn, 0.f) - FrameSeconds);
        ASSERT_NE(navigation.CurrentAnimatedScreen(), nullptr) << "the popup is showing as the spin pays";
        Advance(1.f);
        ASSERT_TRUE(Shown(Popup));
        // Here the popup is open again when the reward comes, so the step waits for the close
        // button instead of ending with the payment.
        EXPECT_EQ(SavedStep(), TutorialStep::StartedTutorial) << "the close is still to come";
        EXPECT_TRUE(Shown(CloseButton));
        ExpectOneArrowAt(UiArrows(), ArrowPlaceOf(CloseButton), 1.f);
        Tap(CloseButton);
        Advance(1.f);
        break;
      }
    }
    // The four cases meet here: however the machine was left, the first step is over and the arrow
    // stands at the second building.
    EXPECT_EQ(SavedStep(), TutorialStep::EarnedDollarsInSlotMachine);
    ExpectOneArrowAt(WorldArrows(), At("District1/Building1/Area").Position(), 0.01f);
    EXPECT_TRUE(UiArrows().empty());
    // All events but the last, the purchase, which has not been made yet. A popup opened twice or
    // a spin paid without its popup must not add or drop one.
    EXPECT_EQ(TutorialEvents(), std::vector<std::string>(AllTutorialEvents.begin(), AllTutorialEvents.end() - 1));
    // The winnings buy the second building.
    Advance(2.5f);
    WalkTo(At("District1/Building1/Area").Position());
    // The test adds no dollars, so the winnings alone have to pay. If they fall short, the 1200
    // frames run out and the message shows the balance.
    for (int i = 0; i < 60 * 20 && SavedStep() != TutorialStep::FinishedTutorial; ++i) StepFrames(1);
    EXPECT_EQ(SavedStep(), TutorialStep::FinishedTutorial)
        << Data().GetDollarWalletDataProxy().Dollars().Value().ToDouble() << " dollars in the wallet";
    // The next case needs a new game, so neither the save nor the events may remain.
    ForgetTheGame();
  }
}

}  // namespace
