/*
 * Runs the whole game from launch to the playable town, without a window, and checks what start-up
 * leaves behind: log lines, the save file, analytics, the active scene and the loading screen. The
 * StartupTest fixture owns the game and steps it frame by frame, noting after each frame when the
 * cover appears and lifts and when the town begins to load. Restart tests go through
 * QuitAndRestart, which drops game and runtime but keeps the data directory, so what survives came
 * from disk. The last tests drive the headless entry point and the shipped scenes.
 */
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "data/save_system/binary_save_system.h"
#include "data/types/tutorial_step.h"
#include "engine/audio/audio_engine.h"
#include "engine/core/scene_manager.h"
#include "engine/core/transform.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_system.h"
#include "engine/core/utc_clock.h"
#include "engine/input/input_state.h"
#include "infrastructure/game.h"
#include "infrastructure/game_state_machine/game_loop_state.h"
#include "infrastructure/headless_main.h"
#include "startup_test_assets.h"
#include "support/runtime_fixture.h"
#include "support/log_expectations.h"

namespace {

using engine::LogLevel;
using Infrastructure::Game;

// A file that does not exist gives an empty list, not an error, so a count of zero lines can also
// mean that nothing was written yet.
std::vector<std::string> ReadLines(const std::string& path) {
  std::vector<std::string> lines;
  std::ifstream in(path);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// Where in the run something happened: the frame, and the game time at that frame.
struct Moment {
  // Negative stands for "not yet", which leaves frame 0 free as a real moment.
  std::int64_t frame = -1;
  double time = 0.0;
  bool Happened() const { return frame >= 0; }
};

// One effect of the start-up as the test sees it, in the order it happened.
struct Effect {
  std::string what;
  std::int64_t frame;
};

class StartupTest : public support::RuntimeFixture {
 protected:
  void TearDown() override {
    // The game is built on the runtime, so it has to go before the base fixture takes the runtime
    // down.
    _game.reset();
    RuntimeFixture::TearDown();
  }

  std::string SavePath() const { return DataDir() + "/save.dat"; }
  std::string AnalyticsPath() const { return DataDir() + "/analytics.jsonl"; }
  std::string LogPath() const { return DataDir() + "/" + Game::LogFileName; }
  int AnalyticsLines() const { return static_cast<int>(ReadLines(AnalyticsPath()).size()); }

  Game& StartGame(Infrastructure::GameOptions options = {}) {
    // The new game is constructed before the assignment would destroy an old one. A second launch
    // must therefore end the first game beforehand, as QuitAndRestart does, or two would run on
    // one runtime.
    _game = std::make_unique<Game>(GetRuntime(), options);
    return *_game;
  }
  void EndGame() { _game.reset(); }
  // Ends the game as a closing window does, then starts a fresh runtime on the same data directory.
  void QuitAndRestart() {
    // Losing focus is what makes the game write its save, so it comes first, while the game still
    // exists. References into the old game or its scope are dead after this call.
    GetApplication().SetFocus(false);
    _game.reset();
    ResetRuntime();
  }

  // Steps frames until `done` or `maxSeconds` of game time, watching the loading screen and the load.
  template <class Done>
  void RunUntil(Done done, float maxSeconds = 10.f) {
    // `done` is asked before each frame, so no frame runs if it already holds. Running out of time
    // is silent: the caller has to check that the condition was reached.
    const auto frames = static_cast<int>(maxSeconds / FrameSeconds);
    for (int i = 0; i < frames && !done(); ++i) {
      StepFrames(1);
      Watch();
    }
  }
  void RunUntilGameLoop() {
    // Waits for both signs, because the state machine may reach the game loop while the cover is
    // still up.
    RunUntil([this] { return InGameLoop() && !_game->Scope().GetLoadingScreenView().GetGameObject().ActiveSelf(); });
  }
  bool InGameLoop() {
    auto& machine = _game->Scope().GetGameStateMachine();
    // The cast yields null for another state and also when no state is active, so both count as
    // not in the loop.
    return dynamic_cast<Infrastructure::GameStateMachine::GameLoopState*>(machine.ActiveState()) != nullptr;
  }

  Moment Now() { return Moment{GetRuntime().GetTime().FrameCount(), GetRuntime().GetTime().TimeSinceStart()}; }

  // Each moment is kept from its first sighting. The hiding and the town load count only after the
  // cover has been seen: before that a hidden cover is merely not up yet, and a running load may
  // be the boot scene's. Nothing resets the moments, so after a restart they still describe the
  // first run.
  void Watch() {
    const bool loadingScreenShown = _game->Scope().GetLoadingScreenView().GetGameObject().ActiveSelf();
    if (loadingScreenShown && !shown.Happened()) shown = Now();
    if (!loadingScreenShown && shown.Happened() && !hidden.Happened()) hidden = Now();
    if (GetRuntime().GetScenes().IsLoading() && shown.Happened() && !townLoadStarted.Happened()) {
      townLoadStarted = Now();
    }
  }

  startup_test::MinimalSceneAssets assets;
  Moment shown;
  Moment hidden;
  Moment townLoadStarted;

 private:
  std::unique_ptr<Game> _game;
};

TEST_F(StartupTest, AFirstLaunchRunsTheStartUpInOrder) {
  // Each log line of the start-up, with what could be seen of the save and the analytics at that moment.
  std::vector<Effect> effects;
  // Left empty until its log line arrives. An empty optional equals neither 1 nor false, so a line
  // that never came fails the comparison instead of passing on a default.
  std::optional<int> analyticsAtBootLoaded;
  std::optional<bool> savedAtBootLoaded;
  std::optional<bool> savedAtNotifications;
  std::optional<int> analyticsAtTownLoaded;
  // The sink runs inside the log call, so it sees the files as they are at that line, before the
  // code after it goes on. It captures locals by reference and has to be removed before they go
  // out of scope.
  const std::uint64_t sink = engine::Log::AddSink([&](LogLevel, std::string_view text) {
    const std::int64_t frame = GetRuntime().GetTime().FrameCount();
    if (text == "Loaded BootScene") {
      analyticsAtBootLoaded = AnalyticsLines();
      savedAtBootLoaded = std::filesystem::exists(SavePath());
    } else if (text == "Local notifications initialised") {
      savedAtNotifications = std::filesystem::exists(SavePath());
    } else if (text == "Loaded Town1GameScene") {
      analyticsAtTownLoaded = AnalyticsLines();
    } else if (text != "Social SDK initialised") {
      // Lines other than the four followed here are dropped, so the list holds just those, each
      // with its frame.
      return;
    }
    effects.push_back({std::string(text), frame});
  });

  Game& game = StartGame();
  // No frame has been stepped yet, so this line was written while the game was being constructed.
  ASSERT_EQ(AnalyticsLines(), 1) << "app_opened is reported as start-up begins";
  RunUntilGameLoop();
  engine::Log::RemoveSink(sink);

  ASSERT_EQ(effects.size(), 4u);
  EXPECT_EQ(effects[0].what, "Loaded BootScene");
  EXPECT_EQ(effects[1].what, "Local notifications initialised");
  EXPECT_EQ(effects[2].what, "Social SDK initialised");
  EXPECT_EQ(effects[3].what, "Loaded Town1GameScene");
  EXPECT_EQ(analyticsAtBootLoaded, 1);
  EXPECT_EQ(savedAtBootLoaded, false) << "the save is written after the boot scene has loaded";
  EXPECT_EQ(savedAtNotifications, true) << "the new game is saved before the services start";
  EXPECT_EQ(analyticsAtTownLoaded, 1) << "main_scene_loaded follows the Loaded line";

  // The loading screen is up from the boot frame on, the town load starts about two seconds later, and
  // the cover lifts the frame after the town has loaded.
  EXPECT_EQ(shown.frame, effects[0].frame);
  ASSERT_TRUE(townLoadStarted.Happened());
  // Watch looks once a frame, so a moment may be noted up to a frame late; the tolerance allows
  // for that and for floating-point error.
  EXPECT_NEAR(townLoadStarted.time - shown.time, 2.0, FrameSeconds + 1e-4);
  EXPECT_EQ(hidden.frame, effects[3].frame + 1);

  const std::vector<std::string> analytics = ReadLines(AnalyticsPath());
  ASSERT_EQ(analytics.size(), 2u);
  // The raw string stops at the opening quote of the version and the ordinary string closes it, so
  // the expected text ends in ["app_version","<version>"]].
  EXPECT_NE(analytics[0].find(R"("name":"app_opened","params":[["app_version",")" +
                              GetApplication().Version() + "\"]]"),
            std::string::npos)
      << analytics[0];
  EXPECT_NE(analytics[1].find(R"("name":"main_scene_loaded","params":[])"), std::string::npos) << analytics[1];

  // The same order in the log file, which the game writes in its data directory.
  const std::vector<std::string> log = ReadLines(LogPath());
  // Gives a line's position, or -1 if it is absent. The first position is checked to be 0 or more
  // and each later one must be greater, so a missing line breaks the chain as surely as a
  // misplaced one.
  auto at = [&log](const std::string& line) {
    const auto found = std::find(log.begin(), log.end(), "[info] " + line);
    return found == log.end() ? -1 : static_cast<int>(found - log.begin());
  };
  EXPECT_GE(at("Loaded BootScene"), 0);
  EXPECT_LT(at("Loaded BootScene"), at("Local notifications initialised"));
  EXPECT_LT(at("Local notifications initialised"), at("Social SDK initialised"));
  EXPECT_LT(at("Social SDK initialised"), at("Loaded Town1GameScene"));

  EXPECT_EQ(GetRuntime().GetScenes().ActiveScene().Name(), "Town1GameScene");
  EXPECT_EQ(GetApplication().SleepTimeout(), engine::Application::NeverSleep);
  EXPECT_FALSE(game.Services().Input().MultiTouchEnabled());
  EXPECT_GE(game.Services().Render().EnvironmentUpdateCount(), 1u) << "the town's lighting is brought up to date";
  EXPECT_EQ(Logs().Count(LogLevel::Error), 0);
}

TEST_F(StartupTest, ASecondLaunchLoadsTheSavedGame) {
  Game& first = StartGame();
  RunUntilGameLoop();
  first.Scope().Data().GetDollarWalletDataProxy().AddToWallet(BigNumber(1234.0));
  QuitAndRestart();

  Game& second = StartGame();
  RunUntilGameLoop();

  // Game and runtime were both replaced, so this amount can only have come from the save. 1234 is
  // exact in a double, which allows a plain equality.
  EXPECT_EQ(second.Scope().Data().GetDollarWalletDataProxy().Dollars().Value().ToDouble(), 1234.0);
  EXPECT_FALSE(std::filesystem::exists(SavePath() + ".unreadable"));
  EXPECT_EQ(GetRuntime().GetScenes().ActiveScene().Name(), "Town1GameScene");
}

TEST_F(StartupTest, ASaveInTheSecondTownLoadsItsScene) {
  Game& first = StartGame();
  RunUntilGameLoop();
  // No frame runs between opening the town and quitting, so the save made on losing focus has to
  // carry the change.
  first.Scope().Data().GetTownsDataProxy().OpenNextTown();
  QuitAndRestart();

  StartGame();
  RunUntilGameLoop();

  EXPECT_TRUE(Logs().Has(LogLevel::Info, "Loaded Town2GameScene"));
  EXPECT_EQ(GetRuntime().GetScenes().ActiveScene().Name(), "Town2GameScene");
}

TEST_F(StartupTest, AGameOnABackendsOwnServicesUsesThem) {
  // These belong to the test and the game only gets pointers to them. They are declared before it
  // starts and must still exist when it ends.
  engine::AudioEngine audio;
  engine::InputState input(GetRuntime());
  engine::ui::UiSystem ui(GetRuntime(), input);
  Infrastructure::GameOptions options;
  options.writeLogFile = false;
  options.provided = {.input = &input, .ui = &ui, .audio = &audio};

  Game& game = StartGame(options);
  RunUntilGameLoop();

  EXPECT_EQ(&game.Services().Input(), &input);
  EXPECT_EQ(&game.Services().Ui(), &ui);
  EXPECT_EQ(&game.Services().Audio(), &audio);
  EXPECT_FALSE(input.MultiTouchEnabled());
  EXPECT_FALSE(std::filesystem::exists(LogPath()));
  // The fixture would end the game only in TearDown, after the local services are gone, so it is
  // ended here while they still live.
  EndGame();
}

TEST_F(StartupTest, ASaveThatReadsButHoldsAnUnusableValueIsMendedOnceAsItLoads) {
  support::ExpectLog(engine::LogLevel::Warning, "Damaged save repaired: slotMachineModel.spinPrice was 0, now 1");
  auto damaged = Data::Models::GameStateModel::CreateEmptyGameStateModel();
  damaged->slotMachineModel.spinPrice = 0;
  // Past the tutorial, which finds no buildings to lead to in this small town (and would say so).
  damaged->tutorialModel.tutorialStep = Data::Types::TutorialStep::FinishedTutorial;
  // Written by the game's own save system, so the file itself reads well and just the value in it
  // is unusable.
  ASSERT_TRUE(SaveSystem::BinarySaveSystem(DataDir()).SaveGameState(*damaged));

  Game& game = StartGame();
  RunUntilGameLoop();

  EXPECT_EQ(game.Scope().Data().GetSlotMachineDataProxy().SpinPrice().Value(), 1);
  EXPECT_EQ(Logs().Count(LogLevel::Warning), 1) << "one mended field, one warning";
  // Read back from disk with the game still running, so it shows what start-up wrote and not a
  // save made on quitting.
  EXPECT_EQ(SaveSystem::BinarySaveSystem(DataDir()).RetrieveGameState()->slotMachineModel.spinPrice, 1)
      << "the mended state is what start-up saves";
}

TEST_F(StartupTest, LosingFocusWhileTheTownWaitsToLoadSavesTheLoadedState) {
  StartGame();
  // Stops on the frame the cover is first seen, about two seconds before the town load begins,
  // which is the gap this test needs.
  RunUntil([this] { return shown.Happened(); });
  ASSERT_TRUE(shown.Happened());
  // Start-up has already saved once. With that file removed, one found below must have been
  // written by the loss of focus.
  std::filesystem::remove(SavePath());

  Clock().Advance(30.0);
  GetApplication().SetFocus(false);

  EXPECT_TRUE(std::filesystem::exists(SavePath()));
  // Confirms that the focus was lost during the wait: the load had not begun on the last frame
  // watched.
  EXPECT_FALSE(townLoadStarted.Happened());
}

// The cover a player waits behind names the game and shows its icon above the loading text.
TEST_F(StartupTest, TheLoadingScreenShowsTheGamesNameAndIcon) {
  Game& game = StartGame();
  // Stops as soon as the cover is up, so its texts are read while it is on the screen.
  RunUntil([&game] { return game.Scope().GetLoadingScreenView().GetGameObject().ActiveSelf(); }, 4.f);
  engine::Transform& cover = game.Scope().GetLoadingScreenView().GetTransform();
  ASSERT_TRUE(cover.GetGameObject().ActiveSelf());
  engine::Transform* title = cover.Find("Title");
  engine::Transform* icon = cover.Find("Icon");
  ASSERT_NE(title, nullptr);
  ASSERT_NE(icon, nullptr);
  EXPECT_EQ(title->GetGameObject().GetComponent<engine::ui::Text>()->GetText(), "Token Town");
  EXPECT_EQ(icon->GetGameObject().GetComponent<engine::ui::Image>()->Sprite(), "tokentown");
  const engine::ui::Rect loading = engine::ui::RectTransform::Of(cover.Find("LoadingText")->GetGameObject()).ScreenRect();
  // With y pointing up, the title's lower edge must lie above the loading text's upper edge; one
  // pixel of overlap is allowed.
  EXPECT_GT(engine::ui::RectTransform::Of(title->GetGameObject()).ScreenRect().min.y, loading.max.y - 1.f)
      << "the name above the loading text";
}

TEST_F(StartupTest, ATownSceneThatCannotBeLoadedLeavesTheLoadingScreenUp) {
  support::ExpectLog(engine::LogLevel::Error, "Scene Town1GameScene not loaded: ");
  // Replaces the town scene with JSON cut off in the middle, before the game starts, so the boot
  // scene still loads and the town fails.
  assets.Write("Town1GameScene", R"({"objects": [ {"name": )");
  Game& game = StartGame();
  // The condition never holds, so the full four seconds run. That is past the two-second wait, so
  // the failed load has happened by the time of the checks.
  RunUntil([] { return false; }, 4.f);

  EXPECT_TRUE(Logs().HasContaining(LogLevel::Error, "Town1GameScene"));
  EXPECT_FALSE(Logs().Has(LogLevel::Info, "Loaded Town1GameScene"));
  EXPECT_TRUE(game.Scope().GetLoadingScreenView().GetGameObject().ActiveSelf());
  EXPECT_FALSE(InGameLoop());
}

TEST(HeadlessMainTest, RunsTheGameForTheGivenTimeAndQuitsSavingOnTheWay) {
  startup_test::MinimalSceneAssets assets;
  support::TempDir dataDir;
  std::string dir = dataDir.Path();
  // The pointer from `dir.c_str()` stays valid because `dir` lives, unchanged, to the end of the
  // test. The 6 passed below must match the number of entries here.
  const char* argv[] = {"tokentown", "--headless", "--data-dir", dir.c_str(), "--seconds", "3"};
  const double startedAt = engine::UtcClock().NowSeconds();

  EXPECT_EQ(Infrastructure::RunHeadlessMain(6, const_cast<char**>(argv)), 0);

  const std::vector<std::string> log = ReadLines(dataDir.File(Game::LogFileName));
  EXPECT_NE(std::find(log.begin(), log.end(), "[info] Loaded Town1GameScene"), log.end());
  EXPECT_EQ(std::count(log.begin(), log.end(), "[info] Language: en"), 1);
  EXPECT_EQ(ReadLines(dataDir.File("analytics.jsonl")).size(), 2u);
  // The save the game made when the run ended and the application lost focus, three seconds of game
  // time after the start.
  const auto saved = SaveSystem::BinarySaveSystem(dataDir.Path()).RetrieveGameState();
  // One second of slack for the cut to whole seconds: a start at 100.9 is cut to 100 and asks for
  // at least 102, while three seconds later is 103.9, cut to 103.
  EXPECT_GE(saved->lastSeenAt, static_cast<std::int32_t>(startedAt) + 2);
}

TEST(HeadlessMainTest, RefusesABadCommandLine) {
  // One case each of a value that is not a number, an unknown option and a negative number; each
  // must end with exit code 2 instead of running the game.
  for (const char* bad : {"--frames=lots", "--bogus", "--seed=-3"}) {
    const char* argv[] = {"tokentown", "--headless", bad};
    EXPECT_EQ(Infrastructure::RunHeadlessMain(3, const_cast<char**>(argv)), 2) << bad;
  }
}

}  // namespace

