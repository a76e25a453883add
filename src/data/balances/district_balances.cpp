/*
 * Fills a fixed table of two towns by three districts in the constructor, then answers lookups by
 * turning the enum values into array indices. The returned references point into that table, so
 * they last only as long as the object.
 */
#include "data/balances/district_balances.h"

#include <cstddef>
#include <stdexcept>

namespace Balances {

namespace {

using Data::Types::DistrictType;
using Data::Types::TownType;

// Every district has an income upgrade of its own, all alike.
DistrictIncomeBalance MakeIncomeBalance() {
  // Level 1 costs 5000 and level 2 costs 5000 × 1.24 = 6200; the income multiplier is 1.01 at
  // level 1 and 1.11 at level 2.
  constexpr int MaxLevel = 20;
  constexpr float BaseUpgradeCost = 5000.f;
  constexpr double BaseOfCostPower = 1.24;
  constexpr float BasePercent = 1.f;
  constexpr float PercentsPerLevel = 10.f;
  return DistrictIncomeBalance(MaxLevel, BaseUpgradeCost, BigNumber(BaseOfCostPower), BasePercent, PercentsPerLevel);
}

DistrictBalance MakeDistrict(const char* name, double nextRegionUnlockCost) {
  return DistrictBalance(name, BigNumber(nextRegionUnlockCost), MakeIncomeBalance());
}

std::size_t Index(TownType town) { return static_cast<std::size_t>(static_cast<int>(town)); }
std::size_t Index(DistrictType district) { return static_cast<std::size_t>(static_cast<int>(district)); }

}  // namespace

// These writes use unchecked indexing, so the enumerators must map to indices below 2 for towns
// and below 3 for districts.
DistrictBalances::DistrictBalances() {
  auto& town1 = _districtBalances[Index(TownType::Town1)];
  town1[Index(DistrictType::District1)] = MakeDistrict("Snowy_Hills", 10000);
  town1[Index(DistrictType::District2)] = MakeDistrict("China_Town", 50000);
  town1[Index(DistrictType::District3)] = MakeDistrict("Funnyland", 300000);
  auto& town2 = _districtBalances[Index(TownType::Town2)];
  town2[Index(DistrictType::District1)] = MakeDistrict("Shroom_Valley", 10000);
  town2[Index(DistrictType::District2)] = MakeDistrict("Westfall", 50000);
  town2[Index(DistrictType::District3)] = MakeDistrict("Winterville", 300000);
}

const DistrictBalance& DistrictBalances::GetBalance(TownType town, DistrictType type) const {
  // An index outside the table makes at() throw std::out_of_range, the same type as for an empty
  // entry.
  const std::optional<DistrictBalance>& entry = _districtBalances.at(Index(town)).at(Index(type));
  if (!entry) throw std::out_of_range("DistrictBalances: no such district");
  return *entry;
}

}  // namespace Balances
