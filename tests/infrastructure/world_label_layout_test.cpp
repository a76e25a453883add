#include <string>
#include <vector>

#include <glm/glm.hpp>
#include <gtest/gtest.h>

#include "engine/core/assets_path.h"
#include "engine/core/component_registry.h"
#include "engine/core/game_object.h"
#include "engine/core/scene_manager.h"
#include "engine/core/transform.h"
#include "engine/physics/physics_system.h"
#include "engine/render/render_world.h"
#include "engine/render/world_label.h"
#include "infrastructure/component_registration.h"
#include "support/runtime_fixture.h"

namespace {

// What a label covers of the ground under the follow camera: its text's width across, and a line of text
// seen at the camera's pitch along the street. A price such as "0/15000": seven characters of DejaVu Sans
// Bold, each about 0.96 of a capital's height wide.
constexpr int TypicalCharacters = 7;
constexpr float CharacterWidthPerCapHeight = 0.96f;
constexpr float LineDepthPerCapHeight = 2.f;

struct GroundLabel {
  std::string path;
  const engine::Transform* owner;  // the area it belongs to: its price and its rate share one place
  glm::vec2 center;                 // x, z
  glm::vec2 halfSize;
};

std::string PathOf(const engine::Transform& transform) {
  std::string path = transform.GetGameObject().Name();
  for (const engine::Transform* at = transform.Parent(); at != nullptr; at = at->Parent()) {
    path = at->GetGameObject().Name() + "/" + path;
  }
  return path;
}

// The price and the rate text of an area sit two levels below it (Area/PurchaseInfo/DollarsText); a
// next region's price one level (NextRegionArea/DollarsText).
const engine::Transform* OwnerOf(const engine::Transform& label) {
  const engine::Transform* parent = label.Parent();
  if (parent != nullptr && parent->GetGameObject().Name() != "Area" && parent->Parent() != nullptr) {
    parent = parent->Parent();
  }
  return parent;
}

class WorldLabelLayoutTest : public support::RuntimeFixture, public ::testing::WithParamInterface<const char*> {
 protected:
  WorldLabelLayoutTest() : _physics(GetRuntime()), _render(GetRuntime()) {
    Infrastructure::RegisterGameComponents(engine::ComponentRegistry::Global());
    engine::SetAssetsDirectory("");
  }

  std::vector<GroundLabel> LoadLabels(const char* scene) {
    auto operation = GetRuntime().GetScenes().LoadSceneAsync(scene);
    for (int frame = 0; frame < 600 && !operation->IsDone(); ++frame) StepFrames(1);
    EXPECT_FALSE(operation->Failed());
    std::vector<engine::GameObject*> objects;
    const engine::Scene& loaded = GetRuntime().GetScenes().ActiveScene();
    for (int i = 0; i < loaded.RootCount(); ++i) loaded.GetRoot(i).CollectHierarchy(objects, true);
    std::vector<GroundLabel> labels;
    for (engine::GameObject* object : objects) {
      const auto* label = object->GetComponent<engine::WorldLabel>();
      if (label == nullptr) continue;
      const engine::Transform& transform = object->GetTransform();
      const glm::vec3 at = transform.Position();
      const float height = label->Height();
      labels.push_back(GroundLabel{PathOf(transform), OwnerOf(transform), {at.x, at.z},
                                   glm::vec2(TypicalCharacters * CharacterWidthPerCapHeight, LineDepthPerCapHeight) *
                                       height * 0.5f});
    }
    return labels;
  }

 private:
  engine::PhysicsSystem _physics;
  engine::RenderWorld _render;
};

// Every price and rate the town shows on its ground keeps clear of every other, so whichever building
// the camera frames, two neighbours' texts never print over one another.
TEST_P(WorldLabelLayoutTest, NoTwoAreasLabelsRunIntoEachOther) {
  const std::vector<GroundLabel> labels = LoadLabels(GetParam());
  ASSERT_GT(labels.size(), 10u);
  for (std::size_t i = 0; i < labels.size(); ++i) {
    for (std::size_t j = i + 1; j < labels.size(); ++j) {
      const GroundLabel& a = labels[i];
      const GroundLabel& b = labels[j];
      if (a.owner == b.owner) continue;
      const glm::vec2 distance = glm::abs(a.center - b.center);
      const glm::vec2 reach = a.halfSize + b.halfSize;
      EXPECT_FALSE(distance.x < reach.x && distance.y < reach.y) << a.path << " runs into " << b.path;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Towns, WorldLabelLayoutTest, ::testing::Values("Town1GameScene", "Town2GameScene"),
                         [](const auto& town) { return std::string(town.param); });

}  // namespace
