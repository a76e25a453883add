#pragma once

#include <memory>
#include <string>

#include "data/models/game_state_model.h"
#include "engine/serialization/nrbf_graph.h"

namespace SaveSystem {

struct GameStateFromGraph {
  std::unique_ptr<Data::Models::GameStateModel> model;  // null when the graph is not a game state
  std::string error;                                    // why, when model is null
};

// Translates between the game state and the generic object graph of the save file.
//
// ToGraph lays the state out as the save file always has: libraries 2 (game) and 3 (large numbers),
// the root 1, referenced objects numbered in the order they are first referred to, value types embedded
// with negative ids; each list carries the capacity and change counter a list grown by appending would
// have (capacity 0 when empty, else 4 doubling; one change per element).
//
// FromGraph accepts any graph of the right shape whatever its ids, record forms or member order: members
// are found by name, references and embedded objects alike. It refuses anything the game could not run
// on: a missing or mistyped member, a null where a record belongs, an enum value outside its type, a
// list shorter than its size, or one object used in two places (the game state is a tree).
class GameStateMapping {
 public:
  static engine::nrbf::Graph ToGraph(const Data::Models::GameStateModel& model);
  // The same graph, laid out in `graph`: a graph of an earlier state with the same districts and
  // buildings is refreshed in place, allocating nothing; anything else is replaced.
  static void ToGraph(const Data::Models::GameStateModel& model, engine::nrbf::Graph& graph);
  // The balance is restored exactly as stored, without the rounding of SetDollars.
  static GameStateFromGraph FromGraph(const engine::nrbf::Graph& graph);
};

}  // namespace SaveSystem
