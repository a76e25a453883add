#pragma once

#include "data/models/game_state_model.h"
#include "engine/reactive/observable.h"

namespace Data::DataProxy {

// One slice of the game state as the game sees it. UpdateData takes the current graph and refreshes the
// exposed values from it without changing it; ClearData drops whatever was built from the previous graph.
// An operation that changes the graph does so in place and then raises GameStateChanged once.
class IDataProxy {
 public:
  virtual ~IDataProxy() = default;

  virtual engine::Observable<> GameStateChanged() const = 0;
  virtual void UpdateData(Models::GameStateModel& gameStateModel) = 0;
  virtual void ClearData() = 0;
};

}  // namespace Data::DataProxy
