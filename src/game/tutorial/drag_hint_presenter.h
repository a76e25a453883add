#pragma once

#include "engine/reactive/disposable.h"

namespace engine {
class Scheduler;
}
namespace Data::DataProxy::Tutorial {
class ITutorialDataProxy;
}
namespace Input {
class IMovementInputHandler;
}
namespace Screens::Tutorial {
class DragHintView;
}

namespace Game::Tutorial {

// Shows the "drag to walk" hand in a game whose tutorial has just begun, and hides it at the first frame
// the finger (or the keyboard) moves the character: the one thing a new player must find out alone.
class DragHintPresenter {
 public:
  // None is owned.
  DragHintPresenter(Screens::Tutorial::DragHintView& view, const Data::DataProxy::Tutorial::ITutorialDataProxy& tutorial,
                    const Input::IMovementInputHandler& movementInput, engine::Scheduler& scheduler);
  DragHintPresenter(const DragHintPresenter&) = delete;
  DragHintPresenter& operator=(const DragHintPresenter&) = delete;

  void Initialize();
  void Dispose();

 private:
  Screens::Tutorial::DragHintView& _view;
  const Data::DataProxy::Tutorial::ITutorialDataProxy& _tutorial;
  const Input::IMovementInputHandler& _movementInput;
  engine::Scheduler& _scheduler;
  engine::Disposable _watch;
};

}  // namespace Game::Tutorial
