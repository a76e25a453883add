/*
 * Compares, on every Update, the money paid into unbought buildings and next regions with their
 * prices, and returns the first one that has stayed paid in full past its grace. The times of
 * first sight live in _paidSince between calls, so the watch works only when it is updated
 * repeatedly with a clock that never goes negative. A returned violation ends the scan, leaving
 * the later slots as they were.
 */
#include "infrastructure/chaos/stuck_purchase_watch.h"

#include <algorithm>
#include <cstdio>

#include "data/balances/game_balances.h"
#include "data/models/game_state_model.h"

namespace Infrastructure::Chaos {

namespace {

std::string PaidText(double paid, double price) {
  char text[96];
  std::snprintf(text, sizeof text, "%.17g of %.17g paid", paid, price);
  return text;
}

}  // namespace

std::optional<Violation> StuckPurchaseWatch::Update(const Data::Models::GameStateModel& state,
                                                    const Balances::GameBalances& balances, double now) {
  // The slots are reused by the next town, so the times are cleared here; otherwise a time from
  // the former town would count against a new building.
  if (state.townNumber != _townNumber) {
    _townNumber = state.townNumber;
    _paidSince = Unpaid();
  }
  // Marks a slot paid in full or not; a violation once it has stayed so past its grace.
  auto watch = [&](std::size_t slot, bool paidInFull, double grace) -> bool {
    double& since = _paidSince[slot];
    if (!paidInFull) {
      since = -1.0;
      return false;
    }
    // Only the first sight sets the time. Paid at 5.0 with a grace of 1.0, a slot passes at 6.0
    // (the difference must exceed the grace) and is reported at 6.1.
    if (since < 0.0) since = now;
    return now - since > grace;
  };
  const std::size_t districts = std::min(state.districtModels.size(), Districts);
  for (std::size_t d = 0; d < districts; ++d) {
    const Data::Models::DistrictModel& district = *state.districtModels[d];
    const auto type = static_cast<int>(district.districtType);
    if (type < 0 || type >= static_cast<int>(Districts)) continue;  // the rules report it
    // Stops at 15 buildings, because the sixteenth slot holds the district's next region.
    const std::size_t buildings = std::min(district.buildingModels.size(), SlotsPerDistrict - 1);
    for (std::size_t i = 0; i < buildings; ++i) {
      const Data::Models::BuildingModel& building = *district.buildingModels[i];
      const double price = balances.GetBuildingBalances()
                               .GetBalance(state.townType, district.districtType, static_cast<int>(i))
                               .UnlockCost()
                               .ToDouble();
      const double paid = building.dollars.ToDouble();
      // The tolerance lets a sum of payments that ends a rounding error below the price count as
      // full.
      const bool stuck = !building.isPurchased && paid >= price - CentTolerance;
      if (watch(d * SlotsPerDistrict + i, stuck, GraceSeconds)) {
        return Violation{PaidInFullIsBought, "district " + std::to_string(type + 1) + " building " +
                                                 std::to_string(i) + " has " + PaidText(paid, price) +
                                                 " and is still for sale"};
      }
    }
    const double price =
        balances.GetDistrictBalances().GetBalance(state.townType, district.districtType).NextRegionUnlockCost().ToDouble();
    const double paid = district.nextRegionPurchaseDollars.ToDouble();
    const bool lastDistrict = type == static_cast<int>(Districts) - 1;
    bool opened = false;
    // The next region counts as bought once a district of the following type exists, wherever it
    // stands in the list.
    for (const auto& other : state.districtModels) opened = opened || static_cast<int>(other->districtType) == type + 1;
    const bool stuck = !opened && paid >= price - CentTolerance;
    if (watch(d * SlotsPerDistrict + SlotsPerDistrict - 1, stuck, lastDistrict ? TownGraceSeconds : GraceSeconds)) {
      return Violation{PaidInFullIsBought, "district " + std::to_string(type + 1) + "'s next " +
                                               (lastDistrict ? "town" : "region") + " has " + PaidText(paid, price) +
                                               " and is still for sale"};
    }
  }
  return std::nullopt;
}

}  // namespace Infrastructure::Chaos
