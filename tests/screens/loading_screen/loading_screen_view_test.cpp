/*
 * Drives the loading screen's text pulse frame by frame and checks the alpha it leaves on the
 * text. The fixture builds a cover object with a text child, hands the view its text, scheduler
 * and clock, and leaves it hidden. Each test then shows the cover, steps frames and compares alpha
 * changes with the step one frame should make, so the expectations follow the view's own pulse
 * constants.
 */
#include "screens/loading_screen/loading_screen_view.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/ui/text.h"
#include "support/runtime_fixture.h"

namespace {

using engine::GameObject;
using Screens::LoadingScreen::LoadingScreenView;

constexpr float Frame = 1.f / 60;
constexpr float StepPerFrame = LoadingScreenView::PulseRate * Frame;

class LoadingScreenViewTest : public support::RuntimeFixture {
 protected:
  LoadingScreenViewTest() {
    GameObject& object = GameObject::Create("LoadingScreen");
    view = &object.AddComponent<LoadingScreenView>();
    text = &GameObject::Create("LoadingText", &object.GetTransform()).AddComponent<engine::ui::Text>("Loading...");
    // Three different colour channels, so a pulse that wrote more than alpha would show up; alpha
    // starts at full, so the first swing goes down.
    text->SetColor({0.2f, 0.4f, 0.6f, 1.f});
    view->SetLoadingText(text);
    view->Construct(GetScheduler(), GetRuntime().GetTime());
    view->SetLoadingStatus(false);
  }

  float Alpha() const { return text->Alpha(); }

  LoadingScreenView* view;
  engine::ui::Text* text;
};

TEST_F(LoadingScreenViewTest, TheTextSwingsBetweenSevenTenthsAndFullAlphaInAboutSixTenthsOfASecondPerHalf) {
  StepFrames(1);
  view->SetLoadingStatus(true);
  EXPECT_TRUE(view->GetGameObject().ActiveSelf());

  float lowest = 1.f;
  float highest = 0.f;
  int framesDown = 0;
  float previous = Alpha();
  bool turned = false;
  for (int frame = 0; frame < 60 * 4; ++frame) {
    StepFrames(1);
    const float alpha = Alpha();
    // Holds on the turning frames too: alpha is not clamped at a bound but may pass it by up to
    // one step, which the range checks below allow for.
    EXPECT_NEAR(std::abs(alpha - previous), StepPerFrame, 1e-4f) << "frame " << frame;
    // Latches at the first rise, so only the first descent is counted, not the later ones within
    // the four seconds.
    if (!turned && alpha > previous) turned = true;
    if (!turned) ++framesDown;
    lowest = std::min(lowest, alpha);
    highest = std::max(highest, alpha);
    previous = alpha;
  }
  EXPECT_GE(lowest, LoadingScreenView::PulseLowAlpha - StepPerFrame - 1e-4f);
  EXPECT_LE(lowest, LoadingScreenView::PulseLowAlpha);
  EXPECT_LE(highest, LoadingScreenView::PulseHighAlpha + StepPerFrame + 1e-4f);
  EXPECT_NEAR(framesDown * Frame, 0.6f, 2 * Frame);
  // Red, green and blue stay.
  EXPECT_FLOAT_EQ(text->GetColor().r, 0.2f);
  EXPECT_FLOAT_EQ(text->GetColor().b, 0.6f);
}

TEST_F(LoadingScreenViewTest, ShowingTwiceLeavesOnePulseRunning) {
  StepFrames(1);
  view->SetLoadingStatus(true);
  view->SetLoadingStatus(true);
  const float before = Alpha();
  StepFrames(1);
  // Two pulses running together would lower alpha by two steps in this frame.
  EXPECT_NEAR(before - Alpha(), StepPerFrame, 1e-5f);
  EXPECT_TRUE(view->IsPulsing());
}

TEST_F(LoadingScreenViewTest, HidingKeepsTheAlphaAndTheNextShowingGoesDownFromIt) {
  StepFrames(1);
  view->SetLoadingStatus(true);
  // Hidden on the way up, at about 0.85.
  bool rising = false;
  float previous = Alpha();
  // Alpha also passes 0.85 on the way down, so the loop waits for a rise as well.
  for (int frame = 0; frame < 60 * 3 && !(rising && Alpha() >= 0.85f); ++frame) {
    StepFrames(1);
    rising = Alpha() > previous;
    previous = Alpha();
  }
  ASSERT_TRUE(rising);
  view->SetLoadingStatus(false);
  const float kept = Alpha();
  EXPECT_NEAR(kept, 0.85f, StepPerFrame);
  EXPECT_FALSE(view->GetGameObject().ActiveSelf());
  EXPECT_FALSE(view->IsPulsing());
  Advance(1.f);
  EXPECT_FLOAT_EQ(Alpha(), kept);

  view->SetLoadingStatus(true);
  EXPECT_NEAR(Alpha(), kept - StepPerFrame, 1e-5f);  // the first step comes with the showing
  StepFrames(1);
  EXPECT_NEAR(Alpha(), kept - 2 * StepPerFrame, 1e-5f);
}

TEST_F(LoadingScreenViewTest, DeactivatingTheCoverFromElsewhereStopsThePulse) {
  view->SetLoadingStatus(true);
  StepFrames(5);
  // Goes around SetLoadingStatus, so the pulse has to end on the deactivation alone.
  view->GetGameObject().SetActive(false);
  const float stopped = Alpha();
  StepFrames(5);
  EXPECT_FLOAT_EQ(Alpha(), stopped);
  EXPECT_FALSE(view->IsPulsing());
}

}  // namespace
