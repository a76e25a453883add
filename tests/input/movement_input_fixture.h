/*
 * Builds a small town-like UI in code and lets tests steer the movement panel with simulated
 * fingers. Down, MoveTo and Up each feed one touch event and step one frame, so a test can read
 * the panel's direction right after the call. The touches pass through the input state and the UI
 * system, which decides whether the panel or the button gets a press.
 */
#pragma once

#include <glm/vec2.hpp>
#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "engine/input/input_state.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_system.h"
#include "input/player_movement_panel.h"
#include "support/runtime_fixture.h"

namespace input_test {

// A 1080 x 1920 window whose UI is the town's: the movement panel covers it at the back and a button
// (440..640 x 910..1010) lies above it. Fingers go through the real input state and event system.
class MovementInputFixture : public support::RuntimeFixture {
 protected:
  MovementInputFixture() {
    ui.SetScreenSize({1080, 1920});
    engine::GameObject& canvas = engine::GameObject::Create("Canvas");
    engine::ui::RectTransform::Of(canvas);
    canvas.AddComponent<engine::ui::Canvas>();

    engine::GameObject& panelObject = engine::GameObject::Create("MovementPanel", &canvas.GetTransform());
    engine::ui::RectTransform::Of(panelObject).Stretch();
    // The image is what presses hit; zero alpha hides the panel without letting them through.
    panelObject.AddComponent<engine::ui::Image>().SetColor({0, 0, 0, 0});
    panel = &panelObject.AddComponent<Input::PlayerMovementPanel>();

    // Created after the panel, so this later sibling lies above it and gets the presses they
    // share.
    button = &engine::GameObject::Create("Button", &canvas.GetTransform());
    engine::ui::RectTransform& rect = engine::ui::RectTransform::Of(*button);
    // With both anchors in the lower left corner the position is the button's centre: 540 ± 100
    // across and 960 ± 50 up.
    rect.SetAnchors({0, 0}, {0, 0});
    rect.SetSizeDelta({200, 100});
    rect.SetAnchoredPosition({540, 960});
    button->AddComponent<engine::ui::Image>();
    button->AddComponent<engine::ui::Button>();
  }

  void Frame() { GetRuntime().Step(FrameSeconds); }
  void Down(glm::vec2 at, int finger = 0) {
    input.FeedTouchBegan(finger, at);
    Frame();
  }
  void MoveTo(glm::vec2 to, int finger = 0) {
    input.FeedTouchMoved(finger, to);
    Frame();
  }
  void Up(glm::vec2 at, int finger = 0) {
    input.FeedTouchEnded(finger, at);
    Frame();
  }

  static constexpr glm::vec2 OnButton{540, 960};

  // The UI system takes the input state by reference, so the input state has to be declared first.
  engine::InputState input{GetRuntime()};
  engine::ui::UiSystem ui{GetRuntime(), input};
  Input::PlayerMovementPanel* panel = nullptr;
  engine::GameObject* button = nullptr;
};

// Directions come from a normalization, so each component is compared with a small tolerance.
inline void ExpectDirection(glm::vec2 actual, glm::vec2 expected) {
  EXPECT_NEAR(actual.x, expected.x, 1e-5f);
  EXPECT_NEAR(actual.y, expected.y, 1e-5f);
}

}  // namespace input_test
