#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "infrastructure/autoplay/autoplay_bot.h"
#include "infrastructure/autoplay/bot_layout.h"
#include "infrastructure/input_script/input_action.h"
#include "infrastructure/input_script/input_script_runner.h"

namespace Infrastructure::Autoplay {
class IBotScreen;
}

namespace Infrastructure::Chaos {

// A careless player: it plays random moves that a finger can make, whatever the game is doing. It walks
// to random places and in random directions, taps whatever button shows (the add-dollar counter, the
// settings switches, the stake buttons, spin, close), holds spin, walks away mid-purchase and mid-spin,
// loses and regains focus, goes to the background, leaves for minutes (the offline bonus), quits (the
// run then starts the game again from its save), and now and then makes the move a sensible player would
// make, so that it gets deep enough into the game. The same seed makes the same moves on the same screens.
class ChaosBot final : public InputScript::IActionSource {
 public:
  // The screen is not owned and must outlive the bot. `clock` tells the game time in seconds.
  ChaosBot(const Autoplay::IBotScreen& screen, std::uint64_t seed, std::function<double()> clock);

  std::optional<InputScript::InputAction> NextAction() override;

  // What the last move was, for the log and a failure's line.
  const char* LastMove() const { return _lastMove; }

 private:
  using Action = InputScript::InputAction;

  void PlanMove();
  void WalkSomewhere();
  void DragSomewhere();
  void TapSomething();
  void HoldSpin();
  void Blink();
  void GoToBackground();
  void Leave();
  void Restart();
  void Sensible();

  double Uniform(double from, double to);
  // Seconds rounded to a hundredth: a recording writes them as they are and reads them back the same.
  double Seconds(double from, double to);
  std::size_t Pick(std::size_t count);
  bool Chance(double probability);

  const Autoplay::IBotScreen& _screen;
  Autoplay::BotLayout _layout;
  std::mt19937_64 _random;
  Autoplay::AutoplayBot _sensible;
  std::vector<std::string> _places;
  std::vector<std::string> _buttons;
  std::deque<Action> _plan;
  // Moves still to be asked of the sensible player before the chaos takes over again.
  int _sensibleMovesLeft = 0;
  const char* _lastMove = "";
};

}  // namespace Infrastructure::Chaos
