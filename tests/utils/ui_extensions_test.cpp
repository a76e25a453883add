/*
 * Checks the UI helpers on a real canvas and button: click throttling, alpha, the position above a
 * button's centre, and translated texts. Taps enter as touches through InputState and reach the
 * button as the UI system runs with the stepped frames. The throttle tests therefore control time
 * by stepping and advancing the runtime, while a separate fixture handles the global localisation
 * service.
 */
#include "utils/ui_extensions.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/input/input_state.h"
#include "engine/services/localisation.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_system.h"
#include "support/runtime_fixture.h"

namespace {

using engine::GameObject;
using engine::ui::Button;
using engine::ui::RectTransform;

// A 1080 x 1920 window with one button in its middle, pressed through the UI's event system.
class UiExtensionsTest : public support::RuntimeFixture {
 protected:
  // The canvas covers the window and the button keeps its default place in the middle, so a touch
  // at Center, half of 1080 x 1920, lands on it.
  UiExtensionsTest() {
    ui.SetScreenSize({1080, 1920});
    canvas = &GameObject::Create("Canvas");
    RectTransform::Of(*canvas);
    canvas->AddComponent<engine::ui::Canvas>();
    buttonObject = &GameObject::Create("Button", &canvas->GetTransform());
    rect = &RectTransform::Of(*buttonObject);
    rect->SetSizeDelta({200, 100});
    buttonObject->AddComponent<engine::ui::Image>();
    button = &buttonObject->AddComponent<Button>();
  }

  // Press and release on the button: one frame down, one frame up, one frame for the finger to go.
  void Tap() {
    input.FeedTouchBegan(0, Center);
    StepFrames(1);
    input.FeedTouchEnded(0, Center);
    StepFrames(2);
  }

  static constexpr glm::vec2 Center{540, 960};

  // The order matters: ui is constructed from input, so input must come first and is destroyed
  // last.
  engine::InputState input{GetRuntime()};
  engine::ui::UiSystem ui{GetRuntime(), input};
  // Plain pointers to objects created through GameObject; those to the button and its components
  // dangle once a test destroys it.
  GameObject* canvas;
  GameObject* buttonObject;
  RectTransform* rect;
  Button* button;
};

// The third tap comes less than 200 ms after the ignored second one and still counts, so an
// ignored tap does not extend the window. The fourth follows the third directly and is ignored, so
// each counted tap opens a new window.
TEST_F(UiExtensionsTest, AThrottledButtonTakesTheFirstTapAndIgnoresTapsWithinTheWindow) {
  int actions = 0;
  Utils::Extensions::ActionWithThrottle(
      *button, [&] { ++actions; }, 200);

  Tap();
  EXPECT_EQ(actions, 1);
  Advance(0.05f);
  Tap();  // about 100 ms after the first
  EXPECT_EQ(actions, 1);
  Advance(0.1f);
  Tap();  // about 200 ms after the first: the window is over
  EXPECT_EQ(actions, 2);
  Tap();
  EXPECT_EQ(actions, 2);
}

// A window measured in game time would fail both ways: at scale 4 it would be over before the
// second tap, and at scale 0 it would never end.
TEST_F(UiExtensionsTest, TheThrottleWindowIsRealTimeWhateverTheTimeScale) {
  int actions = 0;
  Utils::Extensions::ActionWithThrottle(
      *button, [&] { ++actions; }, 200);
  GetRuntime().GetTime().SetTimeScale(4.f);
  Tap();
  Advance(0.1f);  // 150 ms of real time, 600 ms of game time
  Tap();
  EXPECT_EQ(actions, 1);
  GetRuntime().GetTime().SetTimeScale(0.f);  // paused game: buttons still answer
  Advance(0.1f);
  Tap();
  EXPECT_EQ(actions, 2);
}

TEST_F(UiExtensionsTest, ClicksInOneFrameCountOnce) {
  int actions = 0;
  Utils::Extensions::ActionWithThrottle(
      *button, [&] { ++actions; }, 200);
  StepFrames(1);
  // Clicks are invoked directly, with no frame stepped between them, so the throttle must hold
  // even when no frame time has passed.
  button->InvokeClick();
  button->InvokeClick();
  EXPECT_EQ(actions, 1);
}

TEST_F(UiExtensionsTest, TheThrottledSubscriptionEndsWithTheButton) {
  auto alive = std::make_shared<int>(0);
  Utils::Extensions::ActionWithThrottle(
      *button, [alive] { ++*alive; }, 200);
  // One owner is this test, the other the copy captured by the subscribed action. Back at 1, the
  // action itself has been destroyed, not merely silenced.
  EXPECT_EQ(alive.use_count(), 2);
  GameObject::DestroyImmediate(*buttonObject);
  EXPECT_EQ(alive.use_count(), 1);
}

TEST_F(UiExtensionsTest, SetAlphaKeepsTheColour) {
  engine::ui::Image& image = *buttonObject->GetComponent<engine::ui::Image>();
  // Three different channel values make a mixed-up or overwritten channel show.
  image.SetColor({0.25f, 0.5f, 0.75f, 1.f});
  Utils::Extensions::SetAlpha(image, 0.4f);
  EXPECT_EQ(image.GetColor(), (engine::Color{0.25f, 0.5f, 0.75f, 0.4f}));
}

// The button is 100 high, so the lift is 100 / 4 = 25. In the half-size window it is drawn 50 high
// and the lift is 12.5, although its size delta has not changed. Layout runs before each reading
// so that positions match the current screen size.
TEST_F(UiExtensionsTest, TheSemiTopPositionIsAQuarterOfTheDrawnHeightAboveTheCentre) {
  rect->SetAnchoredPosition({0, 300});
  ui.Layout();
  const glm::vec3 centre = buttonObject->GetTransform().Position();
  glm::vec3 semiTop = Utils::Extensions::GetSemiTopPosition(*rect);
  EXPECT_FLOAT_EQ(semiTop.x, centre.x);
  EXPECT_NEAR(semiTop.y, centre.y + 25.f, 1e-3f);

  // Half the window: the button is drawn half as high, and so is the lift.
  ui.SetScreenSize({540, 960});
  ui.Layout();
  const glm::vec3 smallCentre = buttonObject->GetTransform().Position();
  semiTop = Utils::Extensions::GetSemiTopPosition(*rect);
  EXPECT_NEAR(semiTop.y, smallCentre.y + 12.5f, 1e-3f);
}

class TranslationTest : public support::RuntimeFixture {
 protected:
  // The service is a local of the test body and is gone by now, so the global pointer is cleared
  // before the base fixture tears down.
  void TearDown() override {
    engine::Localisation::SetInstance(nullptr);
    support::RuntimeFixture::TearDown();
  }
};

TEST_F(TranslationTest, TextsComeFromTheLocalisationServiceWithTheirParameters) {
  // The temporary stream closes at the end of this statement, so the file is complete before
  // Localisation is constructed.
  std::ofstream(DataDir() + "/en.json") << R"({"^S": "s", "^Lvl": "Lvl {0}", "^Both": "{0} of {1}"})";
  engine::Localisation localisation(DataDir(), "en");
  engine::Localisation::SetInstance(&localisation);

  EXPECT_EQ(Utils::Extensions::GetTranslation("^S"), "s");
  const std::vector<std::string> level = {"7"};
  EXPECT_EQ(Utils::Extensions::GetTranslation("^Lvl", level), "Lvl 7");
  const std::vector<std::string> both = {"3", "5"};
  EXPECT_EQ(Utils::Extensions::GetTranslation("^Both", both), "3 of 5");
}

}  // namespace
