/*
 * Drives an Animator frame by frame and checks the parameters it stores and the poses its
 * procedural clips give to child transforms. The fixture builds a Character with a Body one unit
 * up and an animator on the Character; a test adds clips aimed at a part, sets parameters, steps
 * frames and reads the part back. Parameters act at the next stepped frame, so the order of set,
 * step and read matters. A frame lasts a sixtieth of a second, which ties the frame counts to the
 * durations and cycles expected.
 */
#include "engine/animation/animator.h"

#include <gtest/gtest.h>

#include <glm/gtc/constants.hpp>

#include "engine/animation/register_animation_components.h"
#include "engine/core/component_registry.h"
#include "engine/core/game_object.h"
#include "support/runtime_fixture.h"

namespace {

using engine::Animator;
using engine::GameObject;
using engine::ProceduralClip;
using engine::ProceduralClipKind;

class AnimatorTest : public support::RuntimeFixture {
 protected:
  void SetUp() override {
    character = &GameObject::Create("Character");
    body = &GameObject::Create("Body", &character->GetTransform());
    // This resting height is the base of the later expectations: a bob of 0.2 peaks at 1 + 0.2 =
    // 1.2, and a pose offset of 0.5 ends at 1.5.
    body->GetTransform().SetLocalPosition({0.f, 1.f, 0.f});
    animator = &character->AddComponent<Animator>();
  }

  // Aims the clip at the fixture's Body; a test with other parts must replace the target before
  // AddClip. An empty name leaves the id 0, with which a Bob clip moves without any parameter
  // being set.
  ProceduralClip Clip(ProceduralClipKind kind, std::string_view parameter) {
    ProceduralClip clip;
    clip.kind = kind;
    clip.target = &body->GetTransform();
    clip.parameter = parameter.empty() ? 0 : Animator::StringToHash(parameter);
    return clip;
  }

