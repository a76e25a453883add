#include "infrastructure/headless_main.h"

#include <csignal>
#include <cstdio>
#include <string>
#include <utility>

#include "engine/backends/headless/headless_backend.h"
#include "engine/core/assets_path.h"
#include "engine/core/data_paths.h"
#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "infrastructure/game.h"
#include "infrastructure/input_script/input_script_option.h"

namespace Infrastructure {

namespace {

volatile std::sig_atomic_t stopRequested = 0;

extern "C" void RequestStop(int) { stopRequested = 1; }

}  // namespace

int RunHeadlessMain(int argc, char** argv) {
  std::string error;
  const auto options = engine::HeadlessOptions::Parse(argc, argv, &error);
  if (!options) {
    std::fprintf(stderr, "tokentown: %s\n", error.c_str());
    return 2;
  }
  GameOptions gameOptions;
  if (!InputScript::LoadInputScriptOption(options->inputScript, gameOptions)) return 2;
  gameOptions.seed = options->seed;

  int exitCode = 0;
  stopRequested = 0;
  auto previousInterrupt = std::signal(SIGINT, RequestStop);
  auto previousTerminate = std::signal(SIGTERM, RequestStop);
  {
    engine::RuntimeOptions runtimeOptions;
    runtimeOptions.dataDir = engine::ParseDataDirArgument(argc, argv);
    engine::Runtime runtime(std::move(runtimeOptions));
    Game game(runtime, std::move(gameOptions));
    // Where the game's files were found: the source tree's, or an install's.
    engine::Log::Info("Assets in " + engine::AssetsDirectory());
    // A signal only sets a flag; the frame loop turns it into an ordinary quit between two frames.
    engine::Disposable watchSignals = runtime.GetScheduler().EveryUpdate().Subscribe([&runtime] {
      if (stopRequested != 0) runtime.GetApplication().Quit();
    });
    engine::HeadlessBackend backend(runtime, *options, &game.Services().Audio());
    const engine::HeadlessBackend::RunResult result = backend.Run();
    char summary[128];
    std::snprintf(summary, sizeof summary, "Headless run ended after %lld frames, %.2f s of game time",
                  static_cast<long long>(result.frames), result.gameSeconds);
    engine::Log::Info(summary);
    exitCode = game.ExitCode();
  }
  std::signal(SIGINT, previousInterrupt);
  std::signal(SIGTERM, previousTerminate);
  return exitCode;
}

}  // namespace Infrastructure
