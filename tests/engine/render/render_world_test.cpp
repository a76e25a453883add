/*
 * Checks what the render world knows of the scene: which renderers it lists, which light leads,
 * and which ambient light is baked. Components join and leave it as they or their objects are
 * switched, so the tests change objects and then read the world's lists without stepping a frame.
 * The last test destroys the world first and checks that a surviving component has let go of it.
 */
#include "engine/render/render_world.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "engine/core/component_registry.h"
#include "engine/core/game_object.h"
#include "engine/render/environment_lighting.h"
#include "engine/render/light.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/register_render_components.h"
#include "support/runtime_fixture.h"

namespace {

using engine::GameObject;

class RenderWorldTest : public support::RuntimeFixture {
 protected:
  void SetUp() override { world = std::make_unique<engine::RenderWorld>(GetRuntime()); }
  void TearDown() override {
    // The world was built on the fixture's runtime, so it goes before the fixture tears down.
    // After a test that already reset it, this does nothing.
    world.reset();
    RuntimeFixture::TearDown();
  }
  std::unique_ptr<engine::RenderWorld> world;
};

TEST_F(RenderWorldTest, RenderersAreListedWhileEnabledOnActiveObjects) {
  GameObject& house = GameObject::Create("House");
  auto& body = house.AddComponent<engine::MeshRenderer>();
  GameObject& roof = GameObject::Create("Roof", &house.GetTransform());
  auto& cone = roof.AddComponent<engine::MeshRenderer>();
  EXPECT_EQ(world->MeshRenderers().size(), 2u);
  body.SetEnabled(false);
  EXPECT_EQ(world->MeshRenderers().size(), 1u);
  // The body is already off, so an empty list shows that the parent's switch reaches the enabled
  // renderer on the child roof too.
  house.SetActive(false);
  EXPECT_TRUE(world->MeshRenderers().empty());
  house.SetActive(true);
  // Reactivating the house brings back the roof alone; the body's own switch is separate and still
  // off.
  body.SetEnabled(true);
  EXPECT_EQ(world->MeshRenderers().size(), 2u);
  // From here on the reference cone is dangling and must not be used.
  GameObject::DestroyImmediate(roof);
  ASSERT_EQ(world->MeshRenderers().size(), 1u);
  EXPECT_EQ(world->MeshRenderers()[0], &body);
  (void)cone;
}

// Pooled views switch their renderers on and off all game long; the list holds exactly the enabled ones,
// whatever the order they come and go in (each leaves the place it took to the last one).
TEST_F(RenderWorldTest, ManyRenderersComingAndGoingLeaveExactlyTheEnabledOnes) {
  constexpr int Count = 12;
  std::vector<engine::MeshRenderer*> renderers;
  for (int i = 0; i < Count; ++i) {
    renderers.push_back(&GameObject::Create("Token" + std::to_string(i)).AddComponent<engine::MeshRenderer>());
  }
  std::vector<bool> enabled(Count, true);
  for (int step = 0; step < 200; ++step) {
    // Strides of 7 through 12 slots, shifted by one more every five steps: 0, 7, 2, 9, 4, then 0
    // again at step 5 (35 + 1 = 36). Removals therefore hit the front, middle and end of the list
    // in a fixed, repeatable order.
    const int i = (step * 7 + step / 5) % Count;
    enabled[static_cast<std::size_t>(i)] = !enabled[static_cast<std::size_t>(i)];
    renderers[static_cast<std::size_t>(i)]->GetGameObject().SetActive(enabled[static_cast<std::size_t>(i)]);
    std::set<const engine::MeshRenderer*> expected;
    for (int k = 0; k < Count; ++k) {
      if (enabled[static_cast<std::size_t>(k)]) expected.insert(renderers[static_cast<std::size_t>(k)]);
    }
    const auto listed = world->MeshRenderers();
    // The size is compared first because the set below would hide a renderer listed twice.
    ASSERT_EQ(listed.size(), expected.size()) << "step " << step;
    EXPECT_EQ(std::set<const engine::MeshRenderer*>(listed.begin(), listed.end()), expected) << "step " << step;
  }
}

TEST_F(RenderWorldTest, ModelMatrixPlacesTheUnitShape) {
  GameObject& box = GameObject::Create("Box");
  box.GetTransform().SetPosition({10.f, 0.f, 0.f});
  box.GetTransform().SetLocalScale(glm::vec3(2.f));
  auto& renderer = box.AddComponent<engine::MeshRenderer>();
  renderer.SetSize({1.f, 3.f, 1.f});
  renderer.SetCenter({0.f, 1.5f, 0.f});
  glm::vec3 min;
  glm::vec3 max;
  // The scale of 2 applies to size and center alike: x spans 10 - 1 to 10 + 1, and y is centered
  // at 1.5 * 2 = 3 with a height of 3 * 2 = 6, so 0 to 6.
  renderer.WorldBounds(min, max);
  EXPECT_NEAR(min.x, 9.f, 1e-5f);
  EXPECT_NEAR(max.x, 11.f, 1e-5f);
  EXPECT_NEAR(min.y, 0.f, 1e-5f);
  EXPECT_NEAR(max.y, 6.f, 1e-5f);
}

TEST_F(RenderWorldTest, MainLightAndAmbientWaitForTheEnvironmentUpdate) {
  GameObject& sun = GameObject::Create("Sun");
  auto& light = sun.AddComponent<engine::Light>();
  GameObject::Create("Lamp").AddComponent<engine::Light>().SetType(engine::LightType::Point);
  EXPECT_EQ(world->MainLight(), &light);

  auto& environment = GameObject::Create("Sky").AddComponent<engine::EnvironmentLighting>();
  environment.SetAmbientColor({1.f, 1.f, 1.f, 1.f});
  environment.SetAmbientIntensity(0.5f);
  // Switching off and on makes the world take up the values set after AddComponent: 1 * 0.5 = 0.5.
  // This does not count as an update, as the count of 1 below shows.
  environment.SetEnabled(false);
  environment.SetEnabled(true);
  EXPECT_FLOAT_EQ(world->AmbientLight().r, 0.5f);

  environment.SetAmbientIntensity(0.25f);
  EXPECT_FLOAT_EQ(world->AmbientLight().r, 0.5f) << "baked until the update is asked for";
  int heard = 0;
  auto subscription = world->EnvironmentUpdated().Subscribe([&] { ++heard; });
  world->UpdateEnvironmentLighting();
  EXPECT_FLOAT_EQ(world->AmbientLight().r, 0.25f);
  EXPECT_EQ(world->EnvironmentUpdateCount(), 1u);
  EXPECT_EQ(heard, 1);
}

TEST_F(RenderWorldTest, AWorldGoingFirstLeavesItsComponentsSafe) {
  auto& renderer = GameObject::Create("Box").AddComponent<engine::MeshRenderer>();
  EXPECT_EQ(renderer.World(), world.get());
  // The fixture's object and renderer outlive the world here, the reverse of the usual order.
  world.reset();
  EXPECT_EQ(renderer.World(), nullptr);
  renderer.SetEnabled(false);  // must not reach the dead world
  renderer.SetEnabled(true);
  EXPECT_EQ(renderer.World(), nullptr);
}

}  // namespace
