/*
 * Stores the tutorial step in the pushed state and signals the change; the observable properties
 * follow only when UpdateData runs.
 */
#include "data/proxies/tutorial/tutorial_data_proxy.h"

#include "utils/invalid_operation.h"

namespace Data::DataProxy::Tutorial {

void TutorialDataProxy::SetTutorialStep(Data::Types::TutorialStep tutorialStep) {
  if (_gameStateModel == nullptr) throw ::Utils::InvalidOperation();
  _gameStateModel->tutorialModel.tutorialStep = tutorialStep;
  _gameStateChanged.OnNext();
}

void TutorialDataProxy::UpdateData(Models::GameStateModel& gameStateModel) {
  _gameStateModel = &gameStateModel;
  const Data::Types::TutorialStep step = gameStateModel.tutorialModel.tutorialStep;
  // Set before the step, so subscribers to _tutorialStep already read the matching flag.
  _isTutorialFinished.SetValue(step == Data::Types::TutorialStep::FinishedTutorial);
  _tutorialStep.SetValue(step);
}

}  // namespace Data::DataProxy::Tutorial
