#pragma once

#include <vector>

#include <glm/glm.hpp>

#include "engine/ui/pointer_handlers.h"

namespace engine {
class GameObject;
class InputState;
}  // namespace engine

namespace engine::ui {

class UiLayout;

// Turns the frame's touches (or, with no finger down, the left mouse button) into pointer events on
// the UI tree, the way phones' UI toolkits do:
// - a press goes to the topmost element under the pointer whose graphic is a raycast target and that no
//   canvas group keeps from blocking; the events go to the nearest object, from that element up to its
//   canvas, with an active, enabled handler for them (buttons, the movement panel...);
// - pointer down to that down handler; up to the same object when the pointer lifts, wherever it is;
// - click when the press and the release are on the same click handler;
// - begin drag / drag / end drag to the nearest drag handler once the pointer has moved the drag
//   threshold away from the press (a drag taken by another object than the press cancels the click).
// An exception in a handler is logged and the other handlers still run.
class EventSystem {
 public:
  static constexpr float DefaultDragThreshold = 10.f;  // pixels

  EventSystem(InputState& input, UiLayout& layout);

  // Reads the frame's input and delivers the events. Lays the UI out afresh before it looks at it.
  void Process(glm::vec2 screenSize);

  float DragThreshold() const { return _dragThreshold; }
  void SetDragThreshold(float pixels) { _dragThreshold = pixels; }
  // The object a press at this point would hit (the layout as of the last pass).
  GameObject* Raycast(glm::vec2 screenPosition) const;
  // Whether a pointer is pressed on some UI element now.
  bool IsPointerPressed(int pointerId) const;

  // Drops every reference to an object that is going away.
  void Forget(const GameObject& object);

 private:
  struct Pointer {
    int id = 0;
    bool pressed = false;
    bool dragging = false;
    bool eligibleForClick = false;
    glm::vec2 pressPosition{0.f};
    glm::vec2 lastPosition{0.f};
    GameObject* pressTarget = nullptr;  // took the pointer down (or would take the click)
    GameObject* dragTarget = nullptr;
  };

  void ProcessPointer(int pointerId, bool pressedNow, bool releasedNow, bool canceled, glm::vec2 position);
  void Press(Pointer& pointer, glm::vec2 position);
  void Move(Pointer& pointer, glm::vec2 position);
  void Release(Pointer& pointer, glm::vec2 position, bool canceled);
  Pointer& PointerFor(int pointerId);
  void EnsureLayout();
  PointerEventData EventFor(const Pointer& pointer, glm::vec2 position) const;

  template <class Handler>
  static GameObject* FindHandler(GameObject* hit);
  template <class Handler, class Method>
  void Execute(GameObject* target, const PointerEventData& eventData, Method method);

  InputState& _input;
  UiLayout& _layout;
  std::vector<Pointer> _pointers;
  glm::vec2 _screenSize{0.f};
  float _dragThreshold = DefaultDragThreshold;
  bool _layoutStale = true;
  GameObject* _executing = nullptr;
  bool _executingGone = false;
};

}  // namespace engine::ui
