#include "data/state_repair/repair_game_state.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "data/proxies/districts/type_names.h"
#include "engine/core/log.h"

namespace Data {

namespace {

using DataProxy::Districts::DistrictTypeName;
using DataProxy::Districts::TownTypeName;
using Models::BuildingModel;
using Models::DistrictModel;
using Models::GameStateModel;
using Types::DistrictType;
using Types::TownType;

// Both counts must match their enums, whose values run from 0 without gaps. A new enumerator
// without a higher count here would be taken for damage: its town would be reset to Town1, its
// district dropped.
constexpr int TownCount = 2;
constexpr int DistrictCount = 3;

// The enum is stored as a 32-bit integer, so a loaded value can be a number that has no
// enumerator; hence the check on the number itself.
bool IsKnownTown(TownType town) {
  const auto value = static_cast<std::int32_t>(town);
  return value >= 0 && value < TownCount;
}

// RepairDistrictList uses the district's number as an array index, and this check is what keeps
// that index within 0..2.
bool IsKnownDistrict(DistrictType district) {
  const auto value = static_cast<std::int32_t>(district);
  return value >= 0 && value < DistrictCount;
}

// Counts the mended fields and writes one warning for each.
class RepairLog {
 public:
  // A townNumber of 0 gives "Damaged save repaired: townNumber was 0, now 1". Call it once per
  // change, since the count becomes the result of RepairGameState.
  void Report(std::string_view field, std::string_view was, std::string_view now) {
    std::string line = "Damaged save repaired: ";
    line += field;
    line += " was ";
    line += was;
    line += ", now ";
    line += now;
    engine::Log::Warning(line);
    ++_count;
  }

  int Count() const { return _count; }

