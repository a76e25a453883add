/*
 * Checks a game state against the balance tables, and a state read back from a save against the
 * one in memory. Both checks stop at the first rule that breaks and return it as a Violation; an
 * empty result means that everything compared was in order. The rule check goes from the wallet
 * and the town down through districts to buildings, proving types and counts before they serve as
 * table keys. The comparison walks both states in step and needs equal list sizes before it
 * indexes into them. Nothing is kept between calls, and neither state is changed.
 */
#include "infrastructure/chaos/state_rules.h"

#include <cmath>
#include <cstdio>
#include <stdexcept>

#include "data/balances/game_balances.h"
#include "data/models/game_state_model.h"

namespace Infrastructure::Chaos {

namespace {

using Data::Models::BuildingModel;
using Data::Models::DistrictModel;
using Data::Models::GameStateModel;

// Bounds for the enum values once cast to int: town types 0 and 1, district types 0 to 2.
// DistrictCount also caps how many districts may be open.
constexpr int TownCount = 2;
constexpr int DistrictCount = 3;

// 17 significant digits tell any two doubles apart, so amounts that differ only in the last bit do
// not print alike; 0.1 comes out as 0.10000000000000001. The longest such text, with sign and
// exponent, is about 24 characters and fits the buffer.
std::string Amount(double value) {
  char text[48];
  std::snprintf(text, sizeof text, "%.17g", value);
  return text;
}

std::string DistrictName(std::size_t index, const DistrictModel& district) {
  return "district " + std::to_string(index) + " (type " +
         std::to_string(static_cast<int>(district.districtType)) + ")";
}

// Every rule of CheckStateRules reports under this one invariant name, so the detail alone has to
// tell which rule broke.
std::optional<Violation> Broken(std::string detail) { return Violation{AmountsWithinRules, std::move(detail)}; }

// Both ends are allowed: with 1..5, levels 1 and 5 pass and 0 is reported.
std::optional<Violation> CheckLevel(const char* name, int level, int first, int last) {
  if (level >= first && level <= last) return std::nullopt;
  return Broken(std::string(name) + " level " + std::to_string(level) + " is outside " + std::to_string(first) +
                ".." + std::to_string(last));
}

// A building carries no key of its own here: its position in the district's list picks its row in
// the balances, so the order of buildingModels matters.
std::optional<Violation> CheckBuilding(const GameStateModel& state, const Balances::GameBalances& balances,
                                       const DistrictModel& district, std::size_t districtIndex,
                                       std::size_t index) {
  const BuildingModel& building = *district.buildingModels[index];
  const std::string name = DistrictName(districtIndex, district) + " building " + std::to_string(index);
  const auto& balance =
      balances.GetBuildingBalances().GetBalance(state.townType, district.districtType, static_cast<int>(index));
  const double paid = building.dollars.ToDouble();
  const double price = balance.UnlockCost().ToDouble();
  // The finite test is needed because NaN compares false both ways and would slip through the two
  // range tests.
  if (!std::isfinite(paid) || paid < -CentTolerance) return Broken(name + " has " + Amount(paid) + " paid");
  // With a price of 100, a paid amount of 100.004 passes as rounding and 100.01 is reported.
  if (paid > price + CentTolerance) {
    return Broken(name + " has " + Amount(paid) + " paid of its price " + Amount(price));
  }
  // Tokens are whole numbers, so there is no tolerance; a storage filled exactly to its capacity
  // is within the rules.
  if (building.tokens < 0 || building.tokens > balance.TokensCapacity()) {
    return Broken(name + " holds " + std::to_string(building.tokens) + " tokens of its storage " +
                  std::to_string(balance.TokensCapacity()));
  }
  return std::nullopt;
}

std::optional<Violation> CheckDistrict(const GameStateModel& state, const Balances::GameBalances& balances,
                                       std::size_t index) {
  const DistrictModel& district = *state.districtModels[index];
  const auto type = static_cast<int>(district.districtType);
  // The type comes from the state and is a table key below, so it is bounded before the first
  // lookup.
  if (type < 0 || type >= DistrictCount) return Broken("district " + std::to_string(index) + " has type " + std::to_string(type));
  const int buildings =
      balances.GetBuildingBalances().GetBuildingsInDistrictCount(state.townType, district.districtType);
  // Fewer buildings than the table has are fine, more are not. Checking this first keeps the
  // indexes in the loop below the table's count.
  if (static_cast<int>(district.buildingModels.size()) > buildings) {
    return Broken(DistrictName(index, district) + " has " + std::to_string(district.buildingModels.size()) +
                  " buildings of " + std::to_string(buildings));
  }
  for (std::size_t i = 0; i < district.buildingModels.size(); ++i) {
    if (auto broken = CheckBuilding(state, balances, district, index, i)) return broken;
  }
  const auto& balance = balances.GetDistrictBalances().GetBalance(state.townType, district.districtType);
  const double paid = district.nextRegionPurchaseDollars.ToDouble();
  const double price = balance.NextRegionUnlockCost().ToDouble();
  if (!std::isfinite(paid) || paid < -CentTolerance || paid > price + CentTolerance) {
    return Broken(DistrictName(index, district) + " has " + Amount(paid) + " paid towards its next region of " +
                  Amount(price));
  }
  // The income level counts from 1, while the character's levels in CheckStateRules count from 0.
  return CheckLevel("the district income", district.incomeUpgradeLevel, 1,
                    balance.GetDistrictIncomeBalance().GetMaxLevel());
}

// Compares the two stored fields exactly, without CentTolerance. NaN never equals itself, so two
// NaN coefficients are matched by hand: a NaN that was saved and read back faithfully is no save
// difference, and CheckStateRules is what reports it as not finite.
bool SameAmount(const BigNumber& a, const BigNumber& b) {
  return a.magnitude == b.magnitude && (a.coefficient == b.coefficient || (std::isnan(a.coefficient) && std::isnan(b.coefficient)));
}

}  // namespace

// The order matters: the town type is proved here before CheckDistrict and CheckBuilding use it as
// a table key, and the cheap single values come before the walk over the districts.
std::optional<Violation> CheckStateRules(const GameStateModel& state, const Balances::GameBalances& balances) {
  const double dollars = state.Dollars().ToDouble();
  if (!std::isfinite(dollars) || dollars < -CentTolerance) return Broken("the wallet holds " + Amount(dollars));
  const auto town = static_cast<int>(state.townType);
  if (town < 0 || town >= TownCount) return Broken("the town type is " + std::to_string(town));
  if (state.townNumber < 1) return Broken("the town number is " + std::to_string(state.townNumber));
  const auto step = static_cast<int>(state.tutorialModel.tutorialStep);
  if (step < 0 || step > 2) return Broken("the tutorial step is " + std::to_string(step));
  if (state.slotMachineModel.spinPrice < 0) {
    return Broken("the spin's stake is " + std::to_string(state.slotMachineModel.spinPrice));
  }
  const auto& character = balances.GetCharacterBalances();
  const Data::Models::CharacterModel& levels = state.characterModel;
  if (auto broken = CheckLevel("the movement speed", levels.movementSpeedLevel, 0,
                               character.GetMovementSpeedBalance().GetMaxLevel())) {
    return broken;
  }
  if (auto broken = CheckLevel("the collect speed", levels.collectSpeedLevel, 0,
                               character.GetCollectSpeedBalance().GetMaxLevel())) {
    return broken;
  }
  if (auto broken = CheckLevel("the token capacity", levels.tokenCapacityLevel, 0,
                               character.GetTokenCapacityBalance().GetMaxLevel())) {
    return broken;
  }
  // Only the number of open districts is bounded here; CheckDistrict bounds each one's type.
  if (state.districtModels.size() > static_cast<std::size_t>(DistrictCount)) {
    return Broken(std::to_string(state.districtModels.size()) + " districts are open");
  }
  // A lookup that throws out_of_range becomes a violation like the others, so the run can report
  // it with its seed and action instead of ending on an exception. Other exception types pass
  // through.
  try {
    for (std::size_t i = 0; i < state.districtModels.size(); ++i) {
      if (auto broken = CheckDistrict(state, balances, i)) return broken;
    }
  } catch (const std::out_of_range& error) {
    return Broken(std::string("the state names what the tables lack: ") + error.what());
  }
  return std::nullopt;
}

// Amounts have to come back exactly: 12.50 saved against 12.504 in memory is a difference,
// although CheckStateRules would forgive that much. Only the first difference is returned, so
// later ones may exist too.
std::optional<Violation> CompareSavedState(const GameStateModel& saved, const GameStateModel& memory) {
  auto differs = [](std::string what) { return Violation{SaveMatchesMemory, "the save differs in " + std::move(what)}; };
  if (!SameAmount(saved.Dollars(), memory.Dollars())) {
    return differs("the wallet: " + Amount(saved.Dollars().ToDouble()) + " saved, " +
                   Amount(memory.Dollars().ToDouble()) + " in memory");
  }
  if (saved.townType != memory.townType || saved.townNumber != memory.townNumber) return differs("the town");
  if (saved.tutorialModel.tutorialStep != memory.tutorialModel.tutorialStep) {
    return differs("the tutorial step: " + std::to_string(static_cast<int>(saved.tutorialModel.tutorialStep)) +
                   " saved, " + std::to_string(static_cast<int>(memory.tutorialModel.tutorialStep)) + " in memory");
  }
  if (saved.slotMachineModel.spinPrice != memory.slotMachineModel.spinPrice) return differs("the spin's stake");
  const auto& a = saved.characterModel;
  const auto& b = memory.characterModel;
  if (a.movementSpeedLevel != b.movementSpeedLevel || a.collectSpeedLevel != b.collectSpeedLevel ||
      a.tokenCapacityLevel != b.tokenCapacityLevel) {
    return differs("the character's upgrades");
  }
  // Equal counts make index d valid in both lists; the same goes for the buildings further down.
  if (saved.districtModels.size() != memory.districtModels.size()) return differs("the number of districts");
  for (std::size_t d = 0; d < saved.districtModels.size(); ++d) {
    const DistrictModel& s = *saved.districtModels[d];
    const DistrictModel& m = *memory.districtModels[d];
    // Named after the district in memory, so when the types differ the message shows the type the
    // game holds, not the saved one.
    const std::string name = DistrictName(d, m);
    if (s.districtType != m.districtType) return differs(name + "'s type");
    if (!SameAmount(s.nextRegionPurchaseDollars, m.nextRegionPurchaseDollars)) return differs(name + "'s next region");
    if (s.incomeUpgradeLevel != m.incomeUpgradeLevel) return differs(name + "'s income level");
    if (s.buildingModels.size() != m.buildingModels.size()) return differs(name + "'s number of buildings");
    for (std::size_t i = 0; i < s.buildingModels.size(); ++i) {
      const BuildingModel& sb = *s.buildingModels[i];
      const BuildingModel& mb = *m.buildingModels[i];
      const std::string building = name + " building " + std::to_string(i);
      if (sb.isPurchased != mb.isPurchased) return differs(building + " being bought");
      if (!SameAmount(sb.dollars, mb.dollars)) {
        return differs(building + "'s paid amount: " + Amount(sb.dollars.ToDouble()) + " saved, " +
                       Amount(mb.dollars.ToDouble()) + " in memory");
      }
      if (sb.tokens != mb.tokens) {
        return differs(building + "'s tokens: " + std::to_string(sb.tokens) + " saved, " + std::to_string(mb.tokens) +
                       " in memory");
      }
    }
  }
  return std::nullopt;
}

}  // namespace Infrastructure::Chaos
