/*
 * Builds the functions that turn a level into display text, each pairing a formatter for one
 * balance value with the shared "now → next" logic in Effect.
 */
#include "screens/upgrades_popup/upgrade_effects.h"

#include <cmath>

#include "data/balances/game_balances.h"
#include "utils/number_extensions.h"

namespace Screens::UpgradesPopup {

namespace {

// Rounds because 1.05f is stored slightly below 1.05, and cutting off the fraction could show 104%
// for 105%.
std::string Percent(float share) { return std::to_string(static_cast<int>(std::lround(share * 100.f))) + "%"; }

std::string BonusPercent(float multiplier) {
  // A multiplier of 1.02 gives "+2%" and 0.9 gives "-10%", where the minus comes from the number
  // itself.
  const long percent = std::lround((multiplier - 1.f) * 100.f);
  std::string text = percent >= 0 ? "+" : "";
  text += std::to_string(percent);
  text += '%';
  return text;
}

// The effect at `level` and, below the top, at the level after it.
template <class ValueText>
UpgradeEffect Effect(ValueText valueText) {
  return [valueText](int level, int maxLevel) {
    return EffectText(valueText(level), level < maxLevel ? valueText(level + 1) : std::string());
  };
}

}  // namespace

std::string EffectText(const std::string& now, const std::string& next) {
  return next.empty() ? now : now + " \xE2\x86\x92 " + next;  // U+2192, the rightwards arrow
}

UpgradeEffects MakeUpgradeEffects(const Balances::GameBalances& balances, Data::Types::TownType town) {
  const Balances::CharacterBalances& character = balances.GetCharacterBalances();
  UpgradeEffects effects;
  effects.moveSpeed = Effect([speed = character.GetMovementSpeedBalance()](int level) {
    return Percent(speed.GetMovementSpeedMultiplier(level));
  });
  effects.collectSpeed = Effect([collect = character.GetCollectSpeedBalance()](int level) {
    // A shorter duration means a higher speed, hence the inverted ratio: 0.5 at level 1 and 0.4
    // now give 125%. A duration of zero or less shows 100% instead of being divided by.
    const float duration = collect.GetTokenCollectDuration(level);
    return Percent(duration > 0.f ? collect.GetTokenCollectDuration(1) / duration : 1.f);
  });
  effects.capacity = Effect([capacity = character.GetTokenCapacityBalance()](int level) {
    return std::to_string(capacity.GetTokenCapacity(level));
  });
  // The district table is captured by reference, so it must outlive the returned effects.
  effects.districtIncome = [&districts = balances.GetDistrictBalances(), town](Data::Types::DistrictType district) {
    return Effect([income = districts.GetBalance(town, district).GetDistrictIncomeBalance()](int level) {
      return BonusPercent(income.GetDistrictIncomeMultiplier(level));
    });
  };
  return effects;
}

}  // namespace Screens::UpgradesPopup
