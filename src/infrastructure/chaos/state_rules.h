#pragma once

#include <optional>
#include <string>

namespace Balances {
class GameBalances;
}

namespace Data::Models {
class GameStateModel;
}

namespace Infrastructure::Chaos {

// An invariant that did not hold: its name (as docs/chaos.md lists it) and what was seen.
struct Violation {
  std::string invariant;
  std::string detail;
};

// Invariant names, used in the failure line and the report.
inline constexpr const char* NoErrorLine = "no error line";
inline constexpr const char* NoUnexpectedWarning = "no unexpected warning";
inline constexpr const char* SaveMatchesMemory = "the save reads back and matches the state in memory";
inline constexpr const char* AmountsWithinRules = "money and counts are finite and within the rules";
inline constexpr const char* PaidInFullIsBought = "an area paid in full is bought within a second";
inline constexpr const char* PopupCanBeClosed = "an open popup can be closed";
inline constexpr const char* OnePopupAtATime = "buttons under an open popup's dim do not react";
inline constexpr const char* TutorialFinishes = "the tutorial, played properly, finishes";
inline constexpr const char* MemoryStaysFlat = "memory stays flat";
inline constexpr const char* ScriptPlays = "every move is one a finger can make";

// Within half a cent a payment counts as the price: amounts are kept to the cent.
inline constexpr double CentTolerance = 0.005;

// The rules a state must keep whatever was played: the wallet finite and not below zero, every amount
// paid towards a building or a region within its price, the tokens waiting at a building within its
// storage, the upgrade levels, the tutorial's step, the town and the districts within the tables.
std::optional<Violation> CheckStateRules(const Data::Models::GameStateModel& state,
                                         const Balances::GameBalances& balances);

// The state read back from the save against the one in memory: everything but the moments kept (when
// the player was last seen, where the character stands, which are written on leaving).
std::optional<Violation> CompareSavedState(const Data::Models::GameStateModel& saved,
                                           const Data::Models::GameStateModel& memory);

}  // namespace Infrastructure::Chaos
