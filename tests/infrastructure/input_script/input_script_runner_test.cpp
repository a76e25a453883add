/*
 * Plays input scripts in a running town and checks what they do to the character, the UI, the
 * application's focus and pause, and the log. Script text goes through Queue to the fixture's
 * runner, and frames are stepped until the runner is idle or for a set number. Several tests end
 * their script with focus-lost as a marker: whether and when the focus goes tells if and when that
 * action was reached. Most tests wait for the town to be playable first, because actions in the
 * town are held back until then.
 */
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>
#include <gtest/gtest.h>

#include "engine/core/assets_path.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/scene_manager.h"
#include "engine/core/transform.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "infrastructure/input_script/game_script_town.h"
#include "infrastructure/input_script/input_script_parser.h"
#include "infrastructure/input_script/input_script_runner.h"
#include "infrastructure/input_script/scene_path.h"
#include "infrastructure/input_script/scripted_town_fixture.h"
#include "support/log_expectations.h"

namespace {

using engine::LogLevel;
using Infrastructure::InputScript::FindScenePath;
using Infrastructure::InputScript::InputAction;
using Infrastructure::InputScript::InputScriptRunner;
using Infrastructure::InputScript::ParseInputScript;
using Infrastructure::InputScript::WalkToSteering;

// Drops the height, so distances are measured along the ground. The world's z becomes the y of the
// result, which is why later checks on y speak of z.
glm::vec2 Ground(glm::vec3 position) { return {position.x, position.z}; }

// The shipped first town, played by a runner fed from code: each test queues actions and runs the frames.
class InputScriptRunnerTest : public infrastructure_test::ScriptedTownFixture {
 protected:
  void SetUp() override { StartScriptedTown(false); }

  // Returns once the runner has nothing left to do. A test that has to look at single frames calls
  // Queue and steps them itself.
  void Play(std::string_view script) {
    Queue(script);
    RunUntilIdle();
  }

  // Throws instead of returning null, so a path misspelt in a test ends that test with the path in
  // the message.
  engine::GameObject& Object(const std::string& path) {
    engine::GameObject* object = FindScenePath(GetRuntime().GetScenes().ActiveScene(), path);
    if (object == nullptr) throw std::logic_error("no " + path);
    return *object;
  }
  float GroundDistanceTo(const std::string& path) {
    return glm::distance(Ground(CharacterPosition()), Ground(Object(path).GetTransform().Position()));
  }

  // A button of 200 x 100 pixels in the middle of the town's UI, above the movement panel.
  engine::ui::Button& AddButton() {
    engine::GameObject& object = engine::GameObject::Create("TestButton", &Object("UI").GetTransform());
    auto& rect = engine::ui::RectTransform::Of(object);
    rect.SetSizeDelta({200.f, 100.f});
    object.AddComponent<engine::ui::Image>();
    auto& button = object.AddComponent<engine::ui::Button>();
    // The subscription is held in a member of the fixture, so clicks are counted beyond this
    // function's return.
    _clicks = button.OnClick().Subscribe([this] { ++_clickCount; });
    return button;
  }

