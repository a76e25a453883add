/*
 * Turns the fields of scene files into settings on render components. RegisterRenderComponents
 * pairs a scene name with a component type and a reader function, which the registry can then use
 * on a component of that type. A reader asks the SceneReader for a field and passes the
 * component's present value as the fallback, so a field left out keeps what the component already
 * had. Ranges are checked here and reported through reader.Fail with the field's name, because the
 * plain setters take a value as given. The readers share no state, but inside one the order can
 * matter where a check compares two fields.
 */
#include "engine/render/register_render_components.h"

#include "engine/core/component_registry.h"
#include "engine/render/camera.h"
#include "engine/render/camera_brain.h"
#include "engine/render/environment_lighting.h"
#include "engine/render/light.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/particle_effect.h"
#include "engine/render/virtual_camera.h"
#include "engine/render/world_label.h"

namespace engine {

namespace {

// The test is written as "not greater" so that NaN, which fails every comparison, is reported
// along with 0 and negative values. The fallback goes through the same test as a value from the
// scene.
float Positive(const SceneReader& reader, std::string_view field, float fallback) {
  const float value = reader.GetFloat(field, fallback);
  if (!(value > 0.f)) reader.Fail(field, "must be greater than 0");
  return value;
}

// Unlike Positive, this lets 0 through, for values where nothing at all is a sensible setting,
// such as a light's intensity or a camera's damping.
float NotNegative(const SceneReader& reader, std::string_view field, float fallback) {
  const float value = reader.GetFloat(field, fallback);
  if (value < 0.f) reader.Fail(field, "must not be negative");
  return value;
}

// mesh: Box|Cylinder|Cone|Capsule|Sphere|Quad, size [x,y,z], center [x,y,z], color (the part's own),
// material {color, emission} (white by default), castShadows, receiveShadows, fillAmount (0 to 1),
// silhouette (seen through what hides it), overSilhouettes (never under a silhouette).
void ReadMeshRenderer(const SceneReader& reader, MeshRenderer& renderer) {
  // The scene's spelling of a shape is set by this table and not by ToString, so a shape added to
  // PrimitiveMesh can't be named in a scene until it has a row here.
  renderer.SetMesh(reader.GetEnum("mesh",
                                  {{"Box", PrimitiveMesh::Box},
                                   {"Cylinder", PrimitiveMesh::Cylinder},
                                   {"Cone", PrimitiveMesh::Cone},
                                   {"Capsule", PrimitiveMesh::Capsule},
                                   {"Sphere", PrimitiveMesh::Sphere},
                                   {"Quad", PrimitiveMesh::Quad}},
                                  renderer.Mesh()));
  const glm::vec3 size = reader.GetVec3("size", renderer.Size());
  // Zero is allowed on an axis, which flattens the shape. Asking for all three to be at least 0
  // and negating the result also reports a NaN on any axis.
  if (!(size.x >= 0.f && size.y >= 0.f && size.z >= 0.f)) reader.Fail("size", "must not be negative");
  renderer.SetSize(size);
  renderer.SetCenter(reader.GetVec3("center", renderer.Center()));
  renderer.SetColor(reader.GetColor("color", renderer.GetColor()));
  renderer.SetMaterial(ReadMaterial(reader, "material", renderer.GetMaterial()));
  renderer.SetCastShadows(reader.GetBool("castShadows", renderer.CastShadows()));
  renderer.SetReceiveShadows(reader.GetBool("receiveShadows", renderer.ReceiveShadows()));
  renderer.SetShowsSilhouette(reader.GetBool("silhouette", renderer.ShowsSilhouette()));
  renderer.SetOverSilhouettes(reader.GetBool("overSilhouettes", renderer.OverSilhouettes()));
  const float fill = reader.GetFloat("fillAmount", renderer.FillAmount());
  // Checked before the setter, which clamps silently: a fill of 1.5 would otherwise become 1 and
  // the scene's mistake would go unnoticed.
  if (!(fill >= 0.f && fill <= 1.f)) reader.Fail("fillAmount", "must be 0 to 1");
  renderer.SetFillAmount(fill);
}

// text, color, height (world units, > 0), outline.
void ReadWorldLabel(const SceneReader& reader, WorldLabel& label) {
  label.SetText(reader.GetString("text", label.Text()));
  label.SetColor(reader.GetColor("color", label.GetColor()));
  label.SetHeight(Positive(reader, "height", label.Height()));
  label.SetOutline(reader.GetBool("outline", label.Outline()));
}

// type: Directional|Point, color, intensity, range, castShadows.
void ReadLight(const SceneReader& reader, Light& light) {
  light.SetType(reader.GetEnum("type", {{"Directional", LightType::Directional}, {"Point", LightType::Point}}, light.Type()));
  light.SetColor(reader.GetColor("color", light.GetColor()));
  light.SetIntensity(NotNegative(reader, "intensity", light.Intensity()));
  // Checked whatever the type, so a directional light with a range of 0 is reported too.
  light.SetRange(Positive(reader, "range", light.Range()));
  light.SetCastShadows(reader.GetBool("castShadows", light.CastShadows()));
}

// skyColor, ambientColor, ambientIntensity, fogColor, fogStart, fogEnd.
void ReadEnvironment(const SceneReader& reader, EnvironmentLighting& environment) {
  environment.SetSkyColor(reader.GetColor("skyColor", environment.SkyColor()));
  environment.SetAmbientColor(reader.GetColor("ambientColor", environment.AmbientColor()));
  // On an environment that is already enabled, a new colour or intensity reaches the world's
  // ambient light only at the next UpdateEnvironmentLighting.
  environment.SetAmbientIntensity(NotNegative(reader, "ambientIntensity", environment.AmbientIntensity()));
  environment.SetFogColor(reader.GetColor("fogColor", environment.FogColor()));
  // The two distances may come in any order, since an end at or before the start means no fog.
  // With the defaults of 0 and 0, giving only fogEnd 80 makes fog from 0 to 80, while giving only
  // fogStart 20 leaves fog off.
  environment.SetFog(reader.GetFloat("fogStart", environment.FogStart()), reader.GetFloat("fogEnd", environment.FogEnd()));
}

// count, speed, speedVariation, spread (degrees), lifetime, lifetimeVariation, gravity, size, startColor,
// endColor, palette [colours], playOnAwake, seed.
void ReadParticleEffect(const SceneReader& reader, ParticleEffect& effect) {
  // Burst() is read-only, so the fields are changed on a copy and handed back in one SetBurst
  // call. Starting from the present burst keeps the fields the scene leaves out.
  ParticleBurst burst = effect.Burst();
  burst.count = reader.GetInt("count", burst.count);
  // Both ends are allowed: 0 and 10000 pass, 10001 is reported. The limit matters because the
  // particle buffer is sized up front.
  if (burst.count < 0 || burst.count > 10000) reader.Fail("count", "must be 0 to 10000");
  burst.speed = NotNegative(reader, "speed", burst.speed);
  burst.speedVariation = reader.GetFloat("speedVariation", burst.speedVariation);
  burst.spreadDegrees = reader.GetFloat("spread", burst.spreadDegrees);
  burst.lifetime = Positive(reader, "lifetime", burst.lifetime);
  burst.lifetimeVariation = reader.GetFloat("lifetimeVariation", burst.lifetimeVariation);
  burst.gravity = reader.GetFloat("gravity", burst.gravity);
  burst.size = Positive(reader, "size", burst.size);
  burst.startColor = reader.GetColor("startColor", burst.startColor);
  burst.endColor = reader.GetColor("endColor", burst.endColor);
  // GetColors is given no fallback, so the check for the field is what keeps the present palette
  // when the scene names none.
  if (reader.Has("palette")) burst.palette = reader.GetColors("palette");
  effect.SetBurst(burst);
  effect.SetPlayOnAwake(reader.GetBool("playOnAwake", effect.PlayOnAwake()));
  // Without the check, a scene with no seed would reseed the effect with 1 and lose the
  // generator's present state. A negative seed wraps to a large unsigned number.
  if (reader.Has("seed")) effect.SetSeed(static_cast<std::uint64_t>(reader.GetInt("seed", 1)));
}

// fieldOfView, near, far, depth, backgroundColor, keepWidthBelowAspect.
void ReadCamera(const SceneReader& reader, Camera& camera) {
  const float fieldOfView = reader.GetFloat("fieldOfView", camera.FieldOfView());
  // Both limits are excluded, and NaN is reported as well. Near 180 degrees the tangent of the
  // half angle, which a perspective projection needs, grows without bound.
  if (!(fieldOfView > 1.f && fieldOfView < 179.f)) reader.Fail("fieldOfView", "must be between 1 and 179 degrees");
  camera.SetFieldOfView(fieldOfView);
  const float nearClip = Positive(reader, "near", camera.NearClip());
  const float farClip = reader.GetFloat("far", camera.FarClip());
  // Compared with the near plane just read, so near has to come first. A scene that sets only near
  // to 400 is reported here, because far is still at its default of 300.
  if (!(farClip > nearClip)) reader.Fail("far", "must be beyond near");
  camera.SetClipPlanes(nearClip, farClip);
  camera.SetDepth(reader.GetInt("depth", camera.Depth()));
  camera.SetBackgroundColor(reader.GetColor("backgroundColor", camera.BackgroundColor()));
  const float keepWidth = reader.GetFloat("keepWidthBelowAspect", camera.KeepWidthBelowAspect());
  // Zero passes because it turns the widening off; 100 itself does not.
  if (!(keepWidth >= 0.f && keepWidth < 100.f)) reader.Fail("keepWidthBelowAspect", "must be between 0 and 100");
  camera.SetKeepWidthBelowAspect(keepWidth);
}

// defaultBlendTime (seconds).
void ReadCameraBrain(const SceneReader& reader, CameraBrain& brain) {
  brain.SetDefaultBlendTime(NotNegative(reader, "defaultBlendTime", brain.DefaultBlendTime()));
}

}  // namespace

// priority, fieldOfView, cameraDistance, pitch, yaw, trackedOffset [x,y,z], damping (seconds); the
// references follow and lookAt are in the camera's field table.
void VirtualCamera::ReadSceneFields(const SceneReader& reader, VirtualCamera& camera) {
  camera.SetPriority(reader.GetInt("priority", camera.Priority()));
  const float fieldOfView = reader.GetFloat("fieldOfView", camera.FieldOfView());
  // The same limits as for a Camera, since the brain passes the live virtual camera's field of
  // view on to the real one.
  if (!(fieldOfView > 1.f && fieldOfView < 179.f)) reader.Fail("fieldOfView", "must be between 1 and 179 degrees");
  camera.SetFieldOfView(fieldOfView);
  camera.SetCameraDistance(Positive(reader, "cameraDistance", camera.CameraDistance()));
  // One setter takes both angles, yet each has its own fallback, so a scene can give pitch alone
  // and keep the yaw.
  camera.SetAngles(reader.GetFloat("pitch", camera.PitchDegrees()), reader.GetFloat("yaw", camera.YawDegrees()));
  camera.SetTrackedOffset(reader.GetVec3("trackedOffset", camera.TrackedOffset()));
  camera.SetDamping(NotNegative(reader, "damping", camera.Damping()));
}

// The strings are the names scene files use, so changing one breaks the scenes that contain it. A
// new render component needs a reader above and a line here.
void RegisterRenderComponents(ComponentRegistry& registry) {
  registry.Register<MeshRenderer>("MeshRenderer", ReadMeshRenderer);
  registry.Register<Light>("Light", ReadLight);
  registry.Register<EnvironmentLighting>("EnvironmentLighting", ReadEnvironment);
  registry.Register<ParticleEffect>("ParticleEffect", ReadParticleEffect);
  registry.Register<Camera>("Camera", ReadCamera);
  registry.Register<CameraBrain>("CameraBrain", ReadCameraBrain);
  registry.Register<VirtualCamera>("VirtualCamera", VirtualCamera::ReadSceneFields);
  registry.Register<WorldLabel>("WorldLabel", ReadWorldLabel);
}

}  // namespace engine
