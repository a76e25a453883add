#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "data/models/character_model.h"
#include "data/models/district_model.h"
#include "data/models/slot_machine_model.h"
#include "data/models/tutorial_model.h"
#include "data/types/town_type.h"
#include "utils/big_number.h"

namespace SaveSystem {
class GameStateMapping;
}

namespace Data::Models {

// The whole saved progress of a player. One graph is current for a run; proxies keep references into it
// and change it in place. The character, tutorial and slot-machine records are held by value (they are
// never absent); districts are held by pointer so references to them survive the list growing.
class GameStateModel {
 public:
  // A new game's state; lastSeenAt is stamped with the current UTC time.
  static std::unique_ptr<GameStateModel> CreateEmptyGameStateModel();

  GameStateModel() = default;
  GameStateModel(GameStateModel&&) noexcept = default;
  GameStateModel& operator=(GameStateModel&&) noexcept = default;
  GameStateModel(const GameStateModel&) = delete;
  GameStateModel& operator=(const GameStateModel&) = delete;

  std::int32_t stateVersion = 0;
  std::int32_t lastSeenAt = 0;
  Types::TownType townType = Types::TownType::Town1;
  std::int32_t townNumber = 1;
  CharacterModel characterModel;
  std::vector<std::unique_ptr<DistrictModel>> districtModels;
  TutorialModel tutorialModel;
  SlotMachineModel slotMachineModel;

  const BigNumber& Dollars() const { return _dollars; }
  // Every balance passes through a double rounded to cents (ties to even), so the wallet holds no more
  // than a double's range and precision.
  void SetDollars(const BigNumber& value);

 private:
  // Reading a save restores the balance exactly as stored, without the setter's rounding.
  friend class SaveSystem::GameStateMapping;

  BigNumber _dollars;
};

// Rounds to two decimals with ties to even; magnitudes of 1e16 and more are returned as they are
// (they have no cents left to round).
double RoundToCents(double value);

}  // namespace Data::Models
