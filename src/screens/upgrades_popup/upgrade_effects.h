#pragma once

#include <functional>
#include <string>

#include "data/types/district_type.h"
#include "data/types/town_type.h"

namespace Balances {
class GameBalances;
}

namespace Screens::UpgradesPopup {

// What an upgrade gives, read from the balance tables, as its panel shows it beside the price: the value
// now and the value after the next level ("20 → 21"), or the value alone at the top level.
using UpgradeEffect = std::function<std::string(int level, int maxLevel)>;

struct UpgradeEffects {
  UpgradeEffect moveSpeed;     // walking speed, as a share of the first level's: "100% → 105%"
  UpgradeEffect collectSpeed;  // token and dollar hand-over speed, the same way
  UpgradeEffect capacity;      // tokens the backpack holds: "20 → 21"
  // The district's bonus to its buildings' production: "+1% → +2%".
  std::function<UpgradeEffect(Data::Types::DistrictType)> districtIncome;
};

// For the districts of `town`.
UpgradeEffects MakeUpgradeEffects(const Balances::GameBalances& balances, Data::Types::TownType town);

// "now → next", or "now" when nothing follows.
std::string EffectText(const std::string& now, const std::string& next);

}  // namespace Screens::UpgradesPopup
