#pragma once

#include <glm/glm.hpp>

namespace engine::ui {

// What the event system tells a pointer handler. Positions are screen pixels, origin bottom-left, y up.
struct PointerEventData {
  int pointerId = 0;  // the finger id of a touch; MousePointerId for the mouse
  glm::vec2 position{0.f};
  glm::vec2 delta{0.f};          // since the previous event of this pointer
  glm::vec2 pressPosition{0.f};  // where the press began
  bool dragging = false;
};

inline constexpr int MousePointerId = -1;

// Components implement these to hear of presses on their object or on elements below it in the tree
// that have no handler of their own. Only active, enabled components hear anything.
class IPointerDownHandler {
 public:
  virtual ~IPointerDownHandler() = default;
  virtual void OnPointerDown(const PointerEventData& eventData) = 0;
};

// Sent to the object that took the press, wherever the pointer is released.
class IPointerUpHandler {
 public:
  virtual ~IPointerUpHandler() = default;
  virtual void OnPointerUp(const PointerEventData& eventData) = 0;
};

// A press and a release on the same element.
class IPointerClickHandler {
 public:
  virtual ~IPointerClickHandler() = default;
  virtual void OnPointerClick(const PointerEventData& eventData) = 0;
};

class IBeginDragHandler {
 public:
  virtual ~IBeginDragHandler() = default;
  virtual void OnBeginDrag(const PointerEventData& eventData) = 0;
};

// Every pointer move once a drag has begun (the pointer left the drag threshold around the press).
class IDragHandler {
 public:
  virtual ~IDragHandler() = default;
  virtual void OnDrag(const PointerEventData& eventData) = 0;
};

class IEndDragHandler {
 public:
  virtual ~IEndDragHandler() = default;
  virtual void OnEndDrag(const PointerEventData& eventData) = 0;
};

// A handler that still takes presses under a dim (CanvasGroup::DimsBeneath): the town's movement panel,
// so that a finger walks on while a popup covers the town. It only marks the component; an element under
// a dim is pressed only when it or an object above it, up to its canvas, has one.
class IPressedUnderDims {
 public:
  virtual ~IPressedUnderDims() = default;
};

}  // namespace engine::ui