  engine::Disposable _clicks;
  int _clickCount = 0;
};

TEST_F(InputScriptRunnerTest, WalkToFollowsTheNavigationPathAndStopsWithinArrivalDistanceOfEachPlace) {
  RunUntilPlayable();
  // A round of the first district: the buildings' areas around the road, the upgrades area, the start.
  for (const char* place : {"District1/Building1/Area", "District1/Building0/Area", "District1/Building2/Area",
                            "District1/UpgradesArea0", "FirstSpawnPoint"}) {
    SCOPED_TRACE(place);
    // Without this, the arrival line of an earlier walk would still be in the log while the next
    // is checked.
    Logs().Clear();
    Play(std::string("walk-to ") + place);
    StepFrames(3);  // the release lands and the character stands
    EXPECT_LE(GroundDistanceTo(place), WalkToSteering::ArrivalDistance);
    EXPECT_TRUE(Logs().HasContaining(LogLevel::Info, std::string("walk-to ") + place + ": arrived after "));
    EXPECT_EQ(Input().TouchCount(), 0) << "the finger is lifted";
  }
  EXPECT_EQ(Logs().Count(LogLevel::Warning), 0);
  EXPECT_EQ(Logs().Count(LogLevel::Error), 0);
}

TEST_F(InputScriptRunnerTest, APlaceTheMeshCannotReachEndsAtTheNearestReachablePointAndSaysSo) {
  RunUntilPlayable();
  // The second district lies behind the barrier until it is bought.
  Play("walk-to District2/Building0/Area");
  // A place out of reach is not a failure: the walk still counts as arrived, and the log adds that
  // it ended at the nearest point it could reach. Over 3 units of distance show that it really
  // stopped short.
  EXPECT_GT(GroundDistanceTo("District2/Building0/Area"), 3.f);
  EXPECT_TRUE(Logs().HasContaining(LogLevel::Info, "walk-to District2/Building0/Area: arrived after "));
  EXPECT_TRUE(Logs().HasContaining(LogLevel::Info, "at the nearest reachable point"));
}

TEST_F(InputScriptRunnerTest, AWalkThatMakesNoProgressEndsStuckAfterItsTimeoutAndTheScriptGoesOn) {
  support::ExpectLog(engine::LogLevel::Warning, ": stuck after");
  RunUntilPlayable();
  // With the panel switched off no press steers the character.
  Object("UI/PlayerMovementPanel").SetActive(false);
  const glm::vec3 start = CharacterPosition();
  // The focus-lost behind the walk shows that giving up doesn't end the script. The walk ends
  // after 3.0 s without progress, with a warning and not an error.
  Queue("walk-to District1/Building1/Area\nfocus-lost");
  RunUntilIdle();
  EXPECT_LT(glm::distance(CharacterPosition(), start), 1e-3f);
  EXPECT_TRUE(Logs().HasContaining(LogLevel::Warning, "walk-to District1/Building1/Area: stuck after 3.0 s"));
  EXPECT_FALSE(GetApplication().HasFocus()) << "the next action ran";
}

TEST_F(InputScriptRunnerTest, ADragWalksThatWayForItsSecondsAndDragsInARowAreOneFingerThatTurns) {
  RunUntilPlayable();
  const glm::vec3 start = CharacterPosition();
  // The drag vector (300, -400) is 500 long, so its direction is 300 / 500 = 0.6 and -400 / 500 =
  // -0.8. The character has to walk the same way on the ground, with the drag's y as the world's
  // z.
  Play("drag 300 -400 for 1");
  StepFrames(3);
  const glm::vec2 walked = Ground(CharacterPosition() - start);
  EXPECT_NEAR(glm::length(walked), 4.5f, 0.5f);  // 5 m/s, less the speed-up
  EXPECT_NEAR(walked.x / glm::length(walked), 0.6f, 0.01f);
  EXPECT_NEAR(walked.y / glm::length(walked), -0.8f, 0.01f);

  // Two drags: the finger stays down from the first press to the last release.
  Queue("drag 300 0 for 0.5\ndrag 0 -300 for 0.5");
  int framesDown = 0;
  int releases = 0;
  // Stepped by hand so that the touch can be looked at in every frame. The two drags take 0.5 s
  // each, 60 frames together, and the frame of the release still shows the touch: about 61 frames
  // with a finger down. The 70 frames leave room after that. A finger lifted between the drags
  // would give a second release.
  for (int frame = 0; frame < 70; ++frame) {
    StepFrames(1);
    if (Input().TouchCount() == 1) {
      ++framesDown;
      const auto phase = Input().GetTouch(0).phase;
      if (phase == engine::TouchPhase::Ended || phase == engine::TouchPhase::Canceled) ++releases;
    }
  }
  EXPECT_TRUE(_runner->Idle());
  EXPECT_EQ(releases, 1);
  EXPECT_NEAR(framesDown, 61, 1);
}

// Every line adds up to one second, in steps of different lengths: the next action starts at exactly
// one second, on the 60th frame of 1/60 s after the first, whatever the steps were.
TEST_F(InputScriptRunnerTest, TimedActionsEndAtTheirScheduledTimeNotAtTheFrameThatSeesThem) {
  // Each wait is shorter than a frame of 1/60 s, so more than one must be able to end within the
  // same frame. If each took a frame of its own, the script would need 100 frames instead of 60.
  std::string hundredths;
  for (int i = 0; i < 100; ++i) hundredths += "wait 0.01\n";
  const std::vector<std::string> scripts = {
      "wait 1",
      hundredths,
      "wait 0.3\nwait 0.3\nwait 0.4",
      "wait 0.007\nwait 0.993",
      "drag 0 200 for 0.45\nwait 0.55",
      "hold UI/PlayerMovementPanel 0.25\nwait 0.75",
      "pause\nresume\nwait 1",
  };
  RunUntilPlayable();
  for (const std::string& script : scripts) {
    SCOPED_TRACE(script.substr(0, 40));
    // A new runner starts its clock at 0, and the fixture's own count of updates is set back with
    // it. Otherwise the second script would be measured from the start of the first.
    _runner = std::make_unique<InputScriptRunner>(GetApplication(), Input(), GetGame().Services().Ui(), *_town);
    _firstUpdate = true;
    _updates = 0;
    Queue(script + "\nfocus-lost");
    int lostAt = -1;
    // The callback also hears the focus coming back at the end of the round and lets that pass. It
    // writes to lostAt by reference, which is safe to do because the subscription is declared
    // later and so is destroyed first.
    engine::Disposable watch = GetApplication().FocusChanged().Subscribe([&](bool focus) {
      if (!focus) lostAt = _updates;
    });
    RunUntilIdle();
    // Counted from the runner's first update, which is time 0.
    EXPECT_EQ(lostAt, 60);
    EXPECT_NEAR(_runner->Now(), 1.0, 1e-5);
    // The next script needs a focus that it can lose.
    GetApplication().SetFocus(true);
  }
}

TEST_F(InputScriptRunnerTest, ATapPressesTheElementForAFrameAndAHoldForItsSeconds) {
  RunUntilPlayable();
  AddButton();
  std::vector<std::pair<int, bool>> held;  // frame, pressed
  // Notes in every update whether pointer 0 is pressed on something; the frames are counted
  // afterwards.
  engine::Disposable watch = GetScheduler().EveryUpdate().Subscribe([&] {
    held.emplace_back(_updates, GetGame().Services().Ui().Events().IsPointerPressed(0));
  });
  const glm::vec3 start = CharacterPosition();
  Play("tap UI/TestButton");
  StepFrames(2);
  EXPECT_EQ(_clickCount, 1);
  int pressedFrames = 0;
  for (const auto& [frame, pressed] : held) pressedFrames += pressed ? 1 : 0;
  EXPECT_EQ(pressedFrames, 1);

  // Forgets the frame of the tap, so that what is counted next belongs to the hold: 0.5 s at 60
  // frames a second is 30.
  held.clear();
  Play("wait 0.3\nhold UI/TestButton 0.5");
  StepFrames(2);
  pressedFrames = 0;
  for (const auto& [frame, pressed] : held) pressedFrames += pressed ? 1 : 0;
  EXPECT_EQ(pressedFrames, 30);
  EXPECT_EQ(_clickCount, 2) << "a press and a release on a button click it";
  EXPECT_LT(glm::distance(CharacterPosition(), start), 1e-4f) << "the button took the presses, not the panel";
  EXPECT_EQ(Logs().Count(LogLevel::Warning), 0);
}

TEST_F(InputScriptRunnerTest, AHiddenElementsPressLandsOnWhatIsThereAndTheLogSaysWhere) {
  support::ExpectLog(engine::LogLevel::Warning, "the element is hidden or covered");
  RunUntilPlayable();
  AddButton().GetGameObject().SetActive(false);
  // The button exists but is switched off, so its path resolves and the script doesn't fail. The
  // press is still made at the button's place and goes to whatever lies there, here the movement
  // panel, so the click count stays 0.
  Play("tap UI/TestButton");
  StepFrames(2);
  EXPECT_EQ(_clickCount, 0);
  EXPECT_TRUE(Logs().Has(LogLevel::Warning,
                         "Input script line 1: tap UI/TestButton: the element is hidden or covered; the press lands "
                         "on UI/PlayerMovementPanel"));
}

TEST_F(InputScriptRunnerTest, APathTheTownLacksIsFoundBeforeTheFirstActionAndFailsTheActionThatMeetsIt) {
  support::ExpectLog(engine::LogLevel::Error, "has no object District9/Area");
  RunUntilPlayable();
  struct Case {
    const char* script;
    const char* error;  // empty: every path is there
  };
  const Case cases[] = {
      {"wait 1\nwalk-to District1/Building1/Area\ntap UI/PlayerMovementPanel\nhold UI 1", ""},
      {"wait 1\n\nwalk-to District9/Area\ntap UI/Nowhere",
       "Input script line 3: walk-to District9/Area: Town1GameScene has no object District9/Area"},
      {"tap District1/Building0/Area",
       "Input script line 1: tap District1/Building0/Area: District1/Building0/Area is not a UI element (it has no "
       "RectTransform), so a finger cannot press it"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.script);
    // This runner gets no updates: it holds the queue for the check and nothing is played.
    InputScriptRunner runner(GetApplication(), Input(), GetGame().Services().Ui(), *_town);
    // The loop keeps the parsed script alive until it ends, so the actions can be moved out of it.
    for (InputAction& action : ParseInputScript(c.script).actions) runner.Enqueue(std::move(action));
    EXPECT_EQ(runner.CheckPaths(GetRuntime().GetScenes().ActiveScene()).value_or(""), c.error);
  }

  // Queued after the check (as a bot queues them), the path fails when its action starts: one error line,
  // the finger lifted, nothing after it played.
  Queue("drag 0 300 for 0.5\nwalk-to District9/Area\nfocus-lost");
  RunUntilIdle();
  StepFrames(2);
  EXPECT_EQ(_runner->GetFailure(), InputScriptRunner::Failure::Script);
  EXPECT_EQ(Logs().Texts(LogLevel::Error),
            std::vector<std::string>{"Input script line 2: walk-to District9/Area: Town1GameScene has no object "
                                     "District9/Area"});
  EXPECT_EQ(Input().TouchCount(), 0);
  EXPECT_TRUE(GetApplication().HasFocus());
  _runner->Enqueue(InputAction::Wait(1.0));
  EXPECT_TRUE(_runner->Idle()) << "a failed runner takes nothing more";
}

TEST_F(InputScriptRunnerTest, APathNamesTheObjectTheSceneLaidOutThereWhereverTheGameHasMovedItSince) {
  RunUntilPlayable();
  // Writes down the path each action starts with. A wait has none and leaves an empty string,
  // which is why the expected list below has gaps.
  struct Recorder final : Infrastructure::InputScript::IActionListener {
    void ActionStarted(const InputAction& action, double) override { paths.push_back(action.path); }
    std::vector<std::string> paths;
  } recorder;
  _runner->SetActionListener(&recorder);
  auto& wallet = GetGame().Scope().Data().GetDollarWalletDataProxy();
  const double before = wallet.Dollars().Value().ToDouble();

  // What an open slot-machine popup does to the counters: lifts them above the popups.
  const std::string laidOut = "UI/MainScreen/TopPanel/CurrencyWallets/DollarWallet/DollarsIcon";
  const std::string lifted = "UI/CurrencyWalletsUpperLayerRoot/CurrencyWallets/DollarWallet/DollarsIcon";
  // From here on the icon hangs under another parent. The path from the scene's layout and the one
  // it has now must both lead to the same object.
  Object("UI/MainScreen/TopPanel/CurrencyWallets")
      .GetTransform()
      .SetParent(&Object("UI/CurrencyWalletsUpperLayerRoot").GetTransform());
  Queue("tap " + laidOut + "\nwait 0.5\ntap " + lifted + "\nwait 0.5\nwalk-to District1/Building0/Area");
  EXPECT_EQ(_runner->CheckPaths(GetRuntime().GetScenes().ActiveScene()), std::nullopt);
  RunUntilIdle();

  EXPECT_EQ(_runner->GetFailure(), InputScriptRunner::Failure::None);
  // A press on the icon is worth 1'000'000 dollars here, so a sum of 2'000'000 means that both
  // ways of writing the path hit it.
  EXPECT_DOUBLE_EQ(wallet.Dollars().Value().ToDouble(), before + 2'000'000.0) << "both taps pressed the icon";
  // Written down as the scene lays them out, so that a replay finds them with the counters back in place.
  EXPECT_EQ(recorder.paths,
            (std::vector<std::string>{laidOut, "", laidOut, "", "District1/Building0/Area"}));
  EXPECT_TRUE(Logs().Has(LogLevel::Info, "Input script line 3: tap " + laidOut));
  // The recorder is local to this test while the runner belongs to the fixture and outlives it, so
  // the runner must not be left with the pointer.
  _runner->SetActionListener(nullptr);
}

TEST_F(InputScriptRunnerTest, ActionsInTheTownWaitForItToBePlayableAndTheOthersDoNot) {
  // Pause and resume don't need the town and may run during start-up; the drag has to wait for it.
  Queue("pause\nresume\ndrag 0 300 for 0.5");
  bool sawPause = false;
  engine::Disposable watch = GetApplication().PauseChanged().Subscribe([&](bool paused) { sawPause |= paused; });
  for (int frame = 0; frame < 600 && !Playable(); ++frame) {
    StepFrames(1);
    // Asked again after the step, because that step may have made the town playable, and then an
    // action may already be running. Up to that point no action may be left in progress: pause and
    // resume end at once, and the drag hasn't begun.
    if (!Playable()) {
      ASSERT_EQ(_runner->CurrentAction(), nullptr) << "frame " << frame;
    }
  }
  ASSERT_TRUE(Playable());
  EXPECT_TRUE(sawPause) << "pause and resume ran during start-up";
  EXPECT_FALSE(GetApplication().IsPaused());
  const glm::vec3 start = CharacterPosition();
  StepFrames(1);
  ASSERT_NE(_runner->CurrentAction(), nullptr) << "the drag starts once the town is playable";
  RunUntilIdle();
  // Half a second at 5 m/s would be 2.5 m; the speed-up takes some of that, so 1.5 m is enough to
  // show that the whole drag was played after the wait.
  EXPECT_GT(Ground(CharacterPosition() - start).y, 1.5f);
}

TEST_F(InputScriptRunnerTest, QuitAsksTheApplicationToQuitAsAClosingWindowWouldAndEndsTheScript) {
  RunUntilPlayable();
  // Both actions behind the quit leave a trace if they run, one in the focus and one in the pause,
  // and the log counts them as the 2 that aren't played.
  Play("quit\nfocus-lost\npause");
  EXPECT_TRUE(GetApplication().IsQuitRequested());
  EXPECT_FALSE(GetApplication().QuitKeepsFocus());
  EXPECT_TRUE(GetApplication().HasFocus()) << "nothing after the quit played";
  EXPECT_FALSE(GetApplication().IsPaused());
  EXPECT_TRUE(Logs().Has(LogLevel::Info, "Input script line 1: quit: 2 actions after it are not played"));
}

}  // namespace
