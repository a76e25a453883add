/*
 * Turns each frame's touches or mouse state into press, move and release steps for a small set of
 * pointer slots, and calls the handlers those steps reach. A press hit-tests the layout and stores
 * its targets in the slot; later moves and the release work from those stored targets, and only
 * the click test looks at the layout again. The layout is rebuilt lazily, once it is marked stale
 * by a new frame, a handler call or a forgotten object. Objects being destroyed must be reported
 * through Forget, since slots hold plain pointers across frames.
 */
#include "engine/ui/event_system.h"

#include "engine/core/game_object.h"
#include "engine/core/guarded_call.h"
#include "engine/core/transform.h"
#include "engine/input/input_state.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_layout.h"

namespace engine::ui {

EventSystem::EventSystem(InputState& input, UiLayout& layout) : _input(input), _layout(layout) {
  _pointers.reserve(10);
}

void EventSystem::Process(glm::vec2 screenSize) {
  _screenSize = screenSize;
  // Only marks the layout; a frame without a press or a click test never builds it here.
  _layoutStale = true;
  const int touches = _input.TouchCount();
  if (touches > 0) {
    for (int i = 0; i < touches; ++i) {
      const Touch& touch = _input.GetTouch(i);
      ProcessPointer(touch.fingerId, touch.phase == TouchPhase::Began,
                     touch.phase == TouchPhase::Ended || touch.phase == TouchPhase::Canceled,
                     touch.phase == TouchPhase::Canceled, touch.position);
    }
    return;
  }
  // A press whose finger vanished without an end (the input was reset) ends here, without a click.
  for (Pointer& pointer : _pointers) {
    // Passing true suppresses the click, yet the pointer up and end drag handlers still run, so
    // they can undo their pressed or dragging state.
    if (pointer.pressed && pointer.id != MousePointerId) Release(pointer, pointer.lastPosition, true);
  }
  ProcessPointer(MousePointerId, _input.GetMouseButtonDown(0), _input.GetMouseButtonUp(0), false,
                 _input.MousePosition());
}

// Looks for the slot with this id first, then recycles one that is not pressed, and grows the
// vector last. Growth can move the slots, so a returned reference must not be kept across another
// call.
EventSystem::Pointer& EventSystem::PointerFor(int pointerId) {
  for (Pointer& pointer : _pointers) {
    if (pointer.id == pointerId) return pointer;
  }
  for (Pointer& pointer : _pointers) {
    if (!pointer.pressed) {
      pointer = Pointer{};
      pointer.id = pointerId;
      return pointer;
    }
  }
  Pointer& added = _pointers.emplace_back();
  added.id = pointerId;
  return added;
}

void EventSystem::ProcessPointer(int pointerId, bool pressedNow, bool releasedNow, bool canceled, glm::vec2 position) {
  // A pointer that is neither starting, ending nor already pressed stops here, so a hovering mouse
  // takes up no slot.
  if (!pressedNow && !releasedNow) {
    bool known = false;
    for (const Pointer& pointer : _pointers) known = known || (pointer.id == pointerId && pointer.pressed);
    if (!known) return;
  }
  Pointer& pointer = PointerFor(pointerId);
  if (pressedNow) {
    // A second press without a release in between closes the first one as cancelled, so its
    // handlers get their up event before the new down.
    if (pointer.pressed) Release(pointer, pointer.lastPosition, true);
    Press(pointer, position);
  }
  // Press, move and release run in this order, so a press and release reported in the same frame
  // still give a full down, up and click. Press sets lastPosition, which keeps a fresh press from
  // also counting as a move.
  if (pointer.pressed && position != pointer.lastPosition) Move(pointer, position);
  if (releasedNow && pointer.pressed) Release(pointer, position, canceled);
}

void EventSystem::EnsureLayout() {
  if (!_layoutStale) return;
  _layout.Build(_screenSize, nullptr);
  _layoutStale = false;
}

GameObject* EventSystem::Raycast(glm::vec2 screenPosition) const { return _layout.Raycast(screenPosition); }

bool EventSystem::IsPointerPressed(int pointerId) const {
  for (const Pointer& pointer : _pointers) {
    if (pointer.id == pointerId && pointer.pressed) return true;
  }
  return false;
}

PointerEventData EventSystem::EventFor(const Pointer& pointer, glm::vec2 position) const {
  PointerEventData data;
  data.pointerId = pointer.id;
  data.position = position;
  data.delta = position - pointer.lastPosition;
  data.pressPosition = pointer.pressPosition;
  data.dragging = pointer.dragging;
  return data;
}

// Returns the object that carries the handler, not the component, because Execute later calls all
// matching components on it. The canvas object itself is still examined before the climb stops.
template <class Handler>
GameObject* EventSystem::FindHandler(GameObject* hit) {
  for (GameObject* object = hit; object != nullptr;) {
    if (object->ActiveInHierarchy()) {
      for (int i = 0; i < object->ComponentCount(); ++i) {
        Component& component = object->GetComponentAt(i);
        if (component.IsActiveAndEnabled() && dynamic_cast<Handler*>(&component) != nullptr) return object;
      }
    }
    // The search ends at the tree's canvas.
    if (object->GetComponent<Canvas>() != nullptr) break;
    Transform* parent = object->GetTransform().Parent();
    object = parent != nullptr ? &parent->GetGameObject() : nullptr;
  }
  return nullptr;
}

template <class Handler, class Method>
void EventSystem::Execute(GameObject* target, const PointerEventData& eventData, Method method) {
  if (target == nullptr) return;
  _executing = target;
  _executingGone = false;
  // The count is read again each round because a handler may add or remove components. Once Forget
  // reports the target gone, the loop ends before touching it again.
  for (int i = 0; i < target->ComponentCount() && !_executingGone; ++i) {
    Component& component = target->GetComponentAt(i);
    Handler* handler = dynamic_cast<Handler*>(&component);
    if (handler == nullptr || !component.IsActiveAndEnabled()) continue;
    InvokeGuarded("UI pointer handler", [&] { (handler->*method)(eventData); });
  }
  _executing = nullptr;
  // A handler may have changed the tree.
  _layoutStale = true;
}

void EventSystem::Press(Pointer& pointer, glm::vec2 position) {
  EnsureLayout();
  GameObject* hit = _layout.Raycast(position);
  pointer.pressed = true;
  pointer.dragging = false;
  pointer.eligibleForClick = true;
  pointer.pressPosition = position;
  pointer.lastPosition = position;
  GameObject* downTarget = FindHandler<IPointerDownHandler>(hit);
  // Falling back to the click handler lets an object that only handles clicks be remembered as
  // pressed.
  pointer.pressTarget = downTarget != nullptr ? downTarget : FindHandler<IPointerClickHandler>(hit);
  pointer.dragTarget = FindHandler<IDragHandler>(hit);
  const PointerEventData data = EventFor(pointer, position);
  // The handler runs after the slot is filled in, so Forget can still clear a target that the
  // handler destroys.
  Execute<IPointerDownHandler>(downTarget, data, &IPointerDownHandler::OnPointerDown);
}

void EventSystem::Move(Pointer& pointer, glm::vec2 position) {
  // With a threshold of 10, a press at (100, 100) moved to (106, 108) is exactly 10 away and
  // starts the drag. The first OnDrag follows in the same call.
  if (pointer.dragTarget != nullptr && !pointer.dragging &&
      glm::length(position - pointer.pressPosition) >= _dragThreshold) {
    pointer.dragging = true;
    Execute<IBeginDragHandler>(pointer.dragTarget, EventFor(pointer, position), &IBeginDragHandler::OnBeginDrag);
    // A drag taken by something else than what was pressed ends that press without a click.
    if (pointer.pressTarget != nullptr && pointer.pressTarget != pointer.dragTarget) {
      GameObject* pressed = pointer.pressTarget;
      pointer.pressTarget = nullptr;
      pointer.eligibleForClick = false;
      Execute<IPointerUpHandler>(pressed, EventFor(pointer, position), &IPointerUpHandler::OnPointerUp);
    }
  }
  // The target is tested again because the begin drag handler may have destroyed it, and Forget
  // then nulls it.
  if (pointer.dragging && pointer.dragTarget != nullptr) {
    Execute<IDragHandler>(pointer.dragTarget, EventFor(pointer, position), &IDragHandler::OnDrag);
  }
  // Updated last, since EventFor measures delta from the previous position.
  pointer.lastPosition = position;
}

void EventSystem::Release(Pointer& pointer, glm::vec2 position, bool canceled) {
  // Captured before the slot is reset, so the handlers below still see whether the pointer was
  // dragging.
  const PointerEventData data = EventFor(pointer, position);
  const bool eligible = pointer.eligibleForClick && !canceled;
  pointer.pressed = false;
  // The targets stay in the pointer while their handlers run, so one destroyed meanwhile is dropped.
  Execute<IPointerUpHandler>(pointer.pressTarget, data, &IPointerUpHandler::OnPointerUp);
  if (eligible && pointer.pressTarget != nullptr) {
    // The up handler may have moved or removed elements, so the click is tested against a fresh
    // layout.
    EnsureLayout();
    // Comparing handler objects rather than raw hits means a press on a button's label and a
    // release on its background still click the button.
    if (FindHandler<IPointerClickHandler>(_layout.Raycast(position)) == pointer.pressTarget) {
      Execute<IPointerClickHandler>(pointer.pressTarget, data, &IPointerClickHandler::OnPointerClick);
    }
  }
  if (pointer.dragging) Execute<IEndDragHandler>(pointer.dragTarget, data, &IEndDragHandler::OnEndDrag);
  // Frees the slot for any pointer id and clears its targets.
  pointer = Pointer{};
  pointer.id = data.pointerId;
}

void EventSystem::Forget(const GameObject& object) {
  for (Pointer& pointer : _pointers) {
    if (pointer.pressTarget == &object) pointer.pressTarget = nullptr;
    if (pointer.dragTarget == &object) pointer.dragTarget = nullptr;
  }
  if (_executing == &object) _executingGone = true;
  _layoutStale = true;
}

}  // namespace engine::ui
