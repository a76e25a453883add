/*
 * Loads scene files that use the engine's own components and checks that the JSON fields arrive in
 * the component objects. The fixture registers the render, physics, navigation and animation
 * types, then a test writes a scene, loads it through SceneFileFixture and either looks up objects
 * by path or reads the logged error. One large scene covers the good fields, and two small ones
 * check that a bad field stops the load and is reported with its place.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/animation/animator.h"
#include "engine/animation/register_animation_components.h"
#include "engine/navigation/nav_mesh_source.h"
#include "engine/navigation/nav_mesh_surface.h"
#include "engine/navigation/register_navigation_components.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/character_controller_component.h"
#include "engine/physics/register_physics_components.h"
#include "engine/render/camera.h"
#include "engine/render/camera_brain.h"
#include "engine/render/environment_lighting.h"
#include "engine/render/light.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/particle_effect.h"
#include "engine/render/register_render_components.h"
#include "engine/render/virtual_camera.h"
#include "scene_file_fixture.h"
#include "support/log_expectations.h"

namespace {

using ::testing::HasSubstr;
using engine::GameObject;

class SceneEngineComponentsTest : public SceneFileFixture {
 protected:
  // A scene names its components by type, so the types must be registered before a load. The
  // registry is global while this constructor runs for each test, so within one process the same
  // types are registered again.
  SceneEngineComponentsTest() {
    engine::ComponentRegistry& registry = engine::ComponentRegistry::Global();
    engine::RegisterRenderComponents(registry);
    engine::RegisterPhysicsComponents(registry);
    engine::RegisterNavigationComponents(registry);
    engine::RegisterAnimationComponents(registry);
  }
};

TEST_F(SceneEngineComponentsTest, EveryEngineComponentReadsItsFields) {
  // The animator's clips refer to Hero/Model and Hero/Model/Head, which come later in the text, so
  // references can be resolved only once those objects exist. Colours appear both as hex text and
  // as number lists, even within one palette.
  WriteScene("All", R"({"objects": [
    {"name": "Hero", "components": [
       {"type": "CharacterController", "radius": 0.3, "height": 1.5, "center": [0, 0.75, 0], "collideWithCharacters": false},
       {"type": "Animator", "speed": 2, "parameters": [{"name": "MovingSpeed", "type": "Float", "default": 0.5}],
        "clips": [{"kind": "Walk", "target": {"ref": "Hero/Model"}, "parameter": "MovingSpeed", "amplitude": 0.1},
                  {"kind": "ScalePunch", "target": {"ref": "Hero/Model/Head"}, "parameter": "Show"}]}],
     "children": [{"name": "Model", "children": [{"name": "Head", "components": [
       {"type": "MeshRenderer", "mesh": "Sphere", "size": [0.5, 0.5, 0.5], "color": "#ff0000",
        "material": {"color": [0.5, 0.5, 0.5], "emission": 0.25}, "castShadows": false}]}]}]},
    {"name": "Area", "components": [{"type": "BoxCollider", "isTrigger": true, "size": [3, 2, 3], "center": [0, 1, 0]},
                                    {"type": "NavMeshSource", "kind": "Obstacle", "size": [1, 1, 1]}]},
    {"name": "Sun", "rotation": [50, 0, 0], "components": [{"type": "Light", "intensity": 0.9, "color": "#fff4e0"}]},
    {"name": "Sky", "components": [{"type": "EnvironmentLighting", "ambientColor": "#808080", "ambientIntensity": 0.5}]},
    {"name": "Confetti", "components": [{"type": "ParticleEffect", "count": 12, "palette": ["#ff0000", [0, 1, 0]], "seed": 3}]},
    {"name": "Camera", "components": [{"type": "Camera", "fieldOfView": 60, "near": 0.5, "far": 100},
                                      {"type": "CameraBrain", "defaultBlendTime": 1.5}]},
    {"name": "Follow", "components": [{"type": "VirtualCamera", "follow": {"ref": "Hero"}, "lookAt": null, "cameraDistance": 12,
                                       "pitch": 45, "damping": 0.2, "priority": 5}]},
    {"name": "NavMesh", "components": [{"type": "NavMeshSurface", "agentRadius": 0.3, "cellSize": 0.2}]},
    {"name": "Ground", "position": [0, -0.5, 0], "components": [{"type": "NavMeshSource", "size": [10, 1, 10]}]}
  ]})");
  // The checks below dereference what they look up without testing for null, so the test has to
  // stop here if the load failed.
  ASSERT_TRUE(Load("All"));
  // A load can succeed and still warn, so the warnings are counted separately and their texts are
  // printed on a mismatch.
  EXPECT_EQ(Logs().Count(engine::LogLevel::Warning), 0) << ::testing::PrintToString(Logs().Texts(engine::LogLevel::Warning));

  GameObject* hero = FindInActiveScene("Hero");
  auto* controller = hero->GetComponent<engine::CharacterControllerComponent>();
  EXPECT_FLOAT_EQ(controller->Settings().radius, 0.3f);
  EXPECT_FALSE(controller->Settings().collideWithCharacters);
  auto* animator = hero->GetComponent<engine::Animator>();
  // The count is asserted because the next lines index the first two clips.
  ASSERT_EQ(animator->Clips().size(), 2u);
  // Comparing addresses shows that the reference led to the very object in the loaded scene and
  // not to another one of the same name.
  EXPECT_EQ(animator->Clips()[0].target, &FindInActiveScene("Hero/Model")->GetTransform());
  EXPECT_EQ(animator->Clips()[1].target, &FindInActiveScene("Hero/Model/Head")->GetTransform());
  EXPECT_FLOAT_EQ(animator->GetFloat("MovingSpeed"), 0.5f);
  // Show is missing from the animator's parameter list and is named only by the ScalePunch clip,
  // so reading the clip must have added it.
  EXPECT_TRUE(animator->HasParameter(engine::Animator::StringToHash("Show")));
  EXPECT_FLOAT_EQ(animator->Speed(), 2.f);

  auto* head = FindInActiveScene("Hero/Model/Head")->GetComponent<engine::MeshRenderer>();
  EXPECT_EQ(head->Mesh(), engine::PrimitiveMesh::Sphere);
  EXPECT_FALSE(head->CastShadows());
  // The part's #ff0000 has a red of 1.0 and the material's is 0.5, so the product is 0.5.
  EXPECT_FLOAT_EQ(head->DrawColor().r, 0.5f) << "the part's colour times the material's";
  EXPECT_FLOAT_EQ(head->GetMaterial().emission, 0.25f);

  auto* area = FindInActiveScene("Area")->GetComponent<engine::BoxCollider>();
  EXPECT_TRUE(area->IsTrigger());
  EXPECT_EQ(area->Size(), glm::vec3(3, 2, 3));
  EXPECT_EQ(FindInActiveScene("Area")->GetComponent<engine::NavMeshSource>()->Kind(), engine::NavMeshSourceKind::Obstacle);
  EXPECT_FLOAT_EQ(FindInActiveScene("Sun")->GetComponent<engine::Light>()->Intensity(), 0.9f);
  // Hex 80 is 128, so the red is 128 / 255, about 0.502. The ambientIntensity of 0.5 is not
  // multiplied into this colour.
  EXPECT_NEAR(FindInActiveScene("Sky")->GetComponent<engine::EnvironmentLighting>()->AmbientColor().r, 128.f / 255.f, 1e-6f);
  const auto* confetti = FindInActiveScene("Confetti")->GetComponent<engine::ParticleEffect>();
  EXPECT_EQ(confetti->Burst().count, 12);
  EXPECT_EQ(confetti->Burst().palette.size(), 2u);
  EXPECT_FLOAT_EQ(FindInActiveScene("Camera")->GetComponent<engine::Camera>()->FieldOfView(), 60.f);
  EXPECT_FLOAT_EQ(FindInActiveScene("Camera")->GetComponent<engine::CameraBrain>()->DefaultBlendTime(), 1.5f);
  auto* follow = FindInActiveScene("Follow")->GetComponent<engine::VirtualCamera>();
  EXPECT_EQ(follow->Follow(), &hero->GetTransform());
  // An explicit null in the file is accepted as no target, whereas follow above holds the
  // transform of the referenced object.
  EXPECT_EQ(follow->LookAt(), nullptr);
  EXPECT_FLOAT_EQ(follow->CameraDistance(), 12.f);
  EXPECT_EQ(follow->Priority(), 5);
  EXPECT_FLOAT_EQ(FindInActiveScene("NavMesh")->GetComponent<engine::NavMeshSurface>()->Settings().agentRadius, 0.3f);
}

TEST_F(SceneEngineComponentsTest, AClipWithoutItsStartingParameterIsRefused) {
  support::ExpectLog(engine::LogLevel::Error, "Scene Bad not loaded: ");
  WriteScene("Bad", R"({"objects": [{"name": "A", "components": [{"type": "Animator", "clips": [{"kind": "ScalePunch"}]}]}]})");
  EXPECT_FALSE(Load("Bad"));
  // The place is given twice: first as a path through the JSON with indices from 0, then in
  // brackets as the object, the component and the field.
  EXPECT_TRUE(Logs().HasContaining(engine::LogLevel::Error, "/objects/0/components/0/clips/0/parameter (A Animator.clips[0].parameter)"));
}

TEST_F(SceneEngineComponentsTest, BadEngineFieldsAreRefusedWithTheirPlace) {
  support::ExpectLog(engine::LogLevel::Error, "Scene Bad not loaded: ");
  WriteScene("Bad", R"({"objects": [{"name": "A", "components": [{"type": "MeshRenderer", "mesh": "Torus"}]}]})");
  EXPECT_FALSE(Load("Bad"));
  // The message lists the accepted names. Only the first two are compared, so names added after
  // them do not break the test.
  EXPECT_TRUE(Logs().HasContaining(engine::LogLevel::Error, "(A MeshRenderer.mesh): unknown value \"Torus\"; expected one of Box, Cylinder"));
}

}  // namespace
