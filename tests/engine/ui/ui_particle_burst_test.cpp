/*
 * Runs a particle burst frame by frame and checks its pool, its motion, its fading and its
 * repeatability. MakeBurst seeds the runtime's random generator and sets up a burst of 12
 * particles; the tests then play it and read the particles back as child transforms and draw
 * commands.
 */
#include "engine/ui/ui_particle_burst.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "engine/ui/image.h"
#include "ui_fixture.h"

namespace ui_test {
namespace {

using engine::ui::UiParticleBurst;

class UiParticleBurstTest : public UiFixture {
 protected:
  UiParticleBurst& MakeBurst(std::uint64_t seed = 7) {
    GetRuntime().GetRandom().Seed(seed);
    GameObject& canvas = MakeCanvas();
    GameObject& object = MakeElement("Burst", canvas, {0.5f, 0.5f}, {0.5f, 0.5f}, {10, 10});
    // Kept inactive until the settings are in, so the burst first wakes with its count and sprites
    // already set.
    object.SetActive(false);
    UiParticleBurst& burst = object.AddComponent<UiParticleBurst>();
    UiParticleBurst::Settings settings;
    settings.count = 12;
    settings.sprites = {"token", "glow"};
    burst.SetSettings(settings);
    object.SetActive(true);
    return burst;
  }
  // The result follows child order, so the same index means the same particle in two snapshots.
  std::vector<glm::vec3> Positions(UiParticleBurst& burst) {
    std::vector<glm::vec3> positions;
    for (int i = 0; i < burst.GetTransform().ChildCount(); ++i) {
      positions.push_back(burst.GetTransform().GetChild(i).LocalPosition());
    }
    return positions;
  }
  // Counts what is drawn, not what exists: hidden children yield no command.
  int DrawnParticles() {
    const auto& commands = ui.BuildDrawList().commands;
    return static_cast<int>(std::count_if(commands.begin(), commands.end(), [](const auto& command) {
      return command.sprite == "token" || command.sprite == "glow";
    }));
  }
};

TEST_F(UiParticleBurstTest, ThrowsItsWholePoolUpwardThenLetsItFallFadeAndVanish) {
  UiParticleBurst& burst = MakeBurst();
  ASSERT_EQ(burst.PoolSize(), 12);
  EXPECT_EQ(DrawnParticles(), 0) << "the pool waits hidden";

  burst.Play();
  EXPECT_EQ(burst.AliveCount(), 12);
  Frame();
  EXPECT_EQ(DrawnParticles(), 12);
  for (int i = 0; i < 6; ++i) Frame();
  const std::vector<glm::vec3> early = Positions(burst);
  EXPECT_TRUE(std::all_of(early.begin(), early.end(), [](const glm::vec3& p) { return p.y > 0.f; })) << "thrown up";

  Advance(0.5f);
  const std::vector<glm::vec3> later = Positions(burst);
  int falling = 0;
  // Counts particles that gained less than 200 in height over the half second; one is enough to
  // pass.
  for (std::size_t i = 0; i < later.size(); ++i) falling += later[i].y < early[i].y + 200.f ? 1 : 0;
  EXPECT_GT(falling, 0) << "gravity bends them back";
  // Starts at full alpha, so the check below fails unless some particle is below 1.
  float lowestAlpha = 1.f;
  for (int i = 0; i < burst.GetTransform().ChildCount(); ++i) {
    engine::Transform& child = burst.GetTransform().GetChild(i);
    lowestAlpha = std::min(lowestAlpha, child.GetGameObject().GetComponent<engine::ui::Image>()->Alpha());
  }
  EXPECT_LT(lowestAlpha, 1.f) << "fading as they age";

  Advance(1.f);
  EXPECT_FALSE(burst.IsPlaying());
  EXPECT_EQ(DrawnParticles(), 0);
  EXPECT_EQ(burst.GetTransform().ChildCount(), 12) << "the pool is kept for the next burst";
}

TEST_F(UiParticleBurstTest, TheSameSeedThrowsTheSameBurst) {
  std::vector<std::vector<glm::vec3>> runs;
  for (int run = 0; run < 2; ++run) {
    // The second run needs a fresh runtime, or the first canvas and burst would still be there.
    ResetRuntime();
    UiParticleBurst& burst = MakeBurst(42);
    burst.Play();
    Advance(0.3f);
    runs.push_back(Positions(burst));
  }
  // Compared exactly, without a tolerance: equal seeds and equal steps must give equal floats.
  EXPECT_EQ(runs[0], runs[1]);
}

}  // namespace
}  // namespace ui_test
