// What the slot-machine popup costs to draw while it spins: the game in its window, played by an input
// script, timing whole frames (step, drawing, buffer swap and glFinish) in one run. The character stands
// at the first building's slot machine with the spin button held, and while the reels turn the popup is
// drawn and left undrawn (its canvas group at alpha 0) in alternate blocks of frames: the same town and
// the same game in both, so that the machine's other load, which comes and goes, falls on both alike.
// Prints the median of each and their ratio; exits 1 when the popup's median is over 1.3 times the town's.
// scripts/popup-frame-bench.sh runs it optimised at 540x960 on Mesa's software renderer.
//
//   bench_popup_frame [FRAMES_PER_PHASE] --data-dir DIR --window 540x960 --bench-frames N
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/backends/window/app_context.h"
#include "engine/backends/desktop/desktop_app.h"
#include "engine/backends/desktop/desktop_options.h"
#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "engine/reactive/disposable.h"
#include "engine/ui/canvas_group.h"
#include "infrastructure/game.h"
#include "infrastructure/game_state_machine/game_loop_state.h"
#include "infrastructure/input_script/input_script_parser.h"
#include "screens/slot_machine_popup/slot_machine_popup_view.h"
#include "screens/slot_machine_popup/slot_view.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr double AllowedRatio = 1.3;
// Frames of one block, drawn or not; the first frames of each are left out, as the change settles.
constexpr int BlockFrames = 24;
constexpr int SettlingFrames = 2;

// Ten tokens collected in the first building's area (one every 4 s), then spent one a spin with the
// spin button held: some 1,000 frames of turning reels.
constexpr std::string_view Script = R"(walk-to District1/Building0/Area
wait 40
walk-to District1/Building0/SlotMachine/Area
wait 1
hold UI/Popups/SlotMachinePopup/Window/SpinButton 1
wait 40
)";

struct Phase {
  std::vector<double> milliseconds;
  double Median() {
    if (milliseconds.empty()) return 0.0;
    auto middle = milliseconds.begin() + static_cast<std::ptrdiff_t>(milliseconds.size() / 2);
    std::nth_element(milliseconds.begin(), middle, milliseconds.end());
    return *middle;
  }
};

std::unique_ptr<Infrastructure::Game> game;
engine::Disposable watch;
int framesPerPhase = 600;
Clock::time_point frameStart;
Phase town;
Phase popup;
// The phase of the frame now under way; none while the reels rest or a block settles.
Phase* measuring = nullptr;
int spinningFrames = 0;
int result = 1;

bool Full(const Phase& phase) { return static_cast<int>(phase.milliseconds.size()) >= framesPerPhase; }

bool Playable() {
  auto& scope = game->Scope();
  return dynamic_cast<Infrastructure::GameStateMachine::GameLoopState*>(scope.GetGameStateMachine().ActiveState()) !=
             nullptr &&
         !scope.GetLoadingScreenView().GetGameObject().ActiveSelf();
}

Screens::SlotMachinePopup::SlotMachinePopupView* PopupView() {
  // Found once: the town's scene stays for the whole run, and a search every frame would be timed too.
  static Screens::SlotMachinePopup::SlotMachinePopupView* const view =
      engine::GameObject::FindObjectOfType<Screens::SlotMachinePopup::SlotMachinePopupView>(true);
  return view;
}

// The popup shown by the game, a reel turning.
bool PopupSpinning() {
  Screens::SlotMachinePopup::SlotMachinePopupView* view = PopupView();
  if (view == nullptr || !view->GetGameObject().ActiveInHierarchy()) return false;
  for (int reel = 0; reel < 3; ++reel) {
    if (Screens::SlotMachinePopup::SlotView* slot = view->GetSlotView(reel); slot != nullptr && slot->IsSpinning()) {
      return true;
    }
  }
  return false;
}

// Draws the popup or leaves it out of the picture; the game goes on the same either way.
void SetPopupDrawn(bool drawn) {
  if (auto* group = PopupView()->GetGameObject().GetComponent<engine::ui::CanvasGroup>(); group != nullptr) {
    group->SetAlpha(drawn ? 1.f : 0.f);
  }
}

