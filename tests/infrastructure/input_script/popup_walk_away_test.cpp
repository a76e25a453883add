#include <memory>
#include <string>
#include <string_view>

#include <gtest/gtest.h>

#include "engine/core/assets_path.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/scene_manager.h"
#include "engine/core/transform.h"
#include "infrastructure/input_script/game_script_town.h"
#include "infrastructure/input_script/input_script_parser.h"
#include "infrastructure/input_script/input_script_runner.h"
#include "infrastructure/input_script/scene_path.h"
#include "infrastructure/town_game_fixture.h"
#include "screens/navigation/screen_navigation_system.h"
#include "screens/navigation/screen_presenter.h"
#include "screens/settings_popup/settings_popup_view.h"
#include "screens/slot_machine_popup/slot_machine_popup_view.h"
#include "support/log_expectations.h"

namespace {

using engine::LogLevel;
using Infrastructure::InputScript::FindScenePath;
using Infrastructure::InputScript::GameScriptTown;
using Infrastructure::InputScript::InputAction;
using Infrastructure::InputScript::InputScriptRunner;
using Infrastructure::InputScript::ParseInputScript;

constexpr std::string_view Gear = "UI/MainScreen/TopPanel/SettingsButton";
constexpr std::string_view LaidOutWallets = "UI/MainScreen/TopPanel/CurrencyWallets";

// The shipped first town after its tutorial, played by a runner at the first building's slot machine.
class PopupWalkAwayTest : public infrastructure_test::TownGameFixture {
 protected:
  void SetUp() override {
    engine::SetAssetsDirectory("");
    StartGameAfterTheTutorial();
    _town = std::make_unique<GameScriptTown>(GetGame().Scope());
    _runner = std::make_unique<InputScriptRunner>(GetApplication(), Input(), GetGame().Services().Ui(), *_town);
    _frames = GetScheduler().EveryUpdate().Subscribe([this] {
      _runner->Update(_firstUpdate ? 0.0 : GetRuntime().GetTime().UnscaledDeltaTime());
      _firstUpdate = false;
    });
    RunUntilPlayable();
  }
  void TearDown() override {
    _frames.Dispose();
    _runner.reset();
    _town.reset();
    TownGameFixture::TearDown();
  }

  void Play(const std::string& script) {
    auto parsed = ParseInputScript(script);
    ASSERT_FALSE(parsed.error) << parsed.error->message;
    for (InputAction& action : parsed.actions) _runner->Enqueue(std::move(action));
    for (int frame = 0; frame < 60 * 60 && !_runner->Idle(); ++frame) StepFrames(1);
    ASSERT_TRUE(_runner->Idle());
    ASSERT_EQ(_runner->GetFailure(), InputScriptRunner::Failure::None);
  }

  Screens::ScreenNavigationSystem& Navigation() { return GetGame().Scope().GetScreenNavigationSystem(); }
  bool Open(Screens::ScreenPresenter* screen) { return screen != nullptr && screen->GetGameObject().ActiveSelf(); }
  Screens::ScreenPresenter* SlotPopup() {
    return Navigation().GetAvailableScreen<Screens::SlotMachinePopup::SlotMachinePopupView>();
  }
  Screens::ScreenPresenter* Settings() {
    return Navigation().GetAvailableScreen<Screens::SettingsPopup::SettingsPopupView>();
  }
  // The counters stand in the main screen's top panel, where the scene lays them out.
  bool WalletsInPlace() { return FindScenePath(GetRuntime().GetScenes().ActiveScene(), LaidOutWallets) != nullptr; }

  std::unique_ptr<GameScriptTown> _town;
  std::unique_ptr<InputScriptRunner> _runner;
  engine::Disposable _frames;
  bool _firstUpdate = true;
};

TEST_F(PopupWalkAwayTest, WalkingAwayAtAnyMomentLeavesNoScreenOpenAndTheCountersBackInTheirPanel) {
  enum class Moment { BeforeItOpens, WhileItFadesIn, OnceShown, AfterAPressOnTheDimmedSettingsButton };
  const Moment moments[] = {Moment::BeforeItOpens, Moment::WhileItFadesIn, Moment::OnceShown,
                            Moment::AfterAPressOnTheDimmedSettingsButton};
  support::ExpectLog(LogLevel::Warning, "tap UI/MainScreen/TopPanel/SettingsButton: the element is hidden or covered; "
                                        "the press lands on UI/PlayerMovementPanel");
  for (const Moment moment : moments) {
    SCOPED_TRACE(static_cast<int>(moment));
    Play("walk-to District1/Building0/SlotMachine/Area");
    ASSERT_FALSE(Open(SlotPopup())) << "the popup opens a moment after the walk has arrived";
    auto stepUntil = [this](auto done) {
      for (int frame = 0; frame < 120 && !done(); ++frame) StepFrames(1);
      ASSERT_TRUE(done());
    };
    switch (moment) {
      case Moment::BeforeItOpens:
        break;
      case Moment::WhileItFadesIn:
        stepUntil([this] { return Navigation().CurrentAnimatedScreen() == SlotPopup(); });
        break;
      case Moment::OnceShown:
        stepUntil([this] { return Open(SlotPopup()) && Navigation().CurrentAnimatedScreen() == nullptr; });
        break;
      case Moment::AfterAPressOnTheDimmedSettingsButton:
        stepUntil([this] { return Open(SlotPopup()) && Navigation().CurrentAnimatedScreen() == nullptr; });
        Play("tap " + std::string(Gear) + "\nwait 1");
        EXPECT_FALSE(Open(Settings())) << "the dimmed settings button opened nothing";
        EXPECT_EQ(Navigation().GetStackCount(), 1);
        break;
    }
    Play("walk-to District1/Building0/Area\nwait 1");
    EXPECT_FALSE(Open(SlotPopup()));
    EXPECT_FALSE(Open(Settings()));
    EXPECT_EQ(Navigation().GetStackCount(), 0);
    EXPECT_EQ(Navigation().CurrentAnimatedScreen(), nullptr);
    EXPECT_TRUE(WalletsInPlace());
  }
  EXPECT_EQ(Logs().Count(LogLevel::Error), 0);

  // With nothing over it, the settings button opens the settings.
  Play("tap " + std::string(Gear) + "\nwait 1");
  EXPECT_TRUE(Open(Settings()));
  EXPECT_EQ(Navigation().GetStackCount(), 1);
}

}  // namespace
