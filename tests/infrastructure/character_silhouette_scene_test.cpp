/*
 * Loads a town scene through the scene manager and checks which of its meshes show a silhouette
 * and which draw over silhouettes. The fixture registers the game's component types first, since
 * the scene's objects are built from them. The test then steps frames until the load is done,
 * gathers the objects below every root and sorts their meshes by the name of the topmost ancestor.
 * It runs once for each town, with the scene's name as its parameter.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/assets_path.h"
#include "engine/core/component_registry.h"
#include "engine/core/game_object.h"
#include "engine/core/scene_manager.h"
#include "engine/core/transform.h"
#include "engine/physics/physics_system.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/render_world.h"
#include "infrastructure/component_registration.h"
#include "support/runtime_fixture.h"

namespace {

// Climbs to the topmost parent and compares that object's name. A root has no parent, so it counts
// as being under itself; a caller who wants only the parts below it has to check for a parent as
// well.
bool Under(const engine::Transform& transform, const std::string& rootName) {
  const engine::Transform* at = &transform;
  while (at->Parent() != nullptr) at = at->Parent();
  return at->GetGameObject().Name() == rootName;
}

class CharacterSilhouetteSceneTest : public support::RuntimeFixture, public ::testing::WithParamInterface<const char*> {
 protected:
  // The runtime belongs to the base class and is built before these members, so both systems can
  // be given it here. The test doesn't use them directly; they are kept so that they live as long
  // as it does.
  CharacterSilhouetteSceneTest() : _physics(GetRuntime()), _render(GetRuntime()) {
    Infrastructure::RegisterGameComponents(engine::ComponentRegistry::Global());
    engine::SetAssetsDirectory("");
  }

 private:
  engine::PhysicsSystem _physics;
  engine::RenderWorld _render;
};

// The character (every part of it) is seen through what hides it, and only the character: a silhouette
// on anything else would be noise. The tokens and notes it carries draw over the silhouette.
TEST_P(CharacterSilhouetteSceneTest, OnlyTheCharacterShowsASilhouetteAndWhatItCarriesDrawsOverIt) {
  auto operation = GetRuntime().GetScenes().LoadSceneAsync(GetParam());
  // The limit of 600 frames keeps a load that doesn't finish from hanging the test.
  for (int frame = 0; frame < 600 && !operation->IsDone(); ++frame) StepFrames(1);
  ASSERT_FALSE(operation->Failed());
  std::vector<engine::GameObject*> objects;
  const engine::Scene& loaded = GetRuntime().GetScenes().ActiveScene();
  for (int i = 0; i < loaded.RootCount(); ++i) loaded.GetRoot(i).CollectHierarchy(objects, true);
  int characterMeshes = 0;
  int carriedMeshes = 0;
  for (engine::GameObject* object : objects) {
    const auto* mesh = object->GetComponent<engine::MeshRenderer>();
    if (mesh == nullptr) continue;
    const bool character = Under(object->GetTransform(), "Character") &&
                           object->GetTransform().Parent() != nullptr;  // the model's parts, not the root
    if (character && mesh->ShowsSilhouette()) ++characterMeshes;
    // The Character root falls in neither group: it isn't counted above as a part, and it isn't
    // refused a silhouette here.
    if (!Under(object->GetTransform(), "Character")) {
      EXPECT_FALSE(mesh->ShowsSilhouette()) << object->Name();
    }
    // Counted wherever it stands in the scene, not just below the character.
    if (mesh->OverSilhouettes()) ++carriedMeshes;
  }
  // A lower bound, so a model that gains parts still passes.
  EXPECT_GE(characterMeshes, 8) << "body, head, cap, backpack, limbs";
  EXPECT_GT(carriedMeshes, 0) << "the token and dollar templates";
}

// The scene name becomes the end of the test's name, which shows the town in a failure. GoogleTest
// takes letters, digits and underscores there, and a new scene name has to keep to that.
INSTANTIATE_TEST_SUITE_P(Towns, CharacterSilhouetteSceneTest, ::testing::Values("Town1GameScene", "Town2GameScene"),
                         [](const auto& town) { return std::string(town.param); });

}  // namespace
