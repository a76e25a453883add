#pragma once

#include "data/balances/game_balances.h"
#include "data/models/game_state_model.h"

namespace Data {

// Mends a loaded state whose values the balance tables cannot serve, so that a save which reads correctly
// but holds such values does not fail on every start: levels are clamped into 1..maximum, waiting tokens
// into 0..capacity, a spin price below 1 becomes 1, duplicate, empty or unknown districts are dropped (the
// opening order of the rest is kept, and a missing District1 is opened afresh), a building list of the
// wrong length is rebuilt from the table keeping the records that fit, an unknown enum value becomes the
// enum's first value and a non-finite saved position is forgotten. What was paid towards a price still
// for sale (a building not bought, a next region not open) is kept between 0 and the price: a sum beyond
// it is kept one dollar below the price, so the player's next package completes the purchase in play; a
// building for sale at a price of 0 is bought.
//
// Each mended field is logged as one warning; everything else is left exactly as it is, so a valid state
// passes through untouched and silently. Returns the number of mended fields.
int RepairGameState(Models::GameStateModel& gameStateModel, const Balances::GameBalances& gameBalances);

}  // namespace Data
