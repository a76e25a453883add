/*
 * Connects the tutorial step in the game state with two observable properties. SetTutorialStep
 * writes to the state and raises GameStateChanged, while UpdateData copies the step from the state
 * into the properties, so a written step becomes visible with the next push.
 */
#pragma once

#include "data/data_proxy/i_data_proxy.h"
#include "data/proxies/tutorial/i_tutorial_data_proxy.h"
#include "engine/reactive/reactive_property.h"
#include "engine/reactive/subject.h"
#include "data/types/tutorial_step.h"

namespace Data::DataProxy::Tutorial {

class TutorialDataProxy final : public IDataProxy, public ITutorialDataProxy {
 public:
  TutorialDataProxy() = default;
  TutorialDataProxy(const TutorialDataProxy&) = delete;
  TutorialDataProxy& operator=(const TutorialDataProxy&) = delete;

  const engine::ReadOnlyReactiveProperty<bool>& IsTutorialFinished() const override { return _isTutorialFinished; }
  const engine::ReadOnlyReactiveProperty<Data::Types::TutorialStep>& TutorialStep() const override {
    return _tutorialStep;
  }
  // Refused (Utils::InvalidOperation) before a state has been pushed.
  void SetTutorialStep(Data::Types::TutorialStep tutorialStep) override;

  engine::Observable<> GameStateChanged() const override { return _gameStateChanged.AsObservable(); }
  void UpdateData(Models::GameStateModel& gameStateModel) override;
  void ClearData() override {}

 private:
  // Not owned; null until the first UpdateData, and the state has to stay alive for as long as
  // steps are set through it.
  Models::GameStateModel* _gameStateModel = nullptr;
  // Derived from the step in UpdateData, never set on its own.
  engine::ReactiveProperty<bool> _isTutorialFinished{false};
  engine::ReactiveProperty<Data::Types::TutorialStep> _tutorialStep{Data::Types::TutorialStep::StartedTutorial};
  engine::Subject<> _gameStateChanged;
};

}  // namespace Data::DataProxy::Tutorial
