/*
 * Plays UI cues from animator triggers and checks what they do to a label's scale, text colour,
 * opacity and position. The fixture puts an Animator and a UiCueAnimator on one counter object,
 * with the label as its child. A test adds cues, sets a trigger on the animator and advances time;
 * the cue animator then takes the trigger and moves the label. The checks look at the middle of a
 * cue and again after its end, where the label must be back at rest.
 */
#include "engine/animation/ui_cue_animator.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/animation/animator.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/text.h"
#include "support/runtime_fixture.h"

namespace {

using engine::Animator;
using engine::GameObject;
using engine::UiCueAnimator;
using Kind = UiCueAnimator::Kind;

// A counter as a screen holds it: an animator with its triggers, a cue animator reading them, and a label
// with a text and a canvas group that the cues act on.
class UiCueAnimatorTest : public support::RuntimeFixture {
 public:
  // Public, unlike the rest of the fixture's setup, because the case table outside the class names
  // these values.
  enum class Measure { Scale, Green, Alpha };

 protected:
  void SetUp() override {
    counter = &GameObject::Create("Counter");
    animator = &counter->AddComponent<Animator>();
    label = &GameObject::Create("Label", &counter->GetTransform());
    label->GetTransform().SetLocalPosition({10.f, 20.f, 0.f});
    text = &label->AddComponent<engine::ui::Text>("7 / 20");
    group = &label->AddComponent<engine::ui::CanvasGroup>();
    // Hidden is the rest state of a fade cue, so the group starts at 0 and must return there.
    group->SetAlpha(0.f);
    cues = &counter->AddComponent<UiCueAnimator>();
  }

  UiCueAnimator::Cue Cue(Kind kind, const char* trigger) {
    UiCueAnimator::Cue cue;
    cue.kind = kind;
    cue.trigger = Animator::StringToHash(trigger);
    cue.target = label;
    // Punches and flashes are timed by the duration of 0.3 s. A fade cue takes fade + hold + fade
    // = 0.1 + 0.2 + 0.1 = 0.4 s instead, so the waits in the tests must outlast the longer of the
    // two.
    cue.duration = 0.3f;
    cue.fade = 0.1f;
    cue.hold = 0.2f;
    return cue;
  }

  float Read(Measure measure) const {
    switch (measure) {
      case Measure::Scale: return Scale();
      case Measure::Green: return Green();
      case Measure::Alpha: return group->Alpha();
    }
    return 0.f;
  }
  float Scale() const { return label->GetTransform().LocalScale().x; }
  float Red() const { return text->GetColor().r; }
  // White text flashing to red keeps its red at 1 while green falls from 1 to 0, so green is the
  // channel that shows the flash.
  float Green() const { return text->GetColor().g; }