 private:
  int _count = 0;
};

// Builds the path shown in a warning: index 2 with "districtType" gives
// "districtModels[2].districtType", and an empty member names the record itself,
// "districtModels[2]".
std::string DistrictField(std::size_t districtIndex, std::string_view member) {
  std::string field = "districtModels[" + std::to_string(districtIndex) + "]";
  if (!member.empty()) {
    field += '.';
    field += member;
  }
  return field;
}

// Nests the building part inside the district path, so district 0, building 3 and "tokens" give
// "districtModels[0].buildingModels[3].tokens".
std::string BuildingField(std::size_t districtIndex, std::size_t buildingIndex, std::string_view member) {
  std::string field = DistrictField(districtIndex, "buildingModels[" + std::to_string(buildingIndex) + "]");
  if (!member.empty()) {
    field += '.';
    field += member;
  }
  return field;
}

// With a maximum of 10, a level of 0 becomes 1 and 14 becomes 10, while 7 returns before anything
// is logged.
void ClampLevel(std::int32_t& level, int maxLevel, const std::string& field, RepairLog& log) {
  // std::clamp needs its lower bound not to exceed the upper one, so a table maximum below 1 is
  // raised to 1 first.
  const std::int32_t clamped = std::clamp<std::int32_t>(level, 1, std::max(1, maxLevel));
  if (clamped == level) return;
  log.Report(field, std::to_string(level), std::to_string(clamped));
  level = clamped;
}

// An unset coordinate is valid and stays as it is; NaN and both infinities are turned into that
// same unset state.
void ForgetNonFinite(std::optional<float>& coordinate, std::string_view field, RepairLog& log) {
  if (!coordinate.has_value() || std::isfinite(*coordinate)) return;
  log.Report(field, std::to_string(*coordinate), "unset");
  coordinate.reset();
}

// The largest power of one thousand a double reaches: 1.79e308 is 179 × 1000^102. Amounts are kept in a
// double's range (the wallet rounds every balance through one), so a save beyond it is damaged.
constexpr std::int32_t MaxAmountMagnitude = 102;

std::string AmountText(const BigNumber& amount) {
  char text[64];
  // The longest result is 32 characters (13 for the %g number, 8 for the fixed part, 11 for the
  // exponent), well within the buffer.
  std::snprintf(text, sizeof text, "%g x 1000^%d", amount.coefficient, static_cast<int>(amount.magnitude));
  return text;
}

// An amount no play can reach: not a number, infinite, or too large (or too small) for a double. A
// negative amount is not among them: the wallet may go below zero.
bool IsImpossibleAmount(const BigNumber& amount) {
  // This has to come first: NaN compares unequal to 0.0, so the zero test below would not settle
  // it.
  if (!std::isfinite(amount.coefficient)) return true;
  // Zero is zero at any magnitude, so it passes even with an exponent outside the limit.
  if (amount.coefficient == 0.0) return false;
  // Judged by the exponent alone: 0.001 x 1000^103 is refused although its value, 1e306, would fit
  // a double.
  if (amount.magnitude > MaxAmountMagnitude || amount.magnitude < -MaxAmountMagnitude) return true;
  // At magnitude 102 the coefficient decides: 100 x 1000^102 is 1e308 and fits, while 500 x
  // 1000^102 is 5e308 and goes past the largest double.
  return !std::isfinite(amount.ToDouble());
}

// Zero in place of an impossible amount; true when it was one.
bool ForgetImpossibleAmount(BigNumber& amount, std::string_view field, RepairLog& log) {
  if (!IsImpossibleAmount(amount)) return false;
  log.Report(field, AmountText(amount), "0");
  amount = BigNumber();
  return true;
}

std::string DollarsText(const BigNumber& amount) {
  char text[48];
  std::snprintf(text, sizeof text, "%.15g", amount.ToDouble());
  return text;
}

// What a healthy game may leave above a price it has not yet completed: the rounding of a sum of many
// packages, or a game stopped between the payment that reached the price and the purchase it makes (the
// next package completes that one).
constexpr double RoundingAbovePrice = 0.005;

// Keeps what was paid towards a price not yet reached between nothing and the price. The game never pays
// beyond the rest of a price, so more than that is damage, not money of the player's: it would rebuild a
// stack of notes far taller than the whole price and show "5000/1000" over an area that sells nothing.
// Such a sum is kept one dollar below the price rather than completing the purchase here: the first
// package the player brings pays the last dollar, and the purchase runs as every purchase does (its
// analytics, the district or town it opens, the tutorial's and the districts' reactions to it), which a
// repair of the record could only imitate.
void KeepPaidWithinPrice(BigNumber& paid, const BigNumber& price, const std::string& field, RepairLog& log) {
  const std::string was = DollarsText(paid) + " paid of " + DollarsText(price);
  if (paid < BigNumber::zero) {
    log.Report(field, was, "0");
    paid = BigNumber();
    return;
  }
  if (!(paid > price + RoundingAbovePrice)) return;
  const BigNumber kept = price > BigNumber(1.0) ? price - 1.0 : BigNumber();
  log.Report(field, was, DollarsText(kept));
  paid = kept;
}

// The wallet is read into a local and written back through SetDollars only when it was mended, so
// a valid balance does not pass through the setter.
void RepairWalletAndTown(GameStateModel& state, RepairLog& log) {
  BigNumber dollars = state.Dollars();
  if (ForgetImpossibleAmount(dollars, "_dollars", log)) state.SetDollars(dollars);
  if (state.townNumber < 1) {
    log.Report("townNumber", std::to_string(state.townNumber), "1");
    state.townNumber = 1;
  }
}

// Each level has its own maximum from its own balance table, so the three are clamped separately.
void RepairCharacter(Models::CharacterModel& character, const Balances::CharacterBalances& balances, RepairLog& log) {
  ForgetNonFinite(character.X, "characterModel.X", log);
  ForgetNonFinite(character.Z, "characterModel.Z", log);
  ClampLevel(character.movementSpeedLevel, balances.GetMovementSpeedBalance().GetMaxLevel(),
             "characterModel.movementSpeedLevel", log);
  ClampLevel(character.collectSpeedLevel, balances.GetCollectSpeedBalance().GetMaxLevel(),
             "characterModel.collectSpeedLevel", log);
  ClampLevel(character.tokenCapacityLevel, balances.GetTokenCapacityBalance().GetMaxLevel(),
             "characterModel.tokenCapacityLevel", log);
}

// Serves both a freshly opened district and gaps in a saved one, so a lost first record of
// District1 comes back bought, and a record in another position comes back unbought.
std::unique_ptr<BuildingModel> NewBuildingModel(DistrictType district, std::size_t index) {
  auto building = std::make_unique<BuildingModel>();
  // Every town opens with the first building of its first district bought, as a new game does.
  building->isPurchased = district == DistrictType::District1 && index == 0;
  return building;
}

// Makes one record for each building the table lists for this town, so RepairBuildingList later
// finds the length it expects. The town must already be a known one.
std::unique_ptr<DistrictModel> NewFirstDistrict(TownType town, const Balances::BuildingBalances& buildings) {
  auto district = std::make_unique<DistrictModel>();
  district->districtType = DistrictType::District1;
  const int count = buildings.GetBuildingsInDistrictCount(town, DistrictType::District1);
  for (int i = 0; i < count; ++i) {
    district->buildingModels.push_back(NewBuildingModel(DistrictType::District1, static_cast<std::size_t>(i)));
  }
  return district;
}

// Keeps the first record of each known district in its place; a state without District1 gets a fresh one
// in front, since the first district is open from the start of every town and nothing can buy it.
void RepairDistrictList(GameStateModel& state, const Balances::BuildingBalances& buildings, RepairLog& log) {
  auto& districts = state.districtModels;
  std::array<bool, DistrictCount> seen{};
  std::vector<std::unique_ptr<DistrictModel>> kept;
  for (std::size_t i = 0; i < districts.size(); ++i) {
    std::unique_ptr<DistrictModel>& district = districts[i];
    // Tested before the type is read, because an empty entry has no record to read it from.
    if (!district) {
      log.Report(DistrictField(i, ""), "empty", "dropped");
      continue;
    }
    if (!IsKnownDistrict(district->districtType)) {
      log.Report(DistrictField(i, "districtType"), std::to_string(static_cast<std::int32_t>(district->districtType)),
                 "dropped");
      continue;
    }
    const auto typeIndex = static_cast<std::size_t>(district->districtType);
    // The first record of a type wins. A list of District2, empty, District2, District1 ends as
    // District2, District1 with two warnings, for entries 1 and 2.
    if (seen[typeIndex]) {
      log.Report(DistrictField(i, "districtType"), std::string(DistrictTypeName(district->districtType)) + " again",
                 "dropped");
      continue;
    }
    seen[typeIndex] = true;
    // Moving leaves an empty pointer in the old list, so the record's type must be read before
    // this point.
    kept.push_back(std::move(district));
  }
  if (!seen[static_cast<std::size_t>(DistrictType::District1)]) {
    log.Report("districtModels", "without District1", "District1 opened");
    kept.insert(kept.begin(), NewFirstDistrict(state.townType, buildings));
  }
  // The kept records are the same objects in the same order, so a valid list comes back as it was.
  districts = std::move(kept);
}

void RepairBuildingList(DistrictModel& district, std::size_t districtIndex, TownType town,
                        const Balances::BuildingBalances& balances, RepairLog& log) {
  auto& buildings = district.buildingModels;
  const auto count = static_cast<std::size_t>(balances.GetBuildingsInDistrictCount(town, district.districtType));
  if (buildings.size() != count) {
    log.Report(DistrictField(districtIndex, "buildingModels"), std::to_string(buildings.size()) + " records",
               std::to_string(count) + " records");
    const std::size_t oldSize = buildings.size();
    buildings.resize(count);
    for (std::size_t i = oldSize; i < count; ++i) buildings[i] = NewBuildingModel(district.districtType, i);
  }
  for (std::size_t i = 0; i < buildings.size(); ++i) {
    if (buildings[i]) continue;
    log.Report(BuildingField(districtIndex, i, ""), "empty", "a new record");
    buildings[i] = NewBuildingModel(district.districtType, i);
  }
  for (std::size_t i = 0; i < buildings.size(); ++i) {
    BuildingModel& building = *buildings[i];
    const auto& balance = balances.GetBalance(town, district.districtType, static_cast<int>(i));
    const std::string dollarsField = BuildingField(districtIndex, i, "dollars");
    if (!ForgetImpossibleAmount(building.dollars, dollarsField, log) && !building.isPurchased) {
      KeepPaidWithinPrice(building.dollars, balance.UnlockCost(), dollarsField, log);
    }
    if (!building.isPurchased && !(balance.UnlockCost() > BigNumber::zero)) {
      // Nothing can pay a price of nothing: its area sends no package. Every town's free building
      // comes bought.
      log.Report(BuildingField(districtIndex, i, "isPurchased"), "false at a price of 0", "true");
      building.isPurchased = true;
    }
    const int capacity = balance.TokensCapacity();
    const std::int32_t clamped = std::clamp<std::int32_t>(building.tokens, 0, capacity);
    if (clamped == building.tokens) continue;
    log.Report(BuildingField(districtIndex, i, "tokens"), std::to_string(building.tokens), std::to_string(clamped));
    building.tokens = clamped;
  }
}

bool HasDistrict(const GameStateModel& state, DistrictType type) {
  return std::any_of(state.districtModels.begin(), state.districtModels.end(),
                     [type](const std::unique_ptr<DistrictModel>& district) { return district->districtType == type; });
}

// The next region of a district is for sale until the district after it is open; the last district's,
// the next town, always is.
bool IsNextRegionForSale(const GameStateModel& state, DistrictType type) {
  if (type == DistrictType::District3) return true;
  return !HasDistrict(state, static_cast<DistrictType>(static_cast<std::int32_t>(type) + 1));
}

void RepairDistricts(GameStateModel& state, const Balances::GameBalances& balances, RepairLog& log) {
  RepairDistrictList(state, balances.GetBuildingBalances(), log);
  for (std::size_t i = 0; i < state.districtModels.size(); ++i) {
    DistrictModel& district = *state.districtModels[i];
    const auto& districtBalance = balances.GetDistrictBalances().GetBalance(state.townType, district.districtType);
    const auto& incomeBalance = districtBalance.GetDistrictIncomeBalance();
    const std::string paidField = DistrictField(i, "nextRegionPurchaseDollars");
    if (!ForgetImpossibleAmount(district.nextRegionPurchaseDollars, paidField, log) &&
        IsNextRegionForSale(state, district.districtType)) {
      KeepPaidWithinPrice(district.nextRegionPurchaseDollars, districtBalance.NextRegionUnlockCost(), paidField, log);
    }
    ClampLevel(district.incomeUpgradeLevel, incomeBalance.GetMaxLevel(), DistrictField(i, "incomeUpgradeLevel"), log);
    RepairBuildingList(district, i, state.townType, balances.GetBuildingBalances(), log);
  }
}

// The range test relies on the steps being numbered without gaps from StartedTutorial to
// FinishedTutorial. A value of 3 or -1 starts the tutorial over; a step added after
// FinishedTutorial would need a new upper bound here.
void RepairTutorial(Models::TutorialModel& tutorial, RepairLog& log) {
  using Data::Types::TutorialStep;
  const auto value = static_cast<std::int32_t>(tutorial.tutorialStep);
  if (value >= static_cast<std::int32_t>(TutorialStep::StartedTutorial) &&
      value <= static_cast<std::int32_t>(TutorialStep::FinishedTutorial)) {
    return;
  }
  log.Report("tutorialModel.tutorialStep", std::to_string(value), "StartedTutorial");
  tutorial.tutorialStep = TutorialStep::StartedTutorial;
}

// Only the lower end is checked; a high price is kept as saved.
void RepairSlotMachine(Models::SlotMachineModel& slotMachine, RepairLog& log) {
  if (slotMachine.spinPrice >= 1) return;
  log.Report("slotMachineModel.spinPrice", std::to_string(slotMachine.spinPrice), "1");
  slotMachine.spinPrice = 1;
}

}  // namespace

int RepairGameState(GameStateModel& gameStateModel, const Balances::GameBalances& gameBalances) {
  RepairLog log;
  // The town comes first: every table lookup below depends on it.
  if (!IsKnownTown(gameStateModel.townType)) {
    log.Report("townType", std::to_string(static_cast<std::int32_t>(gameStateModel.townType)),
               TownTypeName(TownType::Town1));
    gameStateModel.townType = TownType::Town1;
  }
  RepairWalletAndTown(gameStateModel, log);
  RepairCharacter(gameStateModel.characterModel, gameBalances.GetCharacterBalances(), log);
  RepairDistricts(gameStateModel, gameBalances, log);
  RepairTutorial(gameStateModel.tutorialModel, log);
  RepairSlotMachine(gameStateModel.slotMachineModel, log);
  // Zero means that no step found anything to change.
  return log.Count();
}

}  // namespace Data
