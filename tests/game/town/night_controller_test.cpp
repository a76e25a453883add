/*
 * Checks that the main light follows the side of a trigger volume the character is on: set at once
 * at the start, faded when the character leaves the volume. MakeVolume has to run first, as it
 * creates the light and the controller the other helpers use. CrossTo then carries the character
 * through the volume until a fade begins, and Sample steps on from there, recording the intensity
 * after each frame.
 */
#include "game/town/night_controller.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/core/game_object.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/character_controller_component.h"
#include "engine/render/light.h"
#include "game/character/walking_fixture.h"

namespace game_test {
namespace {

using Game::Town::NightController;

constexpr float Day = NightController::DayIntensity;
constexpr float Night = NightController::NightIntensity;

// The character on open ground at the origin, a main light, and a night volume 2 m deep laid across the
// ground at z = `volumeZ`: greater z is day.
class NightControllerTest : public WalkingFixture {
 protected:
  // With `constructBeforeStart` false, the controller lives through its first frame without its
  // dependencies and gets them afterwards; the light must end up the same either way.
  void MakeVolume(float volumeZ, bool constructBeforeStart = true) {
    light = &engine::GameObject::Create("MainLight").AddComponent<engine::Light>();
    light->SetIntensity(0.7f);
    engine::GameObject& object = engine::GameObject::Create("NightController");
    // Kept inactive until the volume is shaped and the light assigned, so the controller does not
    // start half set up.
    object.SetActive(false);
    object.GetTransform().SetPosition({0, 0, volumeZ});
    auto& volume = object.AddComponent<engine::BoxCollider>();
    volume.SetIsTrigger(true);
    // The 2 m depth reaches 1 m to each side of the centre: a volume at z = -5 covers -6 to -4.
    // The raised centre below puts its 3 m height between y = 0 and y = 3.
    volume.SetSize({40, 3, 2});
    volume.SetCenter({0, 1.5f, 0});
    night = &object.AddComponent<NightController>();
    night->generalLight = light;
    object.SetActive(true);
    if (constructBeforeStart) night->Construct(*presenter, GetScheduler(), GetRuntime().GetTime());
    StepFrames(1);
    if (!constructBeforeStart) night->Construct(*presenter, GetScheduler(), GetRuntime().GetTime());
  }

  // Into the volume, and out of it at `z`, one physics step apart; the frame the character leaves is
  // the last one stepped.
  void CrossTo(float z) {
    view->SetPosition({0, 0, volumeZ()});
    // Gives the physics time to notice the character inside; without an entry there would be no
    // exit to react to.
    StepFrames(2);
    view->SetPosition({0, 0, z});
    for (int i = 0; i < 4 && !night->IsFading(); ++i) StepFrames(1);
    ASSERT_TRUE(night->IsFading()) << "leaving the volume starts a fade";
  }
  float volumeZ() const { return night->GetTransform().Position().z; }

  // The light frame by frame for `seconds`.
  std::vector<float> Sample(float seconds) {
    std::vector<float> values;
    // Adding 0.5 rounds to the nearest frame count, so 0.6 s at 60 frames a second gives 36 even
    // if the float division lands just under it.
    for (int i = 0; i < static_cast<int>(seconds / FrameSeconds + 0.5f); ++i) {
      StepFrames(1);
      values.push_back(light->Intensity());
    }
    return values;
  }

  engine::Light* light = nullptr;
  NightController* night = nullptr;
};

// The character stays at the origin and the volume moves instead: at z = -5 the character has the
// greater z and is on the day side, at z = 5 on the night side.
TEST_F(NightControllerTest, TheLightIsSetAtOnceForTheSideTheCharacterStartsOn) {
  struct Case {
    float volumeZ;
    bool constructBeforeStart;
    float expected;
  };
  for (const Case& c : {Case{-5, true, Day}, Case{5, true, Night}, Case{-5, false, Day}, Case{5, false, Night}}) {
    SCOPED_TRACE(testing::Message() << "volume at z " << c.volumeZ
                                    << (c.constructBeforeStart ? "" : ", injected late"));
    MakeVolume(c.volumeZ, c.constructBeforeStart);
    EXPECT_FLOAT_EQ(light->Intensity(), c.expected);
    EXPECT_FALSE(night->IsFading());
    // Each case builds its own light and volume, so the old ones go at once; otherwise the next
    // case would run with two volumes around the character.
    engine::GameObject::DestroyImmediate(night->GetGameObject());
    engine::GameObject::DestroyImmediate(light->GetGameObject());
  }
}

TEST_F(NightControllerTest, LeavingOnTheNightSideFadesTheLightDownOverSixTenthsOfASecond) {
  MakeVolume(-5);
  CrossTo(-8);
  const std::vector<float> fade = Sample(0.6f);
  ASSERT_EQ(fade.size(), 36u);
  for (std::size_t i = 1; i < fade.size(); ++i) EXPECT_LE(fade[i], fade[i - 1]) << "frame " << i;
  // Index 16 is the 17th sample. Together with the frame in which CrossTo saw the fade begin, that
  // makes 18 frames, and 18 / 60 = 0.3 s.
  EXPECT_NEAR(fade[16], Day + (Night - Day) * 0.5f, 0.03f) << "halfway after 0.3 s";
  EXPECT_FLOAT_EQ(fade.back(), Night) << "ends on the night value itself";
  EXPECT_FALSE(night->IsFading());
  // Keeps stepping past the end to show that nothing moves the light once the fade is over.
  Sample(0.5f);
  EXPECT_FLOAT_EQ(light->Intensity(), Night);
}

TEST_F(NightControllerTest, TurningBackMidwayFadesUpFromWhereTheLightIs) {
  MakeVolume(-5);
  CrossTo(-8);
  Sample(0.3f);
  const float midway = light->Intensity();
  // These margins give the check after the turn its force: the light is more than 0.05 from both
  // ends, so a new fade starting from the day or night value would miss the 0.05 tolerance.
  ASSERT_GT(midway, Night + 0.05f);
  ASSERT_LT(midway, Day - 0.05f);

  CrossTo(0);
  const float restart = light->Intensity();
  EXPECT_NEAR(restart, midway, 0.05f) << "no jump: the new fade starts from the current value";
  const std::vector<float> fade = Sample(0.6f);
  for (std::size_t i = 1; i < fade.size(); ++i) EXPECT_GE(fade[i], fade[i - 1]) << "frame " << i;
  EXPECT_FLOAT_EQ(fade.back(), Day);
}

TEST_F(NightControllerTest, OnlyThePlayerCharacterChangesTheLight) {
  MakeVolume(-5);
  engine::GameObject& helper = engine::GameObject::Create("MiniHelper");
  helper.SetActive(false);
  engine::CharacterControllerSettings settings;
  settings.radius = 0.3f;
  settings.height = 1.f;
  settings.center = {0, 0.5f, 0};
  helper.AddComponent<engine::CharacterControllerComponent>().SetSettings(settings);
  // Inside the volume, which spans 20 m to each side in x and -6 to -4 in z. The later move to z =
  // -9 is a real exit on the night side, while the player's character never leaves the origin.
  helper.GetTransform().SetPosition({6, 0, -5});
  helper.SetActive(true);
  StepFrames(2);
  helper.GetTransform().SetPosition({6, 0, -9});
  StepFrames(3);

  EXPECT_FALSE(night->IsFading());
  EXPECT_FLOAT_EQ(light->Intensity(), Day);
}

}  // namespace
}  // namespace game_test
