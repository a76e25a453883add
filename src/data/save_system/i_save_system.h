#pragma once

#include <memory>
#include <string>

#include "data/models/game_state_model.h"
#include "data/save_system/durability.h"

namespace SaveSystem {

struct SaveResult {
  bool saved = false;
  std::string error;  // why not, when not saved

  explicit operator bool() const { return saved; }
};

// Keeps the one game state across sessions.
class ISaveSystem {
 public:
  virtual ~ISaveSystem() = default;

  // Writes the whole graph, replacing the previous save. Never throws: a failure (disk full, no
  // permission) is reported in the result and the previous save is left intact.
  virtual SaveResult SaveGameState(const Data::Models::GameStateModel& gameStateModel,
                                   Durability durability = Durability::Fast) = 0;
  // The saved state, or a new game's when there is none or it cannot be read; never null.
  virtual std::unique_ptr<Data::Models::GameStateModel> RetrieveGameState() = 0;
};

}  // namespace SaveSystem
