/*
 * Gives UI tests a runtime, touch input and a UI system, plus short ways to build element trees
 * and play gestures on them. A test builds its tree with the Make helpers, then feeds touches; the
 * touch helpers step frames themselves, so the effects can be checked as soon as they return.
 * PointerRecorder turns the pointer events that reach an object into strings, which lets a test
 * compare their order as a plain list.
 */
#pragma once

#include <string>
#include <vector>

#include <glm/glm.hpp>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "engine/input/input_state.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_mask.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_system.h"
#include "support/runtime_fixture.h"

namespace ui_test {

using engine::GameObject;
using engine::Transform;
using namespace engine::ui;

// Compares edge by edge with non-fatal checks, so a failure shows which edges are off and the test
// carries on.
inline void ExpectRect(const Rect& actual, const Rect& expected, float tolerance = 1e-3f) {
  EXPECT_NEAR(actual.min.x, expected.min.x, tolerance);
  EXPECT_NEAR(actual.min.y, expected.min.y, tolerance);
  EXPECT_NEAR(actual.max.x, expected.max.x, tolerance);
  EXPECT_NEAR(actual.max.y, expected.max.y, tolerance);
}

// A handler that writes down what reaches it, as "<object>:<event>".
class PointerRecorder final : public engine::ComponentOf<PointerRecorder>,
                              public IPointerDownHandler,
                              public IPointerUpHandler,
                              public IPointerClickHandler,
                              public IBeginDragHandler,
                              public IDragHandler,
                              public IEndDragHandler {
 public:
  // The log is borrowed, not owned, and must outlive the recorder. Several recorders can share
  // one, which shows the order of events across objects.
  explicit PointerRecorder(std::vector<std::string>* log) : _log(log) {}
  void OnPointerDown(const PointerEventData& data) override { Write("down", data); }
  void OnPointerUp(const PointerEventData& data) override { Write("up", data); }
  void OnPointerClick(const PointerEventData& data) override { Write("click", data); }
  void OnBeginDrag(const PointerEventData& data) override { Write("begin", data); }
  void OnDrag(const PointerEventData& data) override {
    Write("drag", data);
    // The log holds only names, so the data of the latest drag is kept here for tests that check
    // its values.
    lastDrag = data;
  }
  void OnEndDrag(const PointerEventData& data) override { Write("end", data); }

  PointerEventData lastDrag;

 private:
  void Write(const char* what, const PointerEventData&) { _log->push_back(GetGameObject().Name() + ":" + what); }
  std::vector<std::string>* _log;
};

// A runtime with input and a UI system on a 1080 x 1920 window, and helpers to build trees and touch.
class UiFixture : public support::RuntimeFixture {
 protected:
  UiFixture() { ui.SetScreenSize({1080, 1920}); }

  GameObject& MakeCanvas(const char* name = "Canvas") {
    GameObject& object = GameObject::Create(name);
    RectTransform::Of(object);
    object.AddComponent<Canvas>();
    return object;
  }

  // An element anchored at one point of its parent (or stretched between two), sized and placed.
  GameObject& MakeElement(const char* name, GameObject& parent, glm::vec2 anchorMin, glm::vec2 anchorMax,
                          glm::vec2 sizeDelta, glm::vec2 anchoredPosition = {0, 0}) {
    GameObject& object = GameObject::Create(name, &parent.GetTransform());
    RectTransform& rect = RectTransform::Of(object);
    // Where the two anchors differ on an axis, the size is added to the span between them: anchors
    // (0, 0) and (1, 0) with a size of (0, 200) make a full-width strip 200 high.
    rect.SetAnchors(anchorMin, anchorMax);
    rect.SetSizeDelta(sizeDelta);
    rect.SetAnchoredPosition(anchoredPosition);
    return object;
  }

  // Anchored at the parent's lower-left corner, so under a canvas at scale 1 the centre is also
  // the screen point to touch.
  GameObject& MakeImage(const char* name, GameObject& parent, glm::vec2 center, glm::vec2 size) {
    GameObject& object = MakeElement(name, parent, {0, 0}, {0, 0}, size, center);
    object.AddComponent<Image>();
    return object;
  }

  void Frame() { GetRuntime().Step(1.f / 60); }
  void TouchDown(glm::vec2 at, int finger = 0) {
    input.FeedTouchBegan(finger, at);
    Frame();
  }
  void TouchMove(glm::vec2 to, int finger = 0) {
    input.FeedTouchMoved(finger, to);
    Frame();
  }
  void TouchUp(glm::vec2 at, int finger = 0) {
    input.FeedTouchEnded(finger, at);
    Frame();
    Frame();  // the finger is gone after its end frame
  }
  // Takes three frames in all: one for the press and two for the release.
  void Tap(glm::vec2 at) {
    TouchDown(at);
    TouchUp(at);
  }

  // Must stay declared before the UI system, whose constructor takes it.
  engine::InputState input{GetRuntime()};
  UiSystem ui{GetRuntime(), input};
  std::vector<std::string> events;
};

}  // namespace ui_test
