#pragma once

#include "game/tutorial/tutorial_step.h"

namespace Data::Models {

struct TutorialModel {
  Game::Tutorial::TutorialStep tutorialStep = Game::Tutorial::TutorialStep::StartedTutorial;
};

}  // namespace Data::Models
