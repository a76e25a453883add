#pragma once

#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "infrastructure/autoplay/autoplay_options.h"
#include "infrastructure/autoplay/bot_layout.h"
#include "infrastructure/autoplay/screen_counters.h"
#include "infrastructure/input_script/input_action.h"
#include "infrastructure/input_script/input_script_runner.h"

namespace Infrastructure::Autoplay {

class IBotScreen;

// A player that plays by looking at the screen and moving a finger: it decides its next input action
// from what is shown (objects, labels, counters, buttons), as a sensible player would, and hands it to
// the input script runner. Its rules, first match wins:
//   the tutorial: the button its arrow points at on the screen;
//   popups: spin while tokens last (raising the stake when it carries many), buy what the upgrades
//     popup lets it buy, then close;
//   the tutorial: the place its arrow points at in the town, staying there while it asks;
//   the booster: take it when it shows up, use it;
//   a break, when asked for: away for a few minutes, then back (the offline income);
//   buy: the cheapest purchase area it can afford (a building, the next region, the next town), standing
//     in it while the payment goes on;
//   upgrades: a look at the upgrades area whenever its dollars have doubled since the last look;
//   collect: the bought building with the most tokens waiting, while the backpack has room;
//   spin: the nearest bought building's slot machine, while it carries tokens;
//   otherwise wait a second.
// It ends the game with a quit when the `until` condition is met.
class AutoplayBot final : public InputScript::IActionSource {
 public:
  struct Settings {
    UntilCondition until;
    bool breaks = false;
    double breakEverySeconds = 20 * 60.0;
    // Past the game's three minutes for the offline income.
    double breakSeconds = 4 * 60.0;
    // It raises the stake while it carries at least this many tokens per token of stake.
    int tokensPerStake = 4;
    // Carrying tokens, it walks to collect only where at least this many wait (or enough to fill up).
    int tokensWorthAWalk = 5;
  };

  // How close counts as standing in an area, on the ground.
  static constexpr float StandingDistance = 1.2f;
  // What it waits between looks while something goes on (a payment, a collection, reels turning).
  static constexpr double LingerSeconds = 0.5;
  static constexpr double SpinSeconds = 1.5;
  static constexpr double IdleSeconds = 1.0;
  // What an area whose label shows it paid in full still asks for, in dollars, while it is for sale.
  static constexpr double LastDollars = 1.0;
  // Longer than a popup's show transition.
  static constexpr double PopupOpeningSeconds = 0.3;

  // The screen is not owned and must outlive the bot. `clock` tells the game time in seconds.
  AutoplayBot(const IBotScreen& screen, BotLayout layout, Settings settings, std::function<double()> clock);

  std::optional<InputScript::InputAction> NextAction() override;

  // The rule that made the last decision, for the log and the tests.
  const char* LastRule() const { return _lastRule; }
  bool Finished() const { return _finished; }
  // Towns entered so far, the first included.
  int TownsEntered() const { return _townsEntered; }

 private:
  struct Target {
    const std::string* area = nullptr;
    const std::string* label = nullptr;
    double due = 0.0;
  };

  bool Standing(const std::string& path) const;
  std::optional<InputScript::InputAction> Decide();
  // The tutorial's arrows: the button it points at on the screen, the place it points at in the town.
  std::optional<InputScript::InputAction> LetPopupOpen();
  std::optional<InputScript::InputAction> TutorialButton();
  std::optional<InputScript::InputAction> TutorialPlace();
  std::optional<InputScript::InputAction> InSlotPopup(const ScreenCounters& counters);
  std::optional<InputScript::InputAction> InUpgradesPopup();
  std::optional<InputScript::InputAction> InSettingsPopup();
  // A tap on the first of the buttons that takes a press, starting from the one by ten when `by` is ten
  // or more, else from the one by one.
  std::optional<InputScript::InputAction> ChangeStake(const std::vector<std::string>& byTenThenOne, int by);
  std::optional<InputScript::InputAction> Booster();
  std::optional<InputScript::InputAction> Break();
  std::optional<InputScript::InputAction> Buy(const ScreenCounters& counters);
  std::optional<InputScript::InputAction> VisitUpgrades(const ScreenCounters& counters);
  std::optional<InputScript::InputAction> Collect(const ScreenCounters& counters);
  std::optional<InputScript::InputAction> GoSpin(const ScreenCounters& counters);
  std::optional<InputScript::InputAction> Until();
  InputScript::InputAction WalkThenLinger(const std::string& path, double linger);
  bool IsBought(const BuildingPlace& building) const;
  // The purchase area (a building for sale, the next region or town) with the least still due, when the
  // dollars shown pay it; none otherwise.
  Target CheapestAffordable(const ScreenCounters& counters) const;

  const IBotScreen& _screen;
  BotLayout _layout;
  Settings _settings;
  std::function<double()> _clock;
  std::deque<InputScript::InputAction> _plan;
  const char* _lastRule = "";
  std::string _townName;
  int _townsEntered = 0;
  bool _finished = false;
  bool _popupWasShown = false;
  double _nextBreakAt = 0.0;
  double _dollarsAtUpgradesLook = 0.0;
  bool _upgradesLooked = false;
  int _carriedAtLastLook = -1;
  // A payment in progress: the area and what its label read at the last look.
  Target _paying;
  std::string _payingLabel;
};

}  // namespace Infrastructure::Autoplay
