// tokentown-screenshot-popup Upgrades|Settings [tokentown's window options...]
// The game in its window, as `tokentown` runs it, with one popup opened as soon as the town is playable:
// the upgrades popup of the first district (with a few thousand dollars in the wallet), or the settings
// popup. With --frames and --screenshot it
// takes the picture the docs show (scripts/popup-screenshots.sh). A tool of its own, so the game itself
// has no option that opens a screen behind the player's back.
#include <cstdio>
#include <cstring>
#include <memory>
#include <vector>

#include "data/types/district_type.h"
#include "engine/backends/window/app_context.h"
#include "engine/backends/desktop/desktop_app.h"
#include "engine/backends/desktop/desktop_options.h"
#include "engine/core/runtime.h"
#include "engine/reactive/disposable.h"
#include "infrastructure/game.h"
#include "infrastructure/game_state_machine/game_loop_state.h"
#include "screens/settings_popup/settings_popup_view.h"
#include "screens/upgrades_popup/upgrades_popup_view.h"

namespace {

enum class Popup { Upgrades, Settings };

// The town is playable once the game loop runs and the loading cover is gone.
constexpr int FramesAfterPlayable = 30;
constexpr double DollarsForThePicture = 4'000.0;

std::unique_ptr<Infrastructure::Game> game;
engine::Disposable watch;
Popup popup = Popup::Upgrades;

bool Playable() {
  auto& scope = game->Scope();
  return dynamic_cast<Infrastructure::GameStateMachine::GameLoopState*>(scope.GetGameStateMachine().ActiveState()) != nullptr &&
         !scope.GetLoadingScreenView().GetGameObject().ActiveSelf();
}

void OpenPopup() {
  auto& navigation = game->Scope().GetScreenNavigationSystem();
  if (popup == Popup::Upgrades) {
    // Enough for the first levels of the character's upgrades and not for the district's income, so the
    // picture shows a button of each state.
    game->Scope().Data().GetDollarWalletDataProxy().AddToWallet(BigNumber(DollarsForThePicture));
    navigation.Show<Screens::UpgradesPopup::UpgradesPopupView>(Data::Types::DistrictType::District1);
  } else {
    navigation.Show<Screens::SettingsPopup::SettingsPopupView>();
  }
}

void StartGame(engine::AppContext& context) {
  Infrastructure::GameOptions options;
  options.writeLogFile = false;
  options.provided = {.input = &context.GetInput(),
                      .ui = &context.GetUi(),
                      .audio = &context.GetAudio(),
                      .audioIsHeard = context.AudioIsHeard(),
                      .tweens = &context.GetTweens(),
                      .physics = &context.GetPhysics(),
                      .render = &context.GetRender()};
  game = std::make_unique<Infrastructure::Game>(context.GetRuntime(), options);
  auto playableFrames = std::make_shared<int>(0);
  watch = context.GetRuntime().GetScheduler().EveryUpdate().Subscribe([playableFrames] {
    if (!Playable() || ++*playableFrames < FramesAfterPlayable) return;
    OpenPopup();
    watch.Dispose();
  });
  context.SetShutdown([] {
    watch.Dispose();
    game.reset();
  });
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2 || (std::strcmp(argv[1], "Upgrades") != 0 && std::strcmp(argv[1], "Settings") != 0)) {
    std::fprintf(stderr, "usage: %s Upgrades|Settings [tokentown's window options]\n", argv[0]);
    return 2;
  }
  popup = std::strcmp(argv[1], "Upgrades") == 0 ? Popup::Upgrades : Popup::Settings;
  // The window's options follow the popup's name; the program name stays first.
  std::vector<char*> rest{argv[0]};
  for (int i = 2; i < argc; ++i) rest.push_back(argv[i]);
  const engine::DesktopOptionsResult parsed = engine::ParseDesktopOptions(static_cast<int>(rest.size()), rest.data());
  if (!parsed.Ok()) {
    std::fprintf(stderr, "tokentown-screenshot-popup: %s\n", parsed.error.c_str());
    return 2;
  }
  return engine::RunDesktop(parsed.options, StartGame);
}
