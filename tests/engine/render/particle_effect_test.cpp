/*
 * Checks how a particle burst behaves over its life: thrown upward, pulled down, faded and ended,
 * replayed in flight, and cut off with its object. The fixture builds a render world before the
 * effect, and each test plays that one effect and moves time by hand.
 */
#include "engine/render/particle_effect.h"

#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "engine/render/render_world.h"
#include "support/runtime_fixture.h"

namespace {

using engine::GameObject;

class ParticleEffectTest : public support::RuntimeFixture {
 protected:
  void SetUp() override {
    world = std::make_unique<engine::RenderWorld>(GetRuntime());
    GameObject& object = GameObject::Create("Confetti");
    object.GetTransform().SetPosition({0.f, 2.f, 0.f});
    effect = &object.AddComponent<engine::ParticleEffect>();
    engine::ParticleBurst burst;
    burst.count = 30;
    burst.speed = 5.f;
    burst.lifetime = 1.f;
    // With no variation all 30 particles share one lifetime, so the checks at 0.7 s and 1.05 s
    // hold for each of them.
    burst.lifetimeVariation = 0.f;
    burst.spreadDegrees = 20.f;
    burst.gravity = -10.f;
    burst.palette = {engine::Color{1, 0, 0, 1}, engine::Color{0, 0, 1, 1}};
    effect->SetBurst(burst);
  }
  void TearDown() override {
    world.reset();
    RuntimeFixture::TearDown();
  }

  std::unique_ptr<engine::RenderWorld> world;
  engine::ParticleEffect* effect = nullptr;
};

TEST_F(ParticleEffectTest, ABurstFliesUpFallsUnderGravityAndEnds) {
  EXPECT_FALSE(effect->IsPlaying());
  effect->Play();
  EXPECT_EQ(effect->AliveCount(), 30);
  for (const engine::Particle& particle : effect->Particles()) {
    EXPECT_GT(particle.velocity.y, 0.f) << "thrown into the cone around up";
    EXPECT_TRUE(particle.color == (engine::Color{1, 0, 0, 1}) || particle.color == (engine::Color{0, 0, 1, 1}));
  }
  Advance(0.3f);
  float highest = 0.f;
  for (const engine::Particle& particle : effect->Particles()) highest = std::max(highest, particle.position.y);
  // Straight up, a particle rises 5 * 0.3 - 10 * 0.3 * 0.3 / 2 = 1.05 above its start at height 2.
  EXPECT_GT(highest, 2.5f);
  Advance(0.4f);
  for (const engine::Particle& particle : effect->Particles()) {
    EXPECT_LT(particle.velocity.y, 0.f) << "gravity turned them round";
    EXPECT_LT(particle.color.a, 1.f) << "fading over the second half of life";
  }
  // 0.3 + 0.4 + 0.35 = 1.05 s, just past the 1 s lifetime.
  Advance(0.35f);
  EXPECT_FALSE(effect->IsPlaying());
  EXPECT_EQ(effect->PlayCount(), 1);
}

TEST_F(ParticleEffectTest, PlayingAgainWhileFlyingAddsWithoutGrowingTheBuffer) {
  effect->Play();
  const engine::Particle* buffer = effect->Particles().data();
  effect->Play();
  effect->Play();
  // Three bursts of 30 would make 90, but the count stops at 60.
  EXPECT_EQ(effect->AliveCount(), 60) << "room for two bursts in flight";
  EXPECT_EQ(effect->Particles().data(), buffer);
  StepFrames(1);
  EXPECT_EQ(world->ParticleEffects().size(), 1u);
}

TEST_F(ParticleEffectTest, SwitchingTheObjectOffStopsTheEffect) {
  effect->Play();
  effect->GetGameObject().SetActive(false);
  // No frame is stepped in between: the stop must happen inside SetActive.
  EXPECT_FALSE(effect->IsPlaying());
  EXPECT_TRUE(world->ParticleEffects().empty());
}

}  // namespace