  GameObject* counter = nullptr;
  GameObject* label = nullptr;
  Animator* animator = nullptr;
  engine::ui::Text* text = nullptr;
  engine::ui::CanvasGroup* group = nullptr;
  UiCueAnimator* cues = nullptr;
};

// What each kind of cue moves: the value at rest, the value half-way through the cue.
struct CueCase {
  const char* name;
  Kind kind;
  UiCueAnimatorTest::Measure measure;
  float rest;
  float middle;
};

// Joins the fixture with a test parameter, so that one test body runs once for each kind of cue in
// the table below.
class UiCueKinds : public UiCueAnimatorTest, public ::testing::WithParamInterface<CueCase> {};

TEST_P(UiCueKinds, ATriggerPlaysTheCueOnceAndItComesBackToRest) {
  const CueCase& c = GetParam();
  UiCueAnimator::Cue cue = Cue(c.kind, "Play");
  cue.amplitude = 0.2f;
  cue.color = engine::Color{1.f, 0.f, 0.f, 1.f};
  text->SetColor(engine::Color{1.f, 1.f, 1.f, 1.f});
  cues->AddCue(cue);
  StepFrames(2);
  EXPECT_FLOAT_EQ(Read(c.measure), c.rest) << "nothing plays before the trigger";

  animator->SetTrigger("Play");
  // Half of the 0.3 s duration is the peak of a punch or flash. For the fade it is past the 0.1 s
  // fade-in and inside the hold, so the group is fully shown.
  Advance(0.15f);
  EXPECT_NEAR(Read(c.measure), c.middle, 0.02f);
  EXPECT_FALSE(animator->IsTriggerSet("Play")) << "the cue took the trigger";
  EXPECT_EQ(animator->TriggerCount("Play"), 1) << "the animator still counts it";
  EXPECT_TRUE(cues->IsPlaying());

  // The total is now 0.45 s, past both the 0.3 s and the 0.4 s cues.
  Advance(0.3f);
  EXPECT_FLOAT_EQ(Read(c.measure), c.rest);
  EXPECT_FALSE(cues->IsPlaying());
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, UiCueKinds,
    ::testing::Values(CueCase{"ScalePunch", Kind::ScalePunch, UiCueAnimatorTest::Measure::Scale, 1.f, 1.2f},
                      CueCase{"ColorFlash", Kind::ColorFlash, UiCueAnimatorTest::Measure::Green, 1.f, 0.f},
                      CueCase{"FadeInOut", Kind::FadeInOut, UiCueAnimatorTest::Measure::Alpha, 0.f, 1.f}),
    [](const auto& paramInfo) { return std::string(paramInfo.param.name); });

TEST_F(UiCueAnimatorTest, OneTriggerDrivesEveryCueOfItAndNoOther) {
  cues->AddCue(Cue(Kind::ScalePunch, "HighlightInRed"));
  UiCueAnimator::Cue flash = Cue(Kind::ColorFlash, "HighlightInRed");
  flash.color = engine::Color{1.f, 0.f, 0.f, 1.f};
  cues->AddCue(flash);
  cues->AddCue(Cue(Kind::FadeInOut, "Show"));
  text->SetColor(engine::Color{1.f, 1.f, 1.f, 1.f});

  animator->SetTrigger("HighlightInRed");
  Advance(0.1f);
  EXPECT_GT(Scale(), 1.05f);
  EXPECT_LT(Green(), 0.5f);
  EXPECT_EQ(group->Alpha(), 0.f) << "the other trigger's cue rests";
}

TEST_F(UiCueAnimatorTest, FiringAgainMidCueStartsItOverAndItStillEndsAtRest) {
  UiCueAnimator::Cue fade = Cue(Kind::FadeInOut, "SubtractTokens");
  fade.offset = {0.f, -60.f, 0.f};
  cues->AddCue(fade);
  animator->SetTrigger("SubtractTokens");
  Advance(0.3f);  // fading out
  const float fadingOut = group->Alpha();
  EXPECT_LT(fadingOut, 1.f);
  // The label started at y = 20 with an offset of -60, so a y below -10 means more than half of
  // the drift is done.
  EXPECT_LT(label->GetTransform().LocalPosition().y, 20.f - 30.f) << "the label drifts by its offset";

  animator->SetTrigger("SubtractTokens");
  Advance(0.15f);
  // The second firing is 0.15 s old, which is inside its hold. Had the first cue simply run on, it
  // would have ended at 0.4 s and the group would be hidden by now.
  EXPECT_FLOAT_EQ(group->Alpha(), 1.f) << "started over: fully shown again";
  Advance(0.4f);
  EXPECT_FLOAT_EQ(group->Alpha(), 0.f);
  // The restart came while the label was displaced. Taking that displaced position as the new rest
  // would leave the label off its place here.
  EXPECT_EQ(label->GetTransform().LocalPosition(), glm::vec3(10.f, 20.f, 0.f));
}

TEST_F(UiCueAnimatorTest, AnElementTheLayoutMovedBetweenCuesEndsTheNextCueAtItsNewPlace) {
  UiCueAnimator::Cue fade = Cue(Kind::FadeInOut, "Show");
  fade.offset = {0.f, 40.f, 0.f};
  cues->AddCue(fade);
  animator->SetTrigger("Show");
  Advance(0.6f);
  label->GetTransform().SetLocalPosition({30.f, 50.f, 0.f});  // a new window size, say
  animator->SetTrigger("Show");
  Advance(0.6f);
  // The rest position has to be read anew for the second cue; one remembered from the first would
  // drag the label back to (10, 20).
  EXPECT_EQ(label->GetTransform().LocalPosition(), glm::vec3(30.f, 50.f, 0.f));
}

TEST_F(UiCueAnimatorTest, AnElementHiddenMidCueComesBackAtRest) {
  cues->AddCue(Cue(Kind::ScalePunch, "Show"));
  animator->SetTrigger("Show");
  Advance(0.1f);
  // Makes sure the punch is under way, since otherwise the checks after hiding would pass without
  // proving anything.
  ASSERT_GT(Scale(), 1.f);
  counter->SetActive(false);
  // No frame runs between hiding and this check, so deactivation itself has to restore the scale.
  EXPECT_FLOAT_EQ(Scale(), 1.f);
  counter->SetActive(true);
  Advance(0.5f);
  EXPECT_FLOAT_EQ(Scale(), 1.f);
}

}  // namespace
