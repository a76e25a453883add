/*
 * Copies what the current RenderWorld holds into a RenderFrame, the plain data the renderer draws
 * from. The object lists are emptied and refilled on each call, while the camera, light and sky
 * fields are overwritten in place. Camera and environment both write clearColor, so the
 * environment comes second and its sky colour wins. Without a camera the frame keeps the camera
 * values it already had.
 */
#include "engine/backends/window/scene_render_source.h"

#include <algorithm>

#include "engine/backends/window/render_frame.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/render/camera.h"
#include "engine/render/environment_lighting.h"
#include "engine/render/light.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/particle_effect.h"
#include "engine/render/render_world.h"
#include "engine/render/world_label.h"

namespace engine {

namespace {

// Capsules keep round caps at any size, so their mesh depends on the drawn proportions.
int CapsuleKeyFor(const glm::mat4& model) {
  // The lengths of the matrix's first three columns are the drawn sizes along X, Y and Z. Sizes of
  // 1, 3 and 2 give width 2, height 3 and a ratio of 1.5; a zero width falls back to 1 instead of
  // dividing by zero.
  const float width = std::max(glm::length(glm::vec3(model[0])), glm::length(glm::vec3(model[2])));
  const float height = glm::length(glm::vec3(model[1]));
  return CapsuleAspectKey(width > 0.f ? height / width : 1.f);
}

}  // namespace

void SceneRenderSource::Collect(RenderFrame& frame) {
  frame.ClearObjects();
  const RenderWorld* world = RenderWorld::CurrentOrNull();
  // With no world the object lists stay empty, and the camera, light and fog keep their earlier
  // values.
  if (world == nullptr) return;

  for (const MeshRenderer* renderer : world->MeshRenderers()) {
    MeshInstance instance;
    instance.model = renderer->ModelMatrix();
    instance.shape = renderer->Mesh();
    instance.color = renderer->DrawColor();
    instance.emission = renderer->GetMaterial().emission;
    instance.castShadow = renderer->CastShadows();
    instance.silhouette = renderer->ShowsSilhouette();
    instance.overSilhouettes = renderer->OverSilhouettes();
    if (instance.shape == PrimitiveMesh::Quad) instance.fillAmount = renderer->FillAmount();
    // Reads the model matrix, so it must follow that assignment. Other shapes keep key 0.
    if (instance.shape == PrimitiveMesh::Capsule) instance.capsuleAspectKey = CapsuleKeyFor(instance.model);
    frame.meshes.push_back(instance);
  }

  if (const Light* light = world->MainLight(); light != nullptr) {
    frame.light.direction = light->GetTransform().Forward();
    frame.light.color = light->GetColor();
    frame.light.intensity = light->Intensity();
  } else {
    frame.light.intensity = 0.f;  // only the ambient light
  }
  const Color ambient = world->AmbientLight();
  frame.light.ambient = ambient;

  if (const Camera* camera = world->MainCamera(); camera != nullptr) {
    const CameraState state = camera->State();
    frame.camera.position = state.position;
    frame.camera.rotation = state.rotation;
    frame.camera.verticalFovDegrees = state.fieldOfView;
    frame.camera.keepWidthBelowAspect = camera->KeepWidthBelowAspect();
    frame.camera.nearPlane = camera->NearClip();
    frame.camera.farPlane = camera->FarClip();
    frame.clearColor = camera->BackgroundColor();
  }
  if (const EnvironmentLighting* environment = world->Environment(); environment != nullptr) {
    frame.clearColor = environment->SkyColor();
    frame.fogColor = environment->FogColor();
    frame.fogStart = environment->FogStart();
    frame.fogEnd = environment->FogEnd();
  } else {
    // Equal distances mean no fog. ClearObjects leaves these fields alone, so an earlier
    // environment's fog would otherwise linger.
    frame.fogStart = frame.fogEnd = 0.f;
  }

  for (const WorldLabel* label : world->WorldLabels()) {
    // Empty or fully transparent labels would show nothing, so they never reach the frame.
    if (label->Text().empty() || label->GetColor().a <= 0.f) continue;
    frame.labels.push_back({label->GetTransform().Position(), label->Text(), label->GetColor(), label->Height(),
                            label->Outline()});
  }

  for (const ParticleEffect* effect : world->ParticleEffects()) {
    for (const Particle& particle : effect->Particles()) {
      if (particle.color.a <= 0.f) continue;
      frame.particles.push_back({particle.position, particle.size, particle.color});
    }
  }
}

}  // namespace engine
