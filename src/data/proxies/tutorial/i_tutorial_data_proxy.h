/*
 * Lets callers observe the tutorial step and whether the tutorial is finished; both properties are
 * read-only, so a new step goes in through SetTutorialStep.
 */
#pragma once

#include "engine/reactive/reactive_property.h"
#include "data/types/tutorial_step.h"

namespace Data::DataProxy::Tutorial {

// The saved tutorial step.
class ITutorialDataProxy {
 public:
  virtual ~ITutorialDataProxy() = default;

  virtual const engine::ReadOnlyReactiveProperty<bool>& IsTutorialFinished() const = 0;
  virtual const engine::ReadOnlyReactiveProperty<Data::Types::TutorialStep>& TutorialStep() const = 0;
  virtual void SetTutorialStep(Data::Types::TutorialStep tutorialStep) = 0;
};

}  // namespace Data::DataProxy::Tutorial
