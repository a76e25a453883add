#include "infrastructure/headless_main.h"

#include <cstdio>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/backends/headless/headless_backend.h"
#include "engine/core/assets_path.h"
#include "engine/core/log.h"
#include "engine/core/quit_signals.h"
#include "engine/core/runtime.h"
#include "engine/services/localisation.h"
#include "infrastructure/autoplay/autoplay_session.h"
#include "infrastructure/autoplay/bot_data_dir.h"
#include "infrastructure/autoplay/seed_jobs.h"
#include "infrastructure/chaos/chaos_run.h"
#include "infrastructure/game.h"
#include "infrastructure/input_script/input_script_option.h"

namespace Infrastructure {

namespace {

// The bot's options as its own parser reads them: the command line's bot options and the seed.
std::optional<Autoplay::AutoplayOptions> ParseBotOptions(const engine::ProgramOptions& options) {
  std::vector<std::string> words = {"tokentown"};
  words.insert(words.end(), options.botArguments.begin(), options.botArguments.end());
  if (options.seed) words.insert(words.end(), {"--seed", std::to_string(*options.seed)});
  std::vector<const char*> argv;
  for (const std::string& word : words) argv.push_back(word.c_str());
  std::string error;
  auto parsed = Autoplay::AutoplayOptions::Parse(static_cast<int>(argv.size()), argv.data(), &error);
  if (!parsed) std::fprintf(stderr, "tokentown: %s\n", error.c_str());
  return parsed;
}

}  // namespace

int RunHeadlessMain(const engine::ProgramOptions& options) {
  const auto autoplay = ParseBotOptions(options);
  if (!autoplay) return 2;
  if (autoplay->chaos) return Chaos::RunChaos(options, *autoplay);
  if (autoplay->HasSeedRange()) return Autoplay::RunSeedJobs("/proc/self/exe", *autoplay);
  GameOptions gameOptions;
  if (!InputScript::LoadInputScriptOption(options.inputScript, gameOptions)) return 2;
  gameOptions.seed = options.seed;
  if (autoplay->autoplay || !autoplay->recordPath.empty()) gameOptions.autoplay = *autoplay;
  // A bot plays in a data directory of its own unless it is given one.
  std::optional<Autoplay::BotDataDir> botDataDir;
  if (autoplay->autoplay) botDataDir.emplace(options.dataDir);

  engine::RuntimeOptions runtimeOptions;
  runtimeOptions.dataDir = botDataDir ? botDataDir->Path() : options.dataDir;
  engine::Runtime runtime(std::move(runtimeOptions));
  Game game(runtime, std::move(gameOptions));
  // Where the game's files were found: the source tree's, or an install's.
  engine::Log::Info("Assets in " + engine::AssetsDirectory());
  engine::Localisation::Instance();  // chosen now, so the log says the language before the first scene
  // A signal only sets a flag; the frame loop turns it into an ordinary quit between two frames, also
  // while a scene is still loading.
  engine::Disposable watchSignals = runtime.GetScheduler().EveryUpdate().Subscribe([&runtime] {
    if (engine::QuitSignals::Requested() && !runtime.GetApplication().IsQuitRequested()) {
      engine::Log::Info("Quit signal " + std::to_string(engine::QuitSignals::First()) + ": saving and quitting");
      runtime.GetApplication().Quit();
    }
  });
  engine::HeadlessOptions headless = engine::HeadlessOptions::From(options);
  // Nobody listens to a bot's game: its sounds are only moved on in time, which makes it play faster.
  headless.unheard = autoplay->autoplay;
  engine::HeadlessBackend backend(runtime, headless, &game.Services().Audio());
  const engine::HeadlessBackend::RunResult result = backend.Run();
  char summary[128];
  std::snprintf(summary, sizeof summary, "Headless run ended after %lld frames, %.2f s of game time",
                static_cast<long long>(result.frames), result.gameSeconds);
  engine::Log::Info(summary);
  int exitCode = game.ExitCode();
  if (Autoplay::AutoplaySession* session = game.Autoplay()) {
    if (!session->Finish({result.frames, result.gameSeconds, result.wallSeconds}) && exitCode == 0) exitCode = 1;
  }
  return exitCode;
}

int RunHeadlessMain(int argc, char** argv) {
  const engine::ProgramOptionsResult parsed = engine::ParseProgramOptions(argc, argv);
  if (!parsed.Ok()) {
    std::fprintf(stderr, "tokentown: %s\n", parsed.error.c_str());
    return 2;
  }
  return RunHeadlessMain(parsed.options);
}

}  // namespace Infrastructure
