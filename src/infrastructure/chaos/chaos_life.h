#pragma once

#include <cstddef>
#include <memory>
#include <optional>

#include "engine/reactive/disposable.h"
#include "infrastructure/autoplay/autoplay_bot.h"
#include "infrastructure/autoplay/bot_layout.h"
#include "infrastructure/autoplay/town_bot_screen.h"
#include "infrastructure/chaos/chaos_bot.h"
#include "infrastructure/chaos/chaos_run_state.h"
#include "infrastructure/chaos/stuck_purchase_watch.h"
#include "infrastructure/game.h"
#include "infrastructure/input_script/game_script_town.h"
#include "infrastructure/input_script/input_script_runner.h"

namespace engine {
class Runtime;
}

namespace Infrastructure::Chaos {

// One life of the game in a chaos run, from its start to its quit. It feeds the game's script runner
// (random moves, or the recorded ones of a replay), writes each action down as it starts and checks the
// invariants every frame and after every action. Once the chaos time is played it plays the tutorial
// properly, as a sensible player would, and ends the run when the tutorial is finished and no popup is
// left open.
class ChaosLife final : public InputScript::IActionSource, public InputScript::IActionListener {
 public:
  // Sensible play from the end of the chaos that does not finish the tutorial is a tutorial stuck.
  static constexpr double EndPhaseSeconds = 20 * 60.0;
  // A popup the sensible player has not closed in this long cannot be closed.
  static constexpr double PopupSeconds = 3 * 60.0;
  // Growth of the heap between starts of the game beyond this is a leak, not the swing of a town.
  static constexpr long HeapGrowthBytes = 24L << 20;
  // The settings that open this soon after a tap on the gear under an open popup were opened through
  // that popup's dim.
  static constexpr double TapUnderPopupSeconds = 1.0;

  // The game must have a script player (an empty script); none is owned; all must outlive the life.
  ChaosLife(engine::Runtime& runtime, Game& game, ChaosRunState& run);
  ~ChaosLife();
  ChaosLife(const ChaosLife&) = delete;
  ChaosLife& operator=(const ChaosLife&) = delete;

  std::optional<InputScript::InputAction> NextAction() override;
  void ActionStarted(const InputScript::InputAction& action, double start) override;

  // After the game's last frame and its save on leaving: the last checks. Returns the life's game time.
  double Finish();

 private:
  void OnFrame();
  // Every check on the state: the rules, the purchases, and the save against memory when `withSave`.
  void CheckState(bool withSave);
  void CheckSave();
  void Fail(Violation violation);
  std::optional<InputScript::InputAction> EndPhaseAction();
  bool TutorialFinished() const;
  bool PopupShown() const;
  int PopupsShown() const;
  double Now() const;

  engine::Runtime& _runtime;
  Game& _game;
  ChaosRunState& _run;
  const int _life;
  InputScript::InputScriptRunner& _runner;
  InputScript::GameScriptTown _town;
  Autoplay::TownBotScreen _screen;
  Autoplay::BotLayout _layout;
  ChaosBot _bot;
  std::unique_ptr<Autoplay::AutoplayBot> _sensible;
  StuckPurchaseWatch _purchases;
  engine::Disposable _frames;
  std::size_t _nextReplayAction = 0;
  bool _heapTaken = false;
  bool _quitting = false;
  std::optional<double> _endPhaseSince;
  std::optional<double> _popupSince;
  // A tap on the gear while another popup showed.
  struct TapUnderPopup {
    double at = 0.0;
    std::string path;
  };
  std::optional<TapUnderPopup> _tapUnderPopup;
};

}  // namespace Infrastructure::Chaos
