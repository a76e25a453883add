/*
 * Holds the tutorial step a player has reached.
 */
#pragma once

#include "data/types/tutorial_step.h"

namespace Data::Models {

struct TutorialModel {
  Data::Types::TutorialStep tutorialStep = Data::Types::TutorialStep::StartedTutorial;
};

}  // namespace Data::Models
