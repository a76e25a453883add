/*
 * Walks the character up to a slot machine and away again at different moments of its popup's
 * life, and checks that nothing is left behind: no open screen, no running animation, and the
 * wallets back where the scene has them. Movement and taps go through the script runner, while the
 * state of the screens is read from the navigation system. The moments share one running game, so
 * each round has to leave the town as the next one needs it.
 */
#include <memory>
#include <string>
#include <string_view>

#include <gtest/gtest.h>

#include "engine/core/assets_path.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/scene_manager.h"
#include "engine/core/transform.h"
#include "infrastructure/input_script/input_script_runner.h"
#include "infrastructure/input_script/scene_path.h"
#include "infrastructure/input_script/scripted_town_fixture.h"
#include "screens/navigation/screen_navigation_system.h"
#include "screens/navigation/screen_presenter.h"
#include "screens/settings_popup/settings_popup_view.h"
#include "screens/slot_machine_popup/slot_machine_popup_view.h"
#include "support/log_expectations.h"

namespace {

using engine::LogLevel;
using Infrastructure::InputScript::FindScenePath;
using Infrastructure::InputScript::InputScriptRunner;

constexpr std::string_view Gear = "UI/MainScreen/TopPanel/SettingsButton";
constexpr std::string_view LaidOutWallets = "UI/MainScreen/TopPanel/CurrencyWallets";

// The shipped first town after its tutorial, played by a runner at the first building's slot machine.
class PopupWalkAwayTest : public infrastructure_test::ScriptedTownFixture {
 protected:
  void SetUp() override {
    StartScriptedTown(true);
    RunUntilPlayable();
  }

  // The failure is checked after every script, because a walk that failed on its path would leave
  // the popup closed and make the later checks pass for the wrong reason.
  void Play(const std::string& script) {
    Queue(script);
    RunUntilIdle(60.f);
    ASSERT_EQ(_runner->GetFailure(), InputScriptRunner::Failure::None);
  }

  Screens::ScreenNavigationSystem& Navigation() { return GetGame().Scope().GetScreenNavigationSystem(); }
  // A screen that the navigation system doesn't have counts as closed, so callers can pass on its
  // answer without checking for null.
  bool Open(Screens::ScreenPresenter* screen) { return screen != nullptr && screen->GetGameObject().ActiveSelf(); }
  Screens::ScreenPresenter* SlotPopup() {
    return Navigation().GetAvailableScreen<Screens::SlotMachinePopup::SlotMachinePopupView>();
  }
  Screens::ScreenPresenter* Settings() {
    return Navigation().GetAvailableScreen<Screens::SettingsPopup::SettingsPopupView>();
  }
  // The counters stand in the main screen's top panel, where the scene lays them out.
  bool WalletsInPlace() { return FindScenePath(GetRuntime().GetScenes().ActiveScene(), LaidOutWallets) != nullptr; }

};

TEST_F(PopupWalkAwayTest, WalkingAwayAtAnyMomentLeavesNoScreenOpenAndTheCountersBackInTheirPanel) {
  enum class Moment { BeforeItOpens, WhileItFadesIn, OnceShown, AfterAPressOnTheDimmedSettingsButton };
  const Moment moments[] = {Moment::BeforeItOpens, Moment::WhileItFadesIn, Moment::OnceShown,
                            Moment::AfterAPressOnTheDimmedSettingsButton};
  // Belongs to the one moment that taps the settings button while the popup lies over it.
  support::ExpectLog(LogLevel::Warning, "tap UI/MainScreen/TopPanel/SettingsButton: the element is hidden or covered; "
                                        "the press lands on UI/PlayerMovementPanel");
  for (const Moment moment : moments) {
    SCOPED_TRACE(static_cast<int>(moment));
    Play("walk-to District1/Building0/SlotMachine/Area");
    // The first moment depends on this: with the popup still closed on arrival, walking on at once
    // is leaving before it opens.
    ASSERT_FALSE(Open(SlotPopup())) << "the popup opens a moment after the walk has arrived";
    // Looks at the condition before each step, so nothing is stepped if it already holds, and
    // gives up after 120 frames. The ASSERT leaves just this lambda, not the test.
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
        // Being active isn't enough, since the popup is already active while it fades in. It
        // counts as shown when no screen is being animated any more.
        stepUntil([this] { return Open(SlotPopup()) && Navigation().CurrentAnimatedScreen() == nullptr; });
        break;
      case Moment::AfterAPressOnTheDimmedSettingsButton:
        stepUntil([this] { return Open(SlotPopup()) && Navigation().CurrentAnimatedScreen() == nullptr; });
        Play("tap " + std::string(Gear) + "\nwait 1");
        EXPECT_FALSE(Open(Settings())) << "the dimmed settings button opened nothing";
        // The popup of the slot machine is the one screen on the stack; the settings weren't put
        // on top of it.
        EXPECT_EQ(Navigation().GetStackCount(), 1);
        break;
    }
    // Every moment ends with the same walk out of the slot machine's area. The second of waiting
    // gives the popup time to close, and the next round then starts from a place outside that
    // area.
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
  // The same tap that opened nothing under the popup works now, so it was the popup that held it
  // back and not a wrong path or a dead button.
  EXPECT_TRUE(Open(Settings()));
  EXPECT_EQ(Navigation().GetStackCount(), 1);
}

}  // namespace
