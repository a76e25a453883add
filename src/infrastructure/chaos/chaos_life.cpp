#include "infrastructure/chaos/chaos_life.h"

#include <cstdio>
#include <fstream>
#include <iterator>
#include <utility>
#include <vector>

#include "data/save_system/game_state_serializer.h"
#include "engine/core/log.h"
#include "engine/core/process_memory.h"
#include "engine/core/runtime.h"
#include "infrastructure/game.h"
#include "infrastructure/input_script/input_script_player.h"

namespace Infrastructure::Chaos {

namespace {

using InputScript::InputAction;
using InputScript::InputActionKind;

// Each life's moves come from a generator of their own: a replay of life N needs nothing of the lives
// before it but their recording.
std::uint64_t LifeSeed(std::uint64_t seed, int life) {
  return seed * 0x9e3779b97f4a7c15ULL + static_cast<std::uint64_t>(life) + 1;
}

constexpr const char* SettingsButton = "UI/MainScreen/TopPanel/SettingsButton";

Autoplay::AutoplayBot::Settings EndPhaseSettings() {
  Autoplay::AutoplayBot::Settings settings;
  settings.until = {Autoplay::UntilCondition::Kind::Minutes, 1e12};
  return settings;
}

std::vector<std::uint8_t> ReadBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

}  // namespace

ChaosLife::ChaosLife(engine::Runtime& runtime, Game& game, ChaosRunState& run)
    : _runtime(runtime),
      _game(game),
      _run(run),
      _life(run.lives),
      _runner(game.ScriptPlayer()->Runner()),
      _town(game.Scope()),
      _screen(_town),
      _layout(Autoplay::BotLayout::Town()),
      _bot(_screen, LifeSeed(run.seed, run.lives), [this] { return Now(); }) {
  _run.recording.BeginLife(_life);
  _runner.SetActionSource(this);
  _runner.SetActionListener(this);
  _frames = runtime.GetScheduler().EveryUpdate().Subscribe([this] { OnFrame(); });
}

ChaosLife::~ChaosLife() {
  _frames.Dispose();
  _runner.SetActionSource(nullptr);
  _runner.SetActionListener(nullptr);
}

double ChaosLife::Now() const { return _run.playedSeconds + _runner.Now(); }

std::optional<InputAction> ChaosLife::NextAction() {
  // After a quit or a failure the game is on its way out; the runner only needs something to hold.
  if (_run.Over() || _quitting) return InputAction::Wait(1.0);
  if (_run.replayLives) {
    const auto& lives = *_run.replayLives;
    if (_life < static_cast<int>(lives.size()) && _nextReplayAction < lives[_life].size()) {
      return lives[_life][_nextReplayAction++];
    }
    // A recording without its end (a failure's) goes on as a chaos run's end: the tutorial played properly.
    return EndPhaseAction();
  }
  if (Now() >= _run.chaosSeconds || _endPhaseSince) return EndPhaseAction();
  return _bot.NextAction();
}

std::optional<InputAction> ChaosLife::EndPhaseAction() {
  const std::string_view town = _screen.TownName();
  if (!_endPhaseSince) {
    _endPhaseSince = Now();
    _sensible = std::make_unique<Autoplay::AutoplayBot>(_screen, _layout, EndPhaseSettings(), [this] { return Now(); });
    engine::Log::Info("Chaos: the chaos is over; the tutorial is played properly to its end");
  }
  if (!town.empty() && TutorialFinished() && !PopupShown()) {
    if (!_run.tutorialFinishedAt) _run.tutorialFinishedAt = Now();
    _run.done = true;
    engine::Log::Info("Chaos: every invariant held; the run ends");
    return InputAction::Of(InputActionKind::Quit);
  }
  if (Now() - *_endPhaseSince > EndPhaseSeconds) {
    const auto* state = _game.Scope().Data().GetDataController().CurrentGameState();
    const int step = state != nullptr ? static_cast<int>(state->tutorialModel.tutorialStep) : -1;
    Fail({TutorialFinishes, "still at step " + std::to_string(step) + " after " +
                                std::to_string(static_cast<int>(EndPhaseSeconds / 60)) +
                                " minutes of sensible play" + (PopupShown() ? ", a popup open" : "")});
    return InputAction::Wait(1.0);
  }
  std::optional<InputAction> action = _sensible->NextAction();
  if (!action || action->kind == InputActionKind::Quit) return InputAction::Wait(1.0);
  return action;
}

void ChaosLife::ActionStarted(const InputAction& action, double start) {
  // Once the run is over nothing more is a move of it: the run's own last quit is not one to replay (a
  // replay ends the same way by itself), nor what the runner is handed to hold after a failure.
  if (_run.Over() || _quitting) return;
  // The life ends with its quit; what the runner may start after it in the same frame never plays.
  _quitting = action.kind == InputActionKind::Quit;
  _run.recording.Add(action, _life, _run.playedSeconds + start);
  _run.lastActionLine = _run.recording.LastLine();
  _run.lastAction = InputScript::FormatAction(action);
  // A walk may open a popup by itself: the tap's watch ends where the finger steers again.
  if (action.kind == InputActionKind::WalkTo || action.kind == InputActionKind::Drag) _tapUnderPopup.reset();
  // The gear is the one button of the main screen that opens a popup: under another popup's dim it must
  // not (the settings walked into through the dim are no tap's doing, hence only with no settings open).
  // A popup counts as open once its close takes a press and until it is pressed: growing in or shrinking
  // away, its dim may rightly let a press through.
  const bool popupOpen = _screen.CanPress(_layout.slotCloseButton) || _screen.CanPress(_layout.upgradesCloseButton);
  // Each tap on the gear is watched on its own: one on the main screen alone may rightly open the settings.
  if (action.kind == InputActionKind::Tap && action.path == SettingsButton) {
    if (popupOpen && !_screen.IsShown(_layout.settingsPopup)) {
      _tapUnderPopup = TapUnderPopup{Now(), action.path};
    } else {
      _tapUnderPopup.reset();
    }
  }
  // The action before this one has ended here: everything it left must hold.
  if (_game.ScriptPlayer()->Started()) CheckState(true);
}

void ChaosLife::OnFrame() {
  if (_run.failure) return;
  if (_runner.GetFailure() != InputScript::InputScriptRunner::Failure::None) {
    // The runner said why in the log.
    const auto& violation = _run.log.FirstViolation();
    return Fail({ScriptPlays, violation ? violation->detail : std::string("the runner refused the move")});
  }
  if (const auto& violation = _run.log.FirstViolation()) return Fail(*violation);
  InputScript::InputScriptPlayer& player = *_game.ScriptPlayer();
  if (!player.Started()) return;
  if (!_heapTaken) {
    _heapTaken = true;
    _run.log.SetLoadingAGivenSave(false);
    const long heap = engine::HeapInUseBytes();
    _run.heapAtStarts.push_back(heap);
    if (heap > _run.heapAtStarts.front() + HeapGrowthBytes) {
      return Fail({MemoryStaysFlat, "the heap at this start is " + std::to_string(heap) + " bytes, at the first " +
                                        std::to_string(_run.heapAtStarts.front())});
    }
  }
  CheckState(false);
  if (_run.failure) return;
  if (_tapUnderPopup) {
    if (_screen.IsShown(_layout.settingsPopup)) {
      return Fail({OnePopupAtATime, "a tap on " + _tapUnderPopup->path + " under an open popup opened the settings"});
    }
    if (Now() - _tapUnderPopup->at > TapUnderPopupSeconds) _tapUnderPopup.reset();
  }
  if (_endPhaseSince && PopupShown()) {
    if (!_popupSince) _popupSince = Now();
    if (Now() - *_popupSince > PopupSeconds) {
      Fail({PopupCanBeClosed, "a popup stayed open through " + std::to_string(static_cast<int>(PopupSeconds)) +
                                  " s of sensible play"});
    }
  } else {
    _popupSince.reset();
  }
}

void ChaosLife::CheckState(bool withSave) {
  const auto* state = _game.Scope().Data().GetDataController().CurrentGameState();
  if (state == nullptr) return;
  const Balances::GameBalances& balances = _game.Scope().Data().GetGameBalances();
  if (auto broken = CheckStateRules(*state, balances)) return Fail(std::move(*broken));
  if (auto stuck = _purchases.Update(*state, balances, Now())) return Fail(std::move(*stuck));
  if (withSave) CheckSave();
}

void ChaosLife::CheckSave() {
  const auto* state = _game.Scope().Data().GetDataController().CurrentGameState();
  if (state == nullptr) return;
  const std::string path = _runtime.GetApplication().PersistentDataPath() + "/save.dat";
  const std::vector<std::uint8_t> bytes = ReadBytes(path);
  SaveSystem::GameStateSerializer serializer;
  const SaveSystem::DeserializedGameState saved = serializer.Deserialize(bytes);
  if (!saved.model) return Fail({SaveMatchesMemory, path + " does not read back: " + saved.error});
  if (auto differs = CompareSavedState(*saved.model, *state)) Fail(std::move(*differs));
}

void ChaosLife::Fail(Violation violation) {
  if (_run.failure) return;
  _run.failure = ChaosRunState::Failure{std::move(violation), _run.lastAction, _run.lastActionLine, _life, Now()};
  // The save stays as the failure found it: no save on leaving.
  _runtime.GetApplication().QuitWithoutFocusLoss();
}

double ChaosLife::Finish() {
  if (!_run.failure) {
    if (const auto& violation = _run.log.FirstViolation()) {
      Fail(*violation);
    } else if (_game.ScriptPlayer()->Started()) {
      // What the game saved on leaving is what the next start reads.
      CheckState(true);
    }
  }
  return _runner.Now();
}

bool ChaosLife::TutorialFinished() const {
  const auto* state = _game.Scope().Data().GetDataController().CurrentGameState();
  return state != nullptr && state->tutorialModel.tutorialStep == Data::Types::TutorialStep::FinishedTutorial;
}

bool ChaosLife::PopupShown() const { return PopupsShown() > 0; }

int ChaosLife::PopupsShown() const {
  return static_cast<int>(_screen.IsShown(_layout.slotPopup)) + static_cast<int>(_screen.IsShown(_layout.upgradesPopup)) +
         static_cast<int>(_screen.IsShown(_layout.settingsPopup));
}

}  // namespace Infrastructure::Chaos
