/*
 * Shows a hint at the tutorial's first step, then polls the movement input on each update until a
 * direction is non-zero, which hides the hint and ends the polling.
 */
#include "game/tutorial/drag_hint_presenter.h"

#include <glm/glm.hpp>

#include "data/proxies/tutorial/i_tutorial_data_proxy.h"
#include "engine/core/scheduler.h"
#include "input/i_movement_input_handler.h"
#include "screens/tutorial/drag_hint_view.h"

namespace Game::Tutorial {

DragHintPresenter::DragHintPresenter(Screens::Tutorial::DragHintView& view,
                                     const Data::DataProxy::Tutorial::ITutorialDataProxy& tutorial,
                                     const Input::IMovementInputHandler& movementInput, engine::Scheduler& scheduler)
    : _view(view), _tutorial(tutorial), _movementInput(movementInput), _scheduler(scheduler) {}

void DragHintPresenter::Initialize() {
  if (_tutorial.TutorialStep().Value() != Data::Types::TutorialStep::StartedTutorial) return;
  _view.Show();
  _watch = _scheduler.EveryUpdate().Subscribe([this] {
    const glm::vec2 direction = _movementInput.MovementDirection();
    // Only an exact zero on both axes counts as standing still: (0, 0.01) already hides the hint.
    if (direction.x == 0.f && direction.y == 0.f) return;
    _view.Hide();
    // Without this, later frames with movement would call Hide again.
    _watch.Dispose();
  });
}

void DragHintPresenter::Dispose() { _watch.Dispose(); }

}  // namespace Game::Tutorial
