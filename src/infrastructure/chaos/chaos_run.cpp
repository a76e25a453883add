#include "infrastructure/chaos/chaos_run.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <system_error>
#include <string>
#include <utility>
#include <vector>

#include "data/save_system/game_state_serializer.h"
#include "data/types/tutorial_step.h"
#include "engine/backends/headless/headless_backend.h"
#include "engine/core/log.h"
#include "engine/core/quit_signals.h"
#include "engine/core/runtime.h"
#include "engine/core/utc_clock.h"
#include "infrastructure/autoplay/bot_data_dir.h"
#include "infrastructure/autoplay/report_json.h"
#include "infrastructure/chaos/chaos_life.h"
#include "infrastructure/chaos/chaos_report.h"
#include "infrastructure/chaos/chaos_run_state.h"
#include "infrastructure/chaos/chaos_seed_jobs.h"
#include "infrastructure/game.h"
#include "infrastructure/input_script/input_script_file.h"

namespace Infrastructure::Chaos {

namespace {

using InputScript::InputAction;
using InputScript::InputActionKind;

constexpr double DefaultMinutes = 10.0;
// The calendar a chaos run starts at (2027-01-15): the same on every run, so a replay sees the same
// offline times and the same reminders.
constexpr double ClockStartSeconds = 1'800'000'000.0;

// A recording's actions cut into the lives of the game: each `quit` ends one.
std::vector<std::vector<InputAction>> SplitIntoLives(std::vector<InputAction> actions) {
  std::vector<std::vector<InputAction>> lives(1);
  for (InputAction& action : actions) {
    const bool quit = action.kind == InputActionKind::Quit;
    lives.back().push_back(std::move(action));
    if (quit) lives.emplace_back();
  }
  return lives;
}

std::string FailureRecordingPath(const std::string& given, const std::string& dataDir, std::uint64_t seed) {
  if (!given.empty()) return given;
  const std::string name = "/tokentown-chaos-seed-" + std::to_string(seed) + ".script";
  if (!dataDir.empty()) return dataDir + name;
  const char* tmp = std::getenv("TMPDIR");
  return std::string(tmp != nullptr && *tmp != '\0' ? tmp : "/tmp") + name;
}

// One life: the game built from the data directory's save, played until it quits.
void PlayLife(const engine::ProgramOptions& options, const std::string& dataDir, ChaosRunState& run,
              engine::ManualUtcClock& clock) {
  engine::RuntimeOptions runtimeOptions;
  runtimeOptions.dataDir = dataDir;
  engine::Runtime runtime(std::move(runtimeOptions));
  GameOptions gameOptions;
  gameOptions.seed = run.seed;
  gameOptions.inputScript.emplace();  // an empty script: the life feeds the runner as it goes
  Game game(runtime, std::move(gameOptions));
  ChaosLife life(runtime, game, run);
  engine::Disposable watchSignals = runtime.GetScheduler().EveryUpdate().Subscribe([&runtime, &run] {
    if (engine::QuitSignals::Requested() && !runtime.GetApplication().IsQuitRequested()) {
      engine::Log::Info("Quit signal " + std::to_string(engine::QuitSignals::First()) + ": saving and quitting");
      run.interrupted = true;
      runtime.GetApplication().Quit();
    }
  });
  engine::HeadlessOptions headless = engine::HeadlessOptions::From(options);
  headless.frames = 0;
  headless.seconds = 0.0;
  headless.realtime = false;
  headless.unheard = true;
  engine::HeadlessBackend backend(runtime, headless, &game.Services().Audio());
  const engine::HeadlessBackend::RunResult result = backend.Run();
  run.playedSeconds += life.Finish();
  ++run.lives;
  // The calendar goes on from where this life's left it.
  clock.Advance(result.gameSeconds);
}

// The tutorial's step in the data directory's save; none without a readable save.
std::optional<Data::Types::TutorialStep> SavedTutorialStep(const std::string& dataDir) {
  std::ifstream in(dataDir + "/save.dat", std::ios::binary);
  const std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  SaveSystem::GameStateSerializer serializer;
  const SaveSystem::DeserializedGameState saved = serializer.Deserialize(bytes);
  if (!saved.model) return std::nullopt;
  return saved.model->tutorialModel.tutorialStep;
}

// Before a restart in the middle of the tutorial: the tutorial played properly from the save the game
// starts again from must finish too. Played in a copy of the data directory, on the calendar as it
// stands, so the run itself goes on from the save untouched.
void ProbeTheTutorial(const engine::ProgramOptions& options, const std::string& dataDir, ChaosRunState& run,
                      engine::ManualUtcClock& clock) {
  const std::optional<Data::Types::TutorialStep> step = SavedTutorialStep(dataDir);
  if (!step || *step == Data::Types::TutorialStep::FinishedTutorial) return;
  Autoplay::BotDataDir copy("");
  std::error_code error;
  std::filesystem::copy(dataDir, copy.Path(),
                        std::filesystem::copy_options::recursive | std::filesystem::copy_options::overwrite_existing,
                        error);
  if (copy.Path().empty() || error) return;  // no room for a copy: the probe is left out, the run goes on
  engine::Log::Info("Chaos: the tutorial at step " + std::to_string(static_cast<int>(*step)) +
                    " is played properly from a copy of the save before life " + std::to_string(run.lives + 1));
  ChaosRunState probe(run.seed, 0.0);
  const double calendar = clock.NowSeconds();
  PlayLife(options, copy.Path(), probe, clock);
  clock.Set(calendar);
  if (probe.interrupted) run.interrupted = true;
  if (!probe.failure) return;
  ChaosRunState::Failure failure = std::move(*probe.failure);
  failure.violation.detail = "played properly from the save life " + std::to_string(run.lives + 1) +
                             " starts from: " + failure.violation.detail;
  failure.action = run.lastAction;
  failure.recordingLine = run.lastActionLine;
  failure.life = run.lives - 1;
  failure.gameSeconds = run.playedSeconds;
  run.failure = std::move(failure);
}

}  // namespace

int RunChaos(const engine::ProgramOptions& options, const Autoplay::AutoplayOptions& chaos) {
  if (!chaos.untilText.empty() && chaos.until.kind != Autoplay::UntilCondition::Kind::Minutes) {
    std::fprintf(stderr, "tokentown: --chaos plays for a time: --until minutes=M\n");
    return 2;
  }
  if (chaos.HasSeedRange()) return RunChaosSeeds("/proc/self/exe", chaos);
  const double minutes = chaos.untilText.empty() ? DefaultMinutes : chaos.until.value;
  const std::uint64_t seed = chaos.seed.value_or(1);

  std::optional<std::vector<std::vector<InputAction>>> replay;
  if (!options.inputScript.empty()) {
    InputScript::LoadedScript loaded = InputScript::LoadInputScriptFile(options.inputScript);
    if (!loaded.Ok()) {
      std::fprintf(stderr, "tokentown: %s\n", loaded.error.c_str());
      return 2;
    }
    replay = SplitIntoLives(std::move(loaded.actions));
  }
  Autoplay::BotDataDir dataDir(options.dataDir);
  if (dataDir.Path().empty()) {
    std::fprintf(stderr, "tokentown: cannot make a temporary directory for the chaos run\n");
    return 1;
  }

  ChaosRunState run(seed, minutes * 60.0);
  run.replayLives = std::move(replay);
  // The log goes to each life's tokentown.log; stderr keeps the one line that matters.
  engine::Log::SetStderrEnabled(false);
  engine::Log::Info("Chaos: seed " + std::to_string(seed) + (run.replayLives ? ", replaying " + options.inputScript : ""));
  // A save it was given is loaded as the game loads any: what its load mends is said, and expected.
  run.log.SetLoadingAGivenSave(std::filesystem::exists(dataDir.Path() + "/save.dat"));
  engine::ManualUtcClock clock(ClockStartSeconds);
  engine::SetUtcClock(&clock);
  while (!run.Over()) {
    if (run.lives > 0) ProbeTheTutorial(options, dataDir.Path(), run, clock);
    if (run.Over()) break;
    PlayLife(options, dataDir.Path(), run, clock);
  }
  engine::SetUtcClock(nullptr);
  engine::Log::SetStderrEnabled(true);

  bool written = true;
  if (!chaos.reportPath.empty()) written = Autoplay::WriteTextFile(chaos.reportPath, ChaosReportJson(run)) && written;
  const std::string recordingPath =
      FailureRecordingPath(chaos.recordPath, dataDir.Temporary() ? std::string() : dataDir.Path(), seed);
  if (!chaos.recordPath.empty() || run.failure) written = run.recording.WriteTo(recordingPath) && written;

  char summary[160];
  std::snprintf(summary, sizeof summary, "Chaos: seed %llu, %.0f s of game time, %d lives, %lld actions, %lld expected errors",
                static_cast<unsigned long long>(seed), run.playedSeconds, run.lives,
                static_cast<long long>(run.recording.Actions()), static_cast<long long>(run.log.ExpectedErrors()));
  std::fprintf(stderr, "%s\n", summary);
  if (run.failure) {
    const std::string line = FailureLine(run, recordingPath);
    std::fprintf(stderr, "%s\n", line.c_str());
    return 1;
  }
  if (run.interrupted) return 1;
  return written ? 0 : 1;
}

}  // namespace Infrastructure::Chaos
