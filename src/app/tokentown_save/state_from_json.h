#pragma once

#include <memory>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "data/models/game_state_model.h"

namespace SaveTool {

// A game state read back from the JSON that `tokentown-save dump` prints, or why it cannot be: the text
// names the first field that is missing or of the wrong shape by its JSON pointer ("/districtModels/0/
// buildingModels/1/isPurchased: missing").
struct StateFromJson {
  std::unique_ptr<Data::Models::GameStateModel> state;
  std::string error;
};

// Every field the dump writes is required, so a prepared save says all it means; the enums are read by
// their names (or, as the dump shows a value the game never defined, by number).
StateFromJson ReadStateFromJson(const nlohmann::json& document);

// The tutorial step's name, as the dump writes it; "" for a number that is no step.
std::string_view TutorialStepName(Data::Types::TutorialStep step);

}  // namespace SaveTool
