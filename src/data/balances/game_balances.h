#pragma once

#include "data/balances/building_balances.h"
#include "data/balances/character_balances.h"
#include "data/balances/district_balances.h"
#include "data/balances/slot_machine_balance.h"

namespace Balances {

// Every tuning table of the economy, built once for the run and shared read-only. The tables are reached
// through Get... accessors (a C++ member can't share its type's name).
class GameBalances {
 public:
  GameBalances() = default;
  GameBalances(const GameBalances&) = delete;
  GameBalances& operator=(const GameBalances&) = delete;

  const BuildingBalances& GetBuildingBalances() const { return _buildingBalances; }
  const DistrictBalances& GetDistrictBalances() const { return _districtBalances; }
  const CharacterBalances& GetCharacterBalances() const { return _characterBalances; }
  const SlotMachineBalance& GetSlotMachineBalance() const { return _slotMachineBalance; }

 private:
  // Built in this order.
  BuildingBalances _buildingBalances;
  DistrictBalances _districtBalances;
  CharacterBalances _characterBalances;
  SlotMachineBalance _slotMachineBalance;
};

}  // namespace Balances
