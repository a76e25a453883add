#include "data/proxies/tutorial/tutorial_data_proxy.h"

#include "utils/invalid_operation.h"

namespace Data::DataProxy::Tutorial {

void TutorialDataProxy::SetTutorialStep(Game::Tutorial::TutorialStep tutorialStep) {
  if (_gameStateModel == nullptr) throw ::Utils::InvalidOperation();
  _gameStateModel->tutorialModel.tutorialStep = tutorialStep;
  _gameStateChanged.OnNext();
}

void TutorialDataProxy::UpdateData(Models::GameStateModel& gameStateModel) {
  _gameStateModel = &gameStateModel;
  const Game::Tutorial::TutorialStep step = gameStateModel.tutorialModel.tutorialStep;
  _isTutorialFinished.SetValue(step == Game::Tutorial::TutorialStep::FinishedTutorial);
  _tutorialStep.SetValue(step);
}

}  // namespace Data::DataProxy::Tutorial
