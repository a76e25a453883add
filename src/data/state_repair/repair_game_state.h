#pragma once

#include "data/balances/game_balances.h"
#include "data/models/game_state_model.h"

namespace Data {

// Mends a loaded state whose values the balance tables cannot serve, so that a save which reads correctly
// but holds such values does not fail on every start: levels are clamped into 1..maximum, waiting tokens
// into 0..capacity, a spin price below 1 becomes 1, duplicate, empty or unknown districts are dropped (the
// opening order of the rest is kept, and a missing District1 is opened afresh), a building list of the
// wrong length is rebuilt from the table keeping the records that fit, an unknown enum value becomes the
// enum's first value and a non-finite saved position is forgotten.
//
// Each mended field is logged as one warning; everything else is left exactly as it is, so a valid state
// passes through untouched and silently. Returns the number of mended fields.
int RepairGameState(Models::GameStateModel& gameStateModel, const Balances::GameBalances& gameBalances);

}  // namespace Data
