#pragma once

#include <cstdint>

namespace Data::Types {

// Saved as its number: the values are part of the save file and never change.
enum class TutorialStep : std::int32_t {
  StartedTutorial = 0,
  EarnedDollarsInSlotMachine = 1,
  FinishedTutorial = 2,
};

}  // namespace Data::Types
