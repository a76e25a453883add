#include "infrastructure/autoplay/autoplay_bot.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

#include <glm/geometric.hpp>

#include "infrastructure/autoplay/i_bot_screen.h"
#include "infrastructure/autoplay/screen_texts.h"

namespace Infrastructure::Autoplay {

namespace {

using InputScript::InputAction;
using InputScript::InputActionKind;

float GroundDistance(glm::vec3 a, glm::vec3 b) { return std::hypot(a.x - b.x, a.z - b.z); }

}  // namespace

AutoplayBot::AutoplayBot(const IBotScreen& screen, BotLayout layout, Settings settings,
                         std::function<double()> clock)
    : _screen(screen), _layout(std::move(layout)), _settings(settings), _clock(std::move(clock)) {
  _nextBreakAt = _settings.breakEverySeconds;
}

std::optional<InputAction> AutoplayBot::NextAction() {
  if (_finished) return std::nullopt;
  if (!_plan.empty()) {
    InputAction next = std::move(_plan.front());
    _plan.pop_front();
    return next;
  }
  std::optional<InputAction> action = Decide();
  if (action && action->kind == InputActionKind::Quit) _finished = true;
  return action;
}

std::optional<InputAction> AutoplayBot::Decide() {
  const std::string_view town = _screen.TownName();
  if (town.empty()) {
    // Start-up or a town switch behind the loading screen: nothing to look at yet.
    _lastRule = "loading";
    return InputAction::Wait(LingerSeconds);
  }
  if (town != _townName) {
    _townName = std::string(town);
    ++_townsEntered;
    _paying = {};
  }
  if (auto quit = Until()) return quit;

  const ScreenCounters counters = ReadScreenCounters(_screen, _layout);
  if (auto action = LetPopupOpen()) return action;
  if (auto action = TutorialButton()) return action;
  if (auto action = InSlotPopup(counters)) return action;
  if (auto action = InUpgradesPopup()) return action;
  if (auto action = InSettingsPopup()) return action;
  if (auto action = TutorialPlace()) return action;
  if (auto action = Booster()) return action;
  if (auto action = Break()) return action;
  if (auto action = Buy(counters)) return action;
  if (auto action = VisitUpgrades(counters)) return action;
  if (auto action = Collect(counters)) return action;
  if (auto action = GoSpin(counters)) return action;
  _lastRule = "idle";
  return InputAction::Wait(IdleSeconds);
}

std::optional<InputAction> AutoplayBot::Until() {
  const bool done = _settings.until.kind == UntilCondition::Kind::Town
                        ? _townsEntered >= static_cast<int>(_settings.until.value)
                        : _clock() >= _settings.until.value * 60.0;
  if (!done) return std::nullopt;
  _lastRule = "until";
  return InputAction::Of(InputActionKind::Quit);
}

bool AutoplayBot::Standing(const std::string& path) const {
  const std::optional<glm::vec3> character = _screen.CharacterPosition();
  const std::optional<glm::vec3> place = _screen.PositionOf(path);
  return character && place && GroundDistance(*character, *place) <= StandingDistance;
}

bool AutoplayBot::IsBought(const BuildingPlace& building) const { return _screen.IsShown(building.machine); }

InputAction AutoplayBot::WalkThenLinger(const std::string& path, double linger) {
  if (linger > 0.0) _plan.push_back(InputAction::Wait(linger));
  return InputAction::WalkTo(path);
}

std::optional<InputAction> AutoplayBot::LetPopupOpen() {
  const bool shown = _screen.IsShown(_layout.slotPopup) || _screen.IsShown(_layout.upgradesPopup) ||
                     _screen.IsShown(_layout.settingsPopup);
  const bool opened = shown && !_popupWasShown;
  _popupWasShown = shown;
  if (!opened) return std::nullopt;
  // A popup grows in before its buttons can be hit: a player's finger waits for it.
  _lastRule = "let the popup open";
  return InputAction::Wait(PopupOpeningSeconds);
}

std::optional<InputAction> AutoplayBot::TutorialButton() {
  const std::optional<glm::vec3> arrow = _screen.ShownChildPosition(_layout.tutorialScreenArrows);
  if (!arrow) return std::nullopt;
  // The arrow stands over the top half of its button: the nearest button that takes a press.
  const std::string* nearest = nullptr;
  float nearestDistance = std::numeric_limits<float>::infinity();
  auto consider = [&](const std::string& button) {
    if (!_screen.CanPress(button)) return;
    const std::optional<glm::vec3> at = _screen.PositionOf(button);
    if (!at) return;
    const float distance = glm::length(glm::vec2(at->x - arrow->x, at->y - arrow->y));
    if (distance < nearestDistance) {
      nearestDistance = distance;
      nearest = &button;
    }
  };
  consider(_layout.spinButton);
  consider(_layout.slotCloseButton);
  for (const auto* buttons : {&_layout.raiseStakeButtons, &_layout.lowerStakeButtons, &_layout.upgradeButtons}) {
    for (const std::string& button : *buttons) consider(button);
  }
  _lastRule = "follow the tutorial";
  // A reel still turning or a button not yet unlocked: the arrow waits for it, and so does the player.
  if (nearest == nullptr) return InputAction::Wait(LingerSeconds);
  _plan.push_back(InputAction::Wait(LingerSeconds));
  return InputAction::Tap(*nearest);
}

std::optional<InputAction> AutoplayBot::TutorialPlace() {
  const std::optional<glm::vec3> arrow = _screen.ShownChildPosition(_layout.tutorialWorldArrows);
  if (!arrow) return std::nullopt;
  // The arrow hangs over a building's area or over its machine (whose area is in front of it).
  const std::string* nearest = nullptr;
  float nearestDistance = std::numeric_limits<float>::infinity();
  auto consider = [&](const std::string& place, const std::string& walkTo) {
    const std::optional<glm::vec3> at = _screen.PositionOf(place);
    if (!at) return;
    const float distance = GroundDistance(*at, *arrow);
    if (distance < nearestDistance) {
      nearestDistance = distance;
      nearest = &walkTo;
    }
  };
  for (const DistrictPlace& district : _layout.districts) {
    if (!_screen.IsShown(district.root)) continue;
    for (const BuildingPlace& building : district.buildings) {
      consider(building.area, building.area);
      consider(building.machine, building.machineArea);
    }
    consider(district.nextRegionArea, district.nextRegionArea);
  }
  if (nearest == nullptr) return std::nullopt;
  _lastRule = "follow the tutorial";
  // There: stay while what it asks for goes on (the tokens coming, the payment, the popup opening).
  if (Standing(*nearest)) return InputAction::Wait(LingerSeconds);
  return WalkThenLinger(*nearest, LingerSeconds);
}

std::optional<InputAction> AutoplayBot::InSlotPopup(const ScreenCounters& counters) {
  if (!_screen.IsShown(_layout.slotPopup)) return std::nullopt;
  const bool canSpin = _screen.CanPress(_layout.spinButton);
  const bool canClose = _screen.CanPress(_layout.slotCloseButton);
  if (!canSpin && !canClose) {
    // The reels are turning: spin and close wait for them.
    _lastRule = "watch the reels";
    return InputAction::Wait(LingerSeconds);
  }
  const int tokens = counters.tokens.value_or(0);
  if (canClose && CheapestAffordable(counters).area != nullptr) {
    // Tokens trickle in while it stands here; a purchase it can pay for is worth more than the next spin.
    _lastRule = "close the slot machine to buy";
    _plan.push_back(InputAction::Wait(LingerSeconds));
    return InputAction::Tap(_layout.slotCloseButton);
  }
  const int stake = static_cast<int>(
      ParseAmountText(_screen.TextOf(_layout.spinPriceText).value_or("1")).value_or(1.0));
  if (tokens > 0 && canSpin) {
    if (stake > tokens) {
      // The stake of an earlier, richer visit: lower it to what the backpack pays.
      if (auto lower = ChangeStake(_layout.lowerStakeButtons, stake - tokens)) {
        _lastRule = "lower the stake";
        return lower;
      }
    } else {
      // A player with a full backpack bets more per spin: fewer spins for the same dollars.
      const int wanted = tokens / _settings.tokensPerStake;
      if (wanted > stake) {
        if (auto raise = ChangeStake(_layout.raiseStakeButtons, wanted - stake)) {
          _lastRule = "raise the stake";
          return raise;
        }
      }
    }
    if (stake <= tokens) {
      _lastRule = "spin";
      _plan.push_back(InputAction::Wait(SpinSeconds));
      return InputAction::Tap(_layout.spinButton);
    }
  }
  if (canClose) {
    _lastRule = "close the slot machine";
    // The popup takes a moment to go: one tap, then a look.
    _plan.push_back(InputAction::Wait(LingerSeconds));
    return InputAction::Tap(_layout.slotCloseButton);
  }
  return std::nullopt;  // walking away closes it too
}

std::optional<InputAction> AutoplayBot::ChangeStake(const std::vector<std::string>& byTenThenOne, int by) {
  // By ten while ten or more are wanted, else by one.
  const std::size_t step = by >= 10 ? 0 : 1;
  if (step >= byTenThenOne.size()) return std::nullopt;
  for (std::size_t i = step; i < byTenThenOne.size(); ++i) {
    if (_screen.CanPress(byTenThenOne[i])) return InputAction::Tap(byTenThenOne[i]);
  }
  return std::nullopt;
}

std::optional<InputAction> AutoplayBot::InSettingsPopup() {
  // Nothing the bot wants there: it never opens it, but a popup shown must not stand in its way.
  if (!_screen.IsShown(_layout.settingsPopup) || !_screen.CanPress(_layout.settingsCloseButton)) return std::nullopt;
  _lastRule = "close the settings";
  _plan.push_back(InputAction::Wait(LingerSeconds));
  return InputAction::Tap(_layout.settingsCloseButton);
}

std::optional<InputAction> AutoplayBot::InUpgradesPopup() {
  if (!_screen.IsShown(_layout.upgradesPopup)) return std::nullopt;
  for (const std::string& button : _layout.upgradeButtons) {
    if (_screen.CanPress(button)) {
      _lastRule = "buy an upgrade";
      _plan.push_back(InputAction::Wait(LingerSeconds));
      return InputAction::Tap(button);
    }
  }
  if (_screen.CanPress(_layout.upgradesCloseButton)) {
    _lastRule = "close the upgrades";
    _plan.push_back(InputAction::Wait(LingerSeconds));
    return InputAction::Tap(_layout.upgradesCloseButton);
  }
  return std::nullopt;
}

std::optional<InputAction> AutoplayBot::Booster() {
  if (_screen.CanPress(_layout.boosterUseButton)) {
    _lastRule = "use the booster";
    return InputAction::Tap(_layout.boosterUseButton);
  }
  if (_screen.IsShown(_layout.booster) && !Standing(_layout.booster)) {
    _lastRule = "take the booster";
    return WalkThenLinger(_layout.booster, LingerSeconds);
  }
  return std::nullopt;
}

std::optional<InputAction> AutoplayBot::Break() {
  if (!_settings.breaks || _clock() < _nextBreakAt) return std::nullopt;
  _nextBreakAt = _clock() + _settings.breakEverySeconds;
  _lastRule = "take a break";
  _plan.push_back(InputAction::Wait(_settings.breakSeconds));
  _plan.push_back(InputAction::Of(InputActionKind::FocusGained));
  _plan.push_back(InputAction::Wait(LingerSeconds));
  return InputAction::Of(InputActionKind::FocusLost);
}

AutoplayBot::Target AutoplayBot::CheapestAffordable(const ScreenCounters& counters) const {
  if (!counters.dollars || *counters.dollars <= 0.0) return {};
  Target cheapest;
  cheapest.due = std::numeric_limits<double>::infinity();
  auto consider = [&](const std::string& area, const std::string& labelPath) {
    if (!_screen.IsShown(area)) return;
    const std::optional<std::string_view> label = _screen.TextOf(labelPath);
    if (!label) return;
    const std::optional<AmountPair> price = ParseAmountPair(*label);
    if (!price) return;
    // An area still for sale whose label reads "10K / 10K" has a rounding's worth left to pay: the last
    // dollars, not nothing.
    const double due = std::max(price->second - price->first, LastDollars);
    if (due < cheapest.due) cheapest = {&area, &labelPath, due};
  };
  for (const DistrictPlace& district : _layout.districts) {
    if (!_screen.IsShown(district.root)) continue;
    for (const BuildingPlace& building : district.buildings) {
      if (!IsBought(building)) consider(building.area, building.priceLabel);
    }
    consider(district.nextRegionArea, district.nextRegionLabel);
  }
  if (cheapest.area == nullptr || *counters.dollars < cheapest.due) return {};
  return cheapest;
}

std::optional<InputAction> AutoplayBot::Buy(const ScreenCounters& counters) {
  // Still paying where it stands: stay while the label moves.
  if (_paying.area != nullptr) {
    const Target paying = std::exchange(_paying, Target{});
    if (_screen.IsShown(*paying.area) && Standing(*paying.area)) {
      const std::optional<std::string_view> label = _screen.TextOf(*paying.label);
      if (label && *label != _payingLabel) {
        _payingLabel.assign(*label);
        _paying = paying;
        _lastRule = "pay";
        return InputAction::Wait(LingerSeconds);
      }
    }
  }
  const Target cheapest = CheapestAffordable(counters);
  if (cheapest.area == nullptr) return std::nullopt;
  _lastRule = "buy";
  _paying = cheapest;
  _payingLabel.clear();
  return WalkThenLinger(*cheapest.area, LingerSeconds);
}

std::optional<InputAction> AutoplayBot::VisitUpgrades(const ScreenCounters& counters) {
  if (!counters.dollars || *counters.dollars <= 0.0) return std::nullopt;
  if (_upgradesLooked && *counters.dollars < 2.0 * _dollarsAtUpgradesLook) return std::nullopt;
  for (const DistrictPlace& district : _layout.districts) {
    if (!_screen.IsShown(district.upgradesArea)) continue;
    _upgradesLooked = true;
    _dollarsAtUpgradesLook = *counters.dollars;
    _lastRule = "look at the upgrades";
    // The area opens its popup after a moment's standing.
    return WalkThenLinger(district.upgradesArea, 2 * LingerSeconds);
  }
  return std::nullopt;
}

std::optional<InputAction> AutoplayBot::Collect(const ScreenCounters& counters) {
  if (!counters.tokens) return std::nullopt;
  if (counters.capacity && *counters.tokens >= *counters.capacity) return std::nullopt;
  const BuildingPlace* best = nullptr;
  int most = 0;
  for (const DistrictPlace& district : _layout.districts) {
    if (!_screen.IsShown(district.root)) continue;
    for (const BuildingPlace& building : district.buildings) {
      if (!IsBought(building)) continue;
      const int waiting = _screen.ShownChildCount(building.tokenStack);
      if (waiting > most) {
        most = waiting;
        best = &building;
      }
    }
  }
  if (best == nullptr) return std::nullopt;
  if (Standing(best->area)) {
    // Standing there and getting nothing more: the backpack is full, whatever the counter says.
    const bool gaining = *counters.tokens > _carriedAtLastLook;
    _carriedAtLastLook = *counters.tokens;
    if (!gaining) return std::nullopt;
    _lastRule = "collect";
    return InputAction::Wait(LingerSeconds);
  }
  _carriedAtLastLook = *counters.tokens;
  // A walk for a token or two is not worth it while tokens wait to be spun.
  const int room = counters.capacity ? *counters.capacity - *counters.tokens : most;
  if (*counters.tokens > 0 && most < std::min(room, _settings.tokensWorthAWalk)) return std::nullopt;
  _lastRule = "go collect";
  return WalkThenLinger(best->area, LingerSeconds);
}

std::optional<InputAction> AutoplayBot::GoSpin(const ScreenCounters& counters) {
  if (counters.tokens.value_or(0) <= 0) return std::nullopt;
  const std::optional<glm::vec3> character = _screen.CharacterPosition();
  const BuildingPlace* nearest = nullptr;
  float nearestDistance = std::numeric_limits<float>::infinity();
  for (const DistrictPlace& district : _layout.districts) {
    if (!_screen.IsShown(district.root)) continue;
    for (const BuildingPlace& building : district.buildings) {
      if (!IsBought(building)) continue;
      const std::optional<glm::vec3> place = _screen.PositionOf(building.machineArea);
      if (!place) continue;
      const float distance = character ? GroundDistance(*character, *place) : 0.f;
      if (distance < nearestDistance) {
        nearestDistance = distance;
        nearest = &building;
      }
    }
  }
  if (nearest == nullptr) return std::nullopt;
  _lastRule = "go spin";
  // The machine opens its popup after half a second of standing.
  return WalkThenLinger(nearest->machineArea, 2 * LingerSeconds);
}

}  // namespace Infrastructure::Autoplay
