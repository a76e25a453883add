#include "infrastructure/headless_main.h"

#include <cstdio>
#include <string>
#include <utility>

#include "engine/backends/headless/headless_backend.h"
#include "engine/core/assets_path.h"
#include "engine/core/log.h"
#include "engine/core/quit_signals.h"
#include "engine/core/runtime.h"
#include "infrastructure/game.h"
#include "infrastructure/input_script/input_script_option.h"

namespace Infrastructure {

int RunHeadlessMain(const engine::ProgramOptions& options) {
  GameOptions gameOptions;
  if (!InputScript::LoadInputScriptOption(options.inputScript, gameOptions)) return 2;
  gameOptions.seed = options.seed;

  engine::RuntimeOptions runtimeOptions;
  runtimeOptions.dataDir = options.dataDir;
  engine::Runtime runtime(std::move(runtimeOptions));
  Game game(runtime, std::move(gameOptions));
  // Where the game's files were found: the source tree's, or an install's.
  engine::Log::Info("Assets in " + engine::AssetsDirectory());
  // A signal only sets a flag; the frame loop turns it into an ordinary quit between two frames, also
  // while a scene is still loading.
  engine::Disposable watchSignals = runtime.GetScheduler().EveryUpdate().Subscribe([&runtime] {
    if (engine::QuitSignals::Requested() && !runtime.GetApplication().IsQuitRequested()) {
      engine::Log::Info("Quit signal " + std::to_string(engine::QuitSignals::First()) + ": saving and quitting");
      runtime.GetApplication().Quit();
    }
  });
  engine::HeadlessBackend backend(runtime, engine::HeadlessOptions::From(options), &game.Services().Audio());
  const engine::HeadlessBackend::RunResult result = backend.Run();
  char summary[128];
  std::snprintf(summary, sizeof summary, "Headless run ended after %lld frames, %.2f s of game time",
                static_cast<long long>(result.frames), result.gameSeconds);
  engine::Log::Info(summary);
  return game.ExitCode();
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