  GameObject* character = nullptr;
  GameObject* body = nullptr;
  Animator* animator = nullptr;
};

TEST_F(AnimatorTest, ParametersByNameAndByIdAreTheSame) {
  const int movingSpeed = Animator::StringToHash("MovingSpeed");
  EXPECT_EQ(movingSpeed, Animator::StringToHash("MovingSpeed"));
  EXPECT_NE(movingSpeed, Animator::StringToHash("IsWithMoney"));
  EXPECT_FALSE(animator->HasParameter(movingSpeed));
  animator->SetFloat(movingSpeed, 0.75f);
  EXPECT_TRUE(animator->HasParameter(movingSpeed));
  EXPECT_FLOAT_EQ(animator->GetFloat("MovingSpeed"), 0.75f);
  animator->SetBool("IsWithMoney", true);
  EXPECT_TRUE(animator->GetBool(Animator::StringToHash("IsWithMoney")));
  EXPECT_FLOAT_EQ(animator->GetFloat("Unknown"), 0.f);

  animator->SetTrigger("Show");
  animator->SetTrigger("Show");
  EXPECT_TRUE(animator->IsTriggerSet("Show"));
  EXPECT_EQ(animator->TriggerCount("Show"), 2);
  animator->ResetTrigger("Show");
  EXPECT_FALSE(animator->IsTriggerSet("Show"));
  EXPECT_EQ(animator->TriggerCount("Show"), 2);
}

TEST_F(AnimatorTest, WalkBobsWhileMovingAndSettlesBackWhenStopped) {
  ProceduralClip walk = Clip(ProceduralClipKind::Walk, "MovingSpeed");
  walk.amplitude = 0.2f;
  walk.angle = 8.f;
  walk.frequency = 2.f;
  animator->AddClip(walk);

  StepFrames(30);
  EXPECT_FLOAT_EQ(body->GetTransform().LocalPosition().y, 1.f) << "standing still: no bob";

  animator->SetFloat("MovingSpeed", 1.f);
  float highest = 1.f;
  // Single steps let the loop catch the peak, which the last frame alone could miss; at speed 1
  // and frequency 2 the 60 frames cover about two cycles.
  for (int i = 0; i < 60; ++i) {
    StepFrames(1);
    highest = std::max(highest, body->GetTransform().LocalPosition().y);
  }
  EXPECT_GT(highest, 1.15f);
  EXPECT_LE(highest, 1.2f + 1e-4f);
  EXPECT_GT(animator->Clips()[0].cycle + animator->Clips()[0].weight, 0.f);

  animator->SetFloat("MovingSpeed", 0.f);
  StepFrames(60);
  EXPECT_NEAR(body->GetTransform().LocalPosition().y, 1.f, 1e-3f);
  // For unit quaternions the dot product is the cosine of half the angle between them, so this
  // allows about 1.6 degrees; a leftover turn of 8 degrees would give 0.9976 and fail.
  EXPECT_NEAR(glm::dot(body->GetTransform().LocalRotation(), glm::quat(1, 0, 0, 0)), 1.f, 1e-4f);
}

TEST_F(AnimatorTest, FasterWalkingCyclesFaster) {
  ProceduralClip walk = Clip(ProceduralClipKind::Walk, "MovingSpeed");
  walk.frequency = 1.f;
  animator->AddClip(walk);
  animator->SetFloat("MovingSpeed", 0.25f);
  StepFrames(60);
  EXPECT_NEAR(animator->Clips()[0].cycle, 0.25f, 1e-3f);
  animator->SetFloat("MovingSpeed", 0.5f);
  StepFrames(60);
  // The cycle adds up frame by frame: 1 s at 0.25 plus 1 s at 0.5 gives 0.75. Multiplying the
  // whole 2 s by the current speed would give 1.0, a jump in phase.
  EXPECT_NEAR(animator->Clips()[0].cycle, 0.75f, 1e-3f);
}

TEST_F(AnimatorTest, TriggerPunchesTheScaleOnceAndIsUsedUp) {
  ProceduralClip punch = Clip(ProceduralClipKind::ScalePunch, "Show");
  punch.amplitude = 0.2f;
  punch.duration = 0.2f;
  animator->AddClip(punch);
  animator->SetTrigger("Show");
  StepFrames(6);  // 0.1 s: the top of the punch
  EXPECT_NEAR(body->GetTransform().LocalScale().x, 1.2f, 1e-3f);
  EXPECT_FALSE(animator->IsTriggerSet("Show"));
  // Frame 13 is at about 0.217 s, one frame past the 0.2 s duration, so rounding in the summed
  // time cannot leave a trace of the punch.
  StepFrames(7);
  EXPECT_FLOAT_EQ(body->GetTransform().LocalScale().x, 1.f);
}

TEST_F(AnimatorTest, BoolPoseBlendsInAndOut) {
  ProceduralClip pose = Clip(ProceduralClipKind::BoolPose, "IsWithMoney");
  pose.offset = {0.f, 0.5f, 0.f};
  pose.duration = 0.25f;
  animator->AddClip(pose);
  animator->SetBool("IsWithMoney", true);
  StepFrames(15);
  EXPECT_NEAR(body->GetTransform().LocalPosition().y, 1.5f, 1e-4f);
  animator->SetBool("IsWithMoney", false);
  StepFrames(15);
  EXPECT_NEAR(body->GetTransform().LocalPosition().y, 1.f, 1e-4f);
}

TEST_F(AnimatorTest, ADisabledAnimatorHoldsStill) {
  animator->AddClip(Clip(ProceduralClipKind::Bob, ""));
  animator->SetEnabled(false);
  StepFrames(20);
  EXPECT_FLOAT_EQ(body->GetTransform().LocalPosition().y, 1.f);
  animator->SetEnabled(true);
  StepFrames(10);
  EXPECT_NE(body->GetTransform().LocalPosition().y, 1.f);
}

TEST_F(AnimatorTest, InstantiatedCopiesAnimateTheirOwnParts) {
  animator->AddClip(Clip(ProceduralClipKind::Bob, ""));
  // With the original switched off before copying, only the copy animates. A cloned clip that
  // still pointed at the original's Body would leave the copy's own Body at rest.
  character->SetActive(false);
  GameObject& copy = GameObject::Instantiate(*character);
  copy.SetActive(true);
  StepFrames(10);
  EXPECT_FLOAT_EQ(body->GetTransform().LocalPosition().y, 1.f);
  EXPECT_NE(copy.GetTransform().Find("Body")->LocalPosition().y, 1.f);
}

TEST_F(AnimatorTest, BobScalesByItsParameterAsOfItsLastFrame) {
  ProceduralClip bob = Clip(ProceduralClipKind::Bob, "Breath");
  bob.amplitude = 0.2f;
  animator->AddClip(bob);
  animator->SetFloat("Breath", 0.5f);
  StepFrames(10);
  animator->SetFloat("Breath", 4.f);  // not yet stepped
  // The cycle counts turns, so 2 pi times it is the angle. At the crest the height is 1 + 0.2 *
  // 0.5 = 1.1; using the late value 4 would give 1.8.
  const float wave = std::sin(glm::two_pi<float>() * animator->Clips()[0].cycle);
  EXPECT_NEAR(body->GetTransform().LocalPosition().y, 1.f + 0.2f * wave * 0.5f, 1e-5f);
}

TEST_F(AnimatorTest, PartsNobodyLooksAtShowThePoseOfTheLastFrameWhenLookedAt) {
  // The clips that pose from the rest pose owe it to their parts until they are looked at: a twin
  // looked at after every frame (as a renderer does) and one left alone show the same pose.
  struct Twin {
    GameObject* root;
    Animator* animator;
    engine::Transform* body;
    engine::Transform* leg;
  };
  auto makeTwin = [&](const char* name) {
    GameObject& root = GameObject::Create(name);
    engine::Transform& twinBody = GameObject::Create("Body", &root.GetTransform()).GetTransform();
    engine::Transform& leg = GameObject::Create("Leg", &twinBody).GetTransform();
    twinBody.SetLocalPosition({0.f, 1.f, 0.f});
    leg.SetLocalEulerAngles({0.f, 20.f, 0.f});
    Animator& twinAnimator = root.AddComponent<Animator>();
    ProceduralClip walk = Clip(ProceduralClipKind::Walk, "MovingSpeed");
    walk.target = &twinBody;
    ProceduralClip bob = Clip(ProceduralClipKind::Bob, "Breath");
    bob.target = &twinBody;  // a second clip on the same part: it writes after the walk
    ProceduralClip swing = Clip(ProceduralClipKind::Swing, "MovingSpeed");
    swing.target = &leg;
    ProceduralClip spin = Clip(ProceduralClipKind::Spin, "");
    spin.target = &leg;  // turns on from wherever the swing left it
    ProceduralClip pose = Clip(ProceduralClipKind::BoolPose, "IsWithMoney");
    pose.target = &leg;
    pose.offset = {0.f, 0.3f, 0.f};
    pose.rotation = {40.f, 0.f, 0.f};
    // The order of this list is the order in which the clips write, which matters where they share
    // a part: two on the body, three on the leg.
    for (const ProceduralClip& clip : {walk, bob, swing, spin, pose}) twinAnimator.AddClip(clip);
    return Twin{&root, &twinAnimator, &twinBody, &leg};
  };
  const Twin watched = makeTwin("Watched");
  const Twin alone = makeTwin("Alone");
  auto expectSamePose = [](const engine::Transform& read, const engine::Transform& expected) {
    EXPECT_EQ(read.LocalPosition(), expected.LocalPosition());
    EXPECT_EQ(read.LocalRotation(), expected.LocalRotation());
    EXPECT_EQ(read.LocalToWorldMatrix(), expected.LocalToWorldMatrix());
  };
  auto play = [&](int frames, float movingSpeed, float breath, bool withMoney) {
    for (const Twin* twin : {&watched, &alone}) {
      twin->animator->SetFloat("MovingSpeed", movingSpeed);
      twin->animator->SetFloat("Breath", breath);
      twin->animator->SetBool("IsWithMoney", withMoney);
    }
    // The watched twin has to be read between frames, so the frames are stepped singly; the other
    // twin is not read here and its pose stays owed.
    for (int i = 0; i < frames; ++i) {
      StepFrames(1);
      (void)watched.body->LocalToWorldMatrix();
      (void)watched.leg->LocalToWorldMatrix();
    }
  };
  play(20, 0.f, 1.f, false);
  play(45, 1.f, 0.5f, true);
  // Parameters set after the last frame move nothing until the next one.
  for (const Twin* twin : {&watched, &alone}) twin->animator->SetFloat("Breath", 3.f);
  // The leg is read before its parent here, so its world matrix has to bring in the body's pending
  // pose too; the next comparison reads the body first.
  expectSamePose(*alone.leg, *watched.leg);
  expectSamePose(*alone.body, *watched.body);
  play(30, 0.3f, 2.f, false);
  expectSamePose(*alone.body, *watched.body);
  expectSamePose(*alone.leg, *watched.leg);

  // Switched off, the animator leaves its parts where its last frame had them.
  play(7, 1.f, 1.f, true);
  watched.animator->SetEnabled(false);
  alone.animator->SetEnabled(false);
  // Neither the new parameters nor five more frames may show. The twin left alone has not been
  // read since before the animators were switched off, yet must give the pose of its last enabled
  // frame.
  play(5, 0.f, 0.f, false);
  expectSamePose(*alone.leg, *watched.leg);
  expectSamePose(*alone.body, *watched.body);
}

}  // namespace
