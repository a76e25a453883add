// tokentown: the game. With --headless it runs on the headless backend (tests, bots, simulation);
// otherwise it opens the desktop window, or in the browser build runs in the page's canvas. Either way
// the game composes itself on the engine's services through Infrastructure::Game.
#include <cstdio>
#include <memory>
#include <utility>

#include "engine/core/program_options.h"
#include "engine/core/quit_signals.h"
#include "engine/services/localisation.h"
#include "infrastructure/game.h"
#include "infrastructure/headless_main.h"
#include "infrastructure/input_script/input_script_option.h"

#if TT_HAS_DESKTOP || TT_HAS_WEB
#include "engine/backends/window/app_context.h"
#include "engine/backends/window/sdl_gamepad_rumble.h"
#endif
#if TT_HAS_DESKTOP
#include "engine/backends/desktop/desktop_app.h"
#endif
#if TT_HAS_WEB
#include "data/save_system/newer_save.h"
#include "engine/backends/web/browser_vibration.h"
#include "engine/backends/web/web_app.h"
#endif

namespace {

#if TT_HAS_DESKTOP || TT_HAS_WEB
std::unique_ptr<engine::SdlGamepadRumble> rumble;
std::unique_ptr<Infrastructure::Game> game;
// What the command line asks of the game (a script, a seed), for StartGame.
Infrastructure::GameOptions gameOptions;
int gameExitCode = 0;

// The window's loop owns the engine services; the game uses those and makes no second ones.
void StartGame(engine::AppContext& context) {
  Infrastructure::GameOptions options = std::move(gameOptions);
  options.writeLogFile = false;  // the desktop session writes tokentown.log itself
  options.provided = {.input = &context.GetInput(),
                      .ui = &context.GetUi(),
                      .audio = &context.GetAudio(),
                      .audioIsHeard = context.AudioIsHeard(),
                      .tweens = &context.GetTweens(),
                      .physics = &context.GetPhysics(),
                      .render = &context.GetRender(),
                      .notifications = context.Notifications()};
  game = std::make_unique<Infrastructure::Game>(context.GetRuntime(), options);
  // Haptics: a connected game controller rumbles; in a phone's browser, the phone vibrates.
  rumble = std::make_unique<engine::SdlGamepadRumble>();
  rumble->Attach(game->Services().GetHaptics());
#if TT_HAS_WEB
  if (engine::BrowserVibration::Available()) engine::BrowserVibration::Attach(game->Services().GetHaptics());
#endif
  // After the focus-loss save and before the runtime and its scenes end.
  context.SetShutdown([] {
    gameExitCode = game->ExitCode();
    game.reset();
    rumble.reset();
  });
}
#endif

}  // namespace

int main(int argc, char** argv) {
  // One parser for both backends: a mistyped option is one line and exit 2, windowed or headless.
  const engine::ProgramOptionsResult parsed = engine::ParseProgramOptions(argc, argv);
  if (!parsed.Ok()) {
    std::fprintf(stderr, "tokentown: %s\n", parsed.error.c_str());
    return 2;
  }
  const engine::ProgramOptions& options = parsed.options;
  if (options.showHelp) {
    std::fputs(engine::ProgramUsage("tokentown").c_str(), stdout);
    return 0;
  }
  if (options.showVersion) {
    std::printf("Token Town %s\n", TT_VERSION);
    return 0;
  }
  engine::Localisation::RequestLanguage(options.language);
  // Watched from before the first frame: a logout during loading saves and quits too.
  engine::QuitSignals quitSignals;
  if (options.headless) return Infrastructure::RunHeadlessMain(options);

#if TT_HAS_WEB
  // The page is the player's: no script, no seed of a test, the game as it plays.
  // The save is also kept as the page closes; of that copy and the stored save, the later one is played.
  return engine::RunWeb(options, StartGame, {.fileName = "save.dat", .isNewer = &SaveSystem::IsNewerSave});
#elif TT_HAS_DESKTOP
  if (!Infrastructure::InputScript::LoadInputScriptOption(options.inputScript, gameOptions)) return 2;
  gameOptions.seed = options.seed;
  const int exitCode = engine::RunDesktop(options, StartGame);
  return exitCode != 0 ? exitCode : gameExitCode;
#else
  std::fputs("tokentown was built without its desktop window (TT_BUILD_DESKTOP=OFF): run it with --headless.\n",
             stderr);
  return 2;
#endif
}