namespace {

// The scenes the game ships with, not the test's own.
class ShippedScenesStartupTest : public support::RuntimeFixture {};

TEST_F(ShippedScenesStartupTest, BootToThePlayableTownWithoutAnError) {
  engine::SetAssetsDirectory("");
  {
    Infrastructure::Game game(GetRuntime());
    auto& scope = game.Scope();
    auto playable = [&scope] {
      return dynamic_cast<Infrastructure::GameStateMachine::GameLoopState*>(
                 scope.GetGameStateMachine().ActiveState()) != nullptr &&
             !scope.GetLoadingScreenView().GetGameObject().ActiveSelf();
    };
    // At most 600 frames, so a start-up that hangs fails the check below instead of running for
    // ever.
    for (int i = 0; i < 600 && !playable(); ++i) StepFrames(1);
    EXPECT_TRUE(playable());
    // Keeps the town running for another 60 frames, so errors that come only after it is playable
    // are caught too.
    StepFrames(60);
    EXPECT_EQ(GetRuntime().GetScenes().ActiveScene().Name(), "Town1GameScene");
    GetApplication().SetFocus(false);
  }
  // The game has been destroyed by now, so errors logged while saving and shutting down count as
  // well.
  for (const std::string& line : Logs().Texts(LogLevel::Error)) ADD_FAILURE() << "logged error: " << line;
}

}  // namespace
