#include "infrastructure/chaos/chaos_bot.h"

#include <cmath>
#include <utility>

#include "infrastructure/autoplay/i_bot_screen.h"

namespace Infrastructure::Chaos {

namespace {

using InputScript::InputAction;
using InputScript::InputActionKind;

// A sensible bot that never ends the game itself: the chaos run decides when it ends.
Autoplay::AutoplayBot::Settings SensibleSettings() {
  Autoplay::AutoplayBot::Settings settings;
  settings.until = {Autoplay::UntilCondition::Kind::Minutes, 1e12};
  return settings;
}

constexpr const char* LiftedDollarsIcon = "UI/CurrencyWalletsUpperLayerRoot/CurrencyWallets/DollarWallet/DollarsIcon";

// Buttons a finger may land on (the add-dollar counter first): the top panel's, the booster's, and every popup's.
std::vector<std::string> Buttons(const Autoplay::BotLayout& layout) {
  std::vector<std::string> buttons = {
      "UI/MainScreen/TopPanel/CurrencyWallets/DollarWallet/DollarsIcon",
      "UI/MainScreen/TopPanel/SettingsButton",
      "UI/MainScreen/TopPanel/MapButton",
      layout.boosterUseButton,
      layout.settingsCloseButton,
      "UI/Popups/SettingsPopup/Window/SoundsPanel/Button",
      "UI/Popups/SettingsPopup/Window/VibrationsPanel/Button",
      layout.upgradesCloseButton,
      layout.spinButton,
      layout.slotCloseButton,
      "UI/PlayerMovementPanel",
  };
  buttons.insert(buttons.end(), layout.upgradeButtons.begin(), layout.upgradeButtons.end());
  buttons.insert(buttons.end(), layout.raiseStakeButtons.begin(), layout.raiseStakeButtons.end());
  buttons.insert(buttons.end(), layout.lowerStakeButtons.begin(), layout.lowerStakeButtons.end());
  return buttons;
}

// Places to walk to: every area of the town, the booster and the first spawn point.
std::vector<std::string> Places(const Autoplay::BotLayout& layout) {
  std::vector<std::string> places = {layout.booster, "FirstSpawnPoint"};
  for (const Autoplay::DistrictPlace& district : layout.districts) {
    for (const Autoplay::BuildingPlace& building : district.buildings) {
      places.push_back(building.area);
      places.push_back(building.machineArea);
    }
    places.push_back(district.nextRegionArea);
    places.push_back(district.upgradesArea);
  }
  return places;
}

}  // namespace

ChaosBot::ChaosBot(const Autoplay::IBotScreen& screen, std::uint64_t seed, std::function<double()> clock)
    : _screen(screen),
      _layout(Autoplay::BotLayout::Town()),
      // Its own generator: the game's draws (the reels) stay those of the game's seed.
      _random(seed ^ 0x6368616f73ULL),
      _sensible(screen, _layout, SensibleSettings(), std::move(clock)),
      _places(Places(_layout)),
      _buttons(Buttons(_layout)) {}

std::optional<InputAction> ChaosBot::NextAction() {
  while (_plan.empty() && _sensibleMovesLeft > 0) {
    // Asked one at a time, so each move is decided on the screen as it is then.
    --_sensibleMovesLeft;
    std::optional<InputAction> action = _sensible.NextAction();
    // The chaos run decides when the game ends.
    if (action && action->kind != InputActionKind::Quit) return action;
  }
  if (_plan.empty()) PlanMove();
  InputAction next = std::move(_plan.front());
  _plan.pop_front();
  return next;
}

void ChaosBot::PlanMove() {
  if (_screen.TownName().empty()) {
    // Start-up or a town switch behind the loading screen: a player's finger can only wait, or leave.
    _lastMove = "wait for the town";
    if (Chance(0.05)) {
      Restart();
    } else {
      _plan.push_back(InputAction::Wait(Seconds(0.1, 1.0)));
    }
    return;
  }
  // Weights of the moves, out of 100.
  const double roll = Uniform(0.0, 100.0);
  if (roll < 22) return Sensible();
  if (roll < 42) return WalkSomewhere();
  if (roll < 55) return DragSomewhere();
  if (roll < 80) return TapSomething();
  if (roll < 85) return HoldSpin();
  if (roll < 90) {
    _lastMove = "wait";
    _plan.push_back(InputAction::Wait(Seconds(0.05, 2.0)));
    return;
  }
  if (roll < 94) return Blink();
  if (roll < 97) return GoToBackground();
  if (roll < 98.5) return Leave();
  Restart();
}

void ChaosBot::WalkSomewhere() {
  std::vector<const std::string*> shown;
  for (const std::string& place : _places) {
    if (_screen.IsShown(place)) shown.push_back(&place);
  }
  if (shown.empty()) return DragSomewhere();
  _lastMove = "walk to a place";
  _plan.push_back(InputAction::WalkTo(*shown[Pick(shown.size())]));
  // Stays a moment, or turns away at once: mid-purchase, mid-collection, as the popup opens.
  if (Chance(0.7)) _plan.push_back(InputAction::Wait(Seconds(0.0, 3.0)));
}

void ChaosBot::DragSomewhere() {
  _lastMove = "drag";
  const double angle = Uniform(0.0, 2.0 * M_PI);
  const double length = Chance(0.1) ? Uniform(0.0, 12.0) : Uniform(40.0, 300.0);
  const glm::vec2 offset(static_cast<float>(std::round(std::cos(angle) * length)),
                         static_cast<float>(std::round(std::sin(angle) * length)));
  _plan.push_back(InputAction::Drag(offset, Seconds(0.1, 2.5)));
  // A turn of the same finger now and then: consecutive drags stay one press.
  if (Chance(0.3)) _plan.push_back(InputAction::Drag(-offset, Seconds(0.1, 1.5)));
}

void ChaosBot::TapSomething() {
  std::vector<const std::string*> shown;
  for (const std::string& button : _buttons) {
    if (_screen.IsShown(button)) shown.push_back(&button);
  }
  // The counters lifted above an open popup still show, and a finger still lands on them; a script
  // names them by their place in the scene file, as a recorded session does.
  if (_screen.IsShown(LiftedDollarsIcon)) shown.push_back(&_buttons.front());
  if (shown.empty()) return DragSomewhere();
  _lastMove = "tap";
  const std::string& button = *shown[Pick(shown.size())];
  _plan.push_back(InputAction::Tap(button));
  // A double tap, or a tap again while what the first opened is still growing in.
  if (Chance(0.2)) {
    if (Chance(0.5)) _plan.push_back(InputAction::Wait(Seconds(0.0, 0.3)));
    _plan.push_back(InputAction::Tap(button));
  }
  if (Chance(0.3)) _plan.push_back(InputAction::Wait(Seconds(0.0, 1.0)));
}

void ChaosBot::HoldSpin() {
  if (!_screen.IsShown(_layout.spinButton)) return TapSomething();
  _lastMove = "hold spin";
  _plan.push_back(InputAction::Hold(_layout.spinButton, Seconds(0.1, 4.0)));
  // Walks off while the reels still turn.
  if (Chance(0.4)) DragSomewhere();
}

void ChaosBot::Blink() {
  _lastMove = "lose focus a moment";
  _plan.push_back(InputAction::Of(InputActionKind::FocusLost));
  if (Chance(0.7)) _plan.push_back(InputAction::Wait(Seconds(0.0, 2.0)));
  _plan.push_back(InputAction::Of(InputActionKind::FocusGained));
}

void ChaosBot::GoToBackground() {
  _lastMove = "to the background and back";
  _plan.push_back(InputAction::Of(InputActionKind::Pause));
  const bool focus = Chance(0.6);
  if (focus) _plan.push_back(InputAction::Of(InputActionKind::FocusLost));
  _plan.push_back(InputAction::Wait(Seconds(0.0, 5.0)));
  if (focus) _plan.push_back(InputAction::Of(InputActionKind::FocusGained));
  _plan.push_back(InputAction::Of(InputActionKind::Resume));
}

void ChaosBot::Leave() {
  // Away for minutes, past the three the offline bonus asks for now and then.
  _lastMove = "leave for minutes";
  _plan.push_back(InputAction::Of(InputActionKind::FocusLost));
  _plan.push_back(InputAction::Wait(Seconds(60.0, 420.0)));
  _plan.push_back(InputAction::Of(InputActionKind::FocusGained));
}

void ChaosBot::Restart() {
  _lastMove = "quit";
  // Sometimes after a while away, so the next start finds an offline bonus.
  if (Chance(0.3)) {
    _plan.push_back(InputAction::Of(InputActionKind::FocusLost));
    _plan.push_back(InputAction::Wait(Seconds(150.0, 300.0)));
  }
  _plan.push_back(InputAction::Of(InputActionKind::Quit));
}

void ChaosBot::Sensible() {
  // A few moves of a player who knows the game, so that the chaos reaches the later steps too.
  _lastMove = "a sensible move";
  _sensibleMovesLeft = 1 + static_cast<int>(Pick(6));
  --_sensibleMovesLeft;
  std::optional<InputAction> action = _sensible.NextAction();
  if (action && action->kind != InputActionKind::Quit) {
    _plan.push_back(std::move(*action));
  } else {
    _plan.push_back(InputAction::Wait(Seconds(0.1, 1.0)));
  }
}

double ChaosBot::Uniform(double from, double to) {
  // The top 53 bits as a fraction in [0, 1): the same on every standard library.
  const double fraction = static_cast<double>(_random() >> 11) * 0x1.0p-53;
  return from + (to - from) * fraction;
}

double ChaosBot::Seconds(double from, double to) { return std::round(Uniform(from, to) * 100.0) / 100.0; }

std::size_t ChaosBot::Pick(std::size_t count) { return static_cast<std::size_t>(_random() % count); }

bool ChaosBot::Chance(double probability) { return Uniform(0.0, 1.0) < probability; }

}  // namespace Infrastructure::Chaos