void Report(engine::Runtime& runtime) {
  const double townMedian = town.Median();
  const double popupMedian = popup.Median();
  const double ratio = townMedian > 0.0 ? popupMedian / townMedian : 0.0;
  std::printf("Town, popup not drawn: median frame %.3f ms over %zu frames\n", townMedian, town.milliseconds.size());
  std::printf("Popup spinning: median frame %.3f ms over %zu frames\n", popupMedian, popup.milliseconds.size());
  std::printf("Ratio %.3f (allowed %.2f)\n", ratio, AllowedRatio);
  std::fflush(stdout);
  result = ratio <= AllowedRatio ? 0 : 1;
  runtime.GetApplication().Quit();
}

// Each update starts a frame: the time since the last one is the whole frame before it.
void OnFrame(engine::Runtime& runtime) {
  const Clock::time_point now = Clock::now();
  if (measuring != nullptr && !Full(*measuring)) {
    measuring->milliseconds.push_back(std::chrono::duration<double, std::milli>(now - frameStart).count());
  }
  frameStart = now;
  measuring = nullptr;
  if (!Playable()) return;
  if (Full(town) && Full(popup)) {
    SetPopupDrawn(true);
    Report(runtime);
    return;
  }
  if (!PopupSpinning()) return;
  const int inBlock = spinningFrames % BlockFrames;
  const bool drawn = (spinningFrames / BlockFrames) % 2 == 0;
  ++spinningFrames;
  SetPopupDrawn(drawn);
  if (inBlock >= SettlingFrames) measuring = drawn ? &popup : &town;
}

void StartGame(engine::AppContext& context) {
  Infrastructure::GameOptions options;
  options.writeLogFile = false;
  options.seed = 1;
  options.provided = {.input = &context.GetInput(),
                      .ui = &context.GetUi(),
                      .audio = &context.GetAudio(),
                      .tweens = &context.GetTweens(),
                      .physics = &context.GetPhysics(),
                      .render = &context.GetRender()};
  options.inputScript = Infrastructure::InputScript::ParseInputScript(Script).actions;
  game = std::make_unique<Infrastructure::Game>(context.GetRuntime(), options);
  engine::Runtime& runtime = context.GetRuntime();
  frameStart = Clock::now();
  watch = runtime.GetScheduler().EveryUpdate().Subscribe([&runtime] { OnFrame(runtime); });
  context.SetShutdown([] {
    watch.Dispose();
    game.reset();
  });
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<char*> rest{argv[0]};
  int first = 1;
  if (argc > 1 && argv[1][0] != '-') {
    framesPerPhase = std::atoi(argv[1]);
    first = 2;
  }
  if (framesPerPhase < 1 || framesPerPhase > 400) {
    std::fprintf(stderr, "bench_popup_frame: FRAMES_PER_PHASE is from 1 to 400 (ten spins turn the reels for about 1,000)\n");
    return 2;
  }
  for (int i = first; i < argc; ++i) rest.push_back(argv[i]);
  town.milliseconds.reserve(static_cast<std::size_t>(framesPerPhase));
  popup.milliseconds.reserve(static_cast<std::size_t>(framesPerPhase));
  const engine::DesktopOptionsResult parsed = engine::ParseDesktopOptions(static_cast<int>(rest.size()), rest.data());
  if (!parsed.Ok()) {
    std::fprintf(stderr, "bench_popup_frame: %s\n", parsed.error.c_str());
    return 2;
  }
  const int status = engine::RunDesktop(parsed.options, StartGame);
  if (status != 0) return status;
  if (!Full(town) || !Full(popup)) {
    std::fprintf(stderr, "bench_popup_frame: the run ended after %zu town and %zu popup frames of %d each\n",
                 town.milliseconds.size(), popup.milliseconds.size(), framesPerPhase);
    return 1;
  }
  return result;
}
