#pragma once

#include <array>
#include <optional>

#include "infrastructure/chaos/state_rules.h"

namespace Infrastructure::Chaos {

// Watches that what is paid in full gets bought: a building, or the region after a district (the next
// district, or the next town after the last one). Paid in full and still for sale a second later (the
// next town: once its loading had time to begin) is a purchase stuck for ever.
class StuckPurchaseWatch {
 public:
  static constexpr double GraceSeconds = 1.0;
  static constexpr double TownGraceSeconds = 10.0;

  std::optional<Violation> Update(const Data::Models::GameStateModel& state, const Balances::GameBalances& balances,
                                  double now);

 private:
  static constexpr std::size_t Districts = 3;
  // Per district: its buildings, then its next region, in the last slot.
  static constexpr std::size_t SlotsPerDistrict = 16;
  // When each was first seen paid in full and unbought; negative while it is not.
  std::array<double, Districts * SlotsPerDistrict> _paidSince = Unpaid();
  int _townNumber = 0;

  static std::array<double, Districts * SlotsPerDistrict> Unpaid() {
    std::array<double, Districts * SlotsPerDistrict> slots{};
    slots.fill(-1.0);
    return slots;
  }
};

}  // namespace Infrastructure::Chaos
