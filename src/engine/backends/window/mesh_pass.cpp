/*
 * Turns the frame's list of mesh instances into a small number of instanced GL calls. Draw() drops
 * what can't be seen, sorts the rest into _order, copies their data to _instances in that same
 * order and uploads it once; DrawRuns() then walks ranges of _order and issues one call for each
 * stretch of equal keys. A position in _order is therefore also a position in the instance buffer,
 * and the two must not drift apart. The sort key packs mesh, fill variant and silhouette role into
 * one integer, so the sort alone decides both the grouping and the order of the passes. All of it
 * needs the GL context to be current.
 */
#include "engine/backends/window/mesh_pass.h"

#include <algorithm>
#include <cstring>
#include <string>

#include <glm/gtc/type_ptr.hpp>

namespace engine {

namespace {

// These numbers must match the layout(location) values in VertexShader. Position and normal
// advance per vertex from the mesh's own buffer; everything from ModelAttribute on advances per
// instance from the shared instance buffer.
constexpr GLuint PositionAttribute = 0;
constexpr GLuint NormalAttribute = 1;
constexpr GLuint ModelAttribute = 2;  // four columns: 2..5
constexpr GLuint ColorAttribute = 6;
constexpr GLuint EmissionAttribute = 7;
constexpr GLuint FillAttribute = 8;
// Counted from ModelAttribute, so the loop in Upload() covers locations 2 to 8. A new per-instance
// attribute has to raise this, or it stays disabled.
constexpr GLuint InstanceAttributeCount = 7;  // model (4), colour, emission, fill

// Partly filled quads (an area's timer) draw with a second build of the same shaders that discards the
// part not yet swept. Only they pay for the discard: a shader that may discard loses the early depth
// test, which the software rasteriser leans on for everything else.
constexpr std::uint32_t RadialFillKeyBit = 1u << 24;
// The character's silhouette: where the town hides it, it is drawn again as a flat shape. Everything
// opaque but the character (and what it carries) is drawn first; then the character's meshes with the
// depth test reversed, so only their hidden parts show, blended and writing no depth; then the
// character itself over it. The two bits sort those meshes last among the opaque ones, the silhouette's
// own after what merely draws over it.
constexpr std::uint32_t LateKeyBit = 1u << 25;
constexpr std::uint32_t SilhouetteKeyBit = 1u << 26;
// Becomes uTint.a and so the blend weight: 0.55 of the flat shape over 0.45 of whatever hides it.
constexpr float SilhouetteAlpha = 0.55f;

// The per-axis division keeps normals right under uneven scale: with a scale of (2, 1, 1), the
// normal (1, 0, 0) is divided by 4 and multiplied by 2, giving 0.5 along the same direction, and
// the fragment shaders normalise it. The 1e-12 floor avoids dividing by zero on an axis scaled to
// nothing. vLocal is taken before the model transform, so the sweep of a partly filled quad turns
// with the quad.
const char* const VertexShader = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec4 aModel0;
layout(location = 3) in vec4 aModel1;
layout(location = 4) in vec4 aModel2;
layout(location = 5) in vec4 aModel3;
layout(location = 6) in vec4 aColor;
layout(location = 7) in float aEmission;
layout(location = 8) in float aFill;
uniform mat4 uViewProjection;
uniform vec3 uCameraPosition;
out vec3 vNormal;
out vec4 vColor;
out float vEmission;
out float vDistance;
out vec2 vLocal;
out float vFill;
void main() {
  vLocal = aPosition.xz;
  vFill = aFill;
  mat4 model = mat4(aModel0, aModel1, aModel2, aModel3);
  mat3 linear = mat3(model);
  // For a rotation times a scale, the inverse transpose is the matrix itself with each column divided by
  // its squared length: exact for every transform the scene makes, and far cheaper than inverse().
  vec3 squaredScale = max(vec3(dot(linear[0], linear[0]), dot(linear[1], linear[1]), dot(linear[2], linear[2])),
                          vec3(1e-12));
  vNormal = linear * (aNormal / squaredScale);
  vColor = aColor;
  vEmission = aEmission;
  vec4 world = model * vec4(aPosition, 1.0);
  vDistance = distance(world.xyz, uCameraPosition);
  gl_Position = uViewProjection * world;
}
)";

// What both fragment shaders take from the vertex shader.
const char* const FragmentInputs = R"(
in vec3 vNormal;
in vec4 vColor;
in float vEmission;
in float vDistance;
in vec2 vLocal;
in float vFill;
)";

// Keeps 40% of the instance's colour and takes 60% of the tint. The light factor runs from 0.7 on
// a face turned down to 1.0 on one turned up; scene light, fog, emission and the instance's own
// alpha play no part.
const char* const SilhouetteFragmentShader = R"(
uniform vec4 uTint;
out vec4 fragColor;
void main() {
  // The body's own colour washed towards the tint, lighter on faces turned up, so the shape still reads.
  vec3 normal = normalize(vNormal);
  if (!gl_FrontFacing) normal = -normal;
  float light = 0.85 + 0.15 * normal.y;
  fragColor = vec4(mix(vColor.rgb, uTint.rgb, 0.6) * light, uTint.a);
}
)";

// The sweep is measured as a fraction of a full turn. At vLocal (0.5, 0) the angle is a quarter
// turn, 0.25, which a fill of 0.3 keeps; at (-0.5, 0) it is -0.25, wrapped to 0.75, and discarded.
// Emission is added to the light before the colour multiplies it, so a mesh glows in its own
// colour. Fog is linear: with a range of 20 to 60, a point 30 away is a quarter fogged.
const char* const FragmentShader = R"(
uniform vec3 uLightDirection;  // toward the light
uniform vec3 uLightColor;      // colour times intensity
uniform vec3 uAmbient;
uniform vec3 uFogColor;
uniform vec2 uFogRange;        // start, end; no fog when end <= start
out vec4 fragColor;
void main() {
#if RADIAL_FILL
  // Clockwise seen from above, starting at the middle of the +Z edge: +Z is up and +X right there.
  float swept = atan(vLocal.x, vLocal.y) * 0.15915494;
  if (swept < 0.0) swept += 1.0;
  if (swept > vFill) discard;
#endif
  vec3 normal = normalize(vNormal);
  if (!gl_FrontFacing) normal = -normal;
  float diffuse = max(dot(normal, uLightDirection), 0.0);
  // A touch of sky-versus-ground in the ambient keeps unlit faces from going flat.
  float hemisphere = 0.8 + 0.2 * normal.y;
  vec3 lit = vColor.rgb * (uAmbient * hemisphere + uLightColor * diffuse + vec3(vEmission));
  if (uFogRange.y > uFogRange.x) {
    float fog = clamp((vDistance - uFogRange.x) / (uFogRange.y - uFogRange.x), 0.0, 1.0);
    lit = mix(lit, uFogColor, fog);
  }
  fragColor = vec4(lit, vColor.a);
}
)";

// A fill of 1 or more counts as whole, and shapes other than the quad ignore their fill amount
// here.
bool IsRadialFill(const MeshInstance& instance) {
  return instance.shape == PrimitiveMesh::Quad && instance.fillAmount < 1.f;
}

// Bits 0 to 15 hold the capsule proportion, the shape starts at bit 16, and the flags sit above at
// 24 to 26, so a shape value must stay below 256. A capsule of ratio 2 has 16 in the low bits (2 /
// 0.125). A silhouette mesh carries both high bits and so sorts after one that only has
// overSilhouettes; if both are asked for, silhouette wins.
std::uint32_t MeshKey(const MeshInstance& instance) {
  return (instance.silhouette ? LateKeyBit | SilhouetteKeyBit : instance.overSilhouettes ? LateKeyBit : 0u) |
         (static_cast<std::uint32_t>(instance.shape) << 16) |
         (instance.shape == PrimitiveMesh::Capsule ? static_cast<std::uint32_t>(instance.capsuleAspectKey) & 0xffffu
                                                   : 0u) |
         (IsRadialFill(instance) ? RadialFillKeyBit : 0u);
}

// Each shader string opens with a line break, which ends the #define line. Without it, the first
// line of the shader would be swallowed into the macro.
std::string ShaderSource(const char* body, bool radialFill) {
  return std::string("#define RADIAL_FILL ") + (radialFill ? "1" : "0") + body;
}

std::string FragmentSource(const char* body, bool radialFill) { return ShaderSource(FragmentInputs, radialFill) + body; }

// Draw() counts opaque instances with this test and the sort splits on it, so both must use the
// same one for opaqueCount to mark the real boundary. An alpha of 0.9995 still counts as opaque
// and is drawn without blending.
bool IsTranslucent(const MeshInstance& instance) { return instance.color.a < 0.999f; }

}  // namespace

// Uniform locations belong to one linked program, so each build of the shaders looks up its own
// set.
MeshPass::Shading::Shading(const char* name, bool radialFill)
    : program(name, ShaderSource(VertexShader, radialFill).c_str(), FragmentSource(FragmentShader, radialFill).c_str()) {
  viewProjection = program.Uniform("uViewProjection");
  lightDirection = program.Uniform("uLightDirection");
  lightColor = program.Uniform("uLightColor");
  ambient = program.Uniform("uAmbient");
  cameraPosition = program.Uniform("uCameraPosition");
  fogColor = program.Uniform("uFogColor");
  fogRange = program.Uniform("uFogRange");
}

// Leaves its program bound. Uniform values are stored per program, so each program used in a frame
// needs its own call. The light's direction points the way the light travels and is negated for
// the shader: (0, -1, 0) becomes (0, 1, 0), which lights upward faces fully. It must not be zero,
// since normalising divides by its length.
void MeshPass::Shading::SetFrame(const RenderFrame& frame, const glm::mat4& viewProjectionMatrix) const {
  glUseProgram(program.Id());
  glUniformMatrix4fv(viewProjection, 1, GL_FALSE, glm::value_ptr(viewProjectionMatrix));
  const glm::vec3 towardLight = -glm::normalize(frame.light.direction);
  glUniform3f(lightDirection, towardLight.x, towardLight.y, towardLight.z);
  const float intensity = std::max(frame.light.intensity, 0.f);
  glUniform3f(lightColor, frame.light.color.r * intensity, frame.light.color.g * intensity,
              frame.light.color.b * intensity);
  glUniform3f(ambient, frame.light.ambient.r, frame.light.ambient.g, frame.light.ambient.b);
  glUniform3f(cameraPosition, frame.camera.position.x, frame.camera.position.y, frame.camera.position.z);
  glUniform3f(fogColor, frame.fogColor.r, frame.fogColor.g, frame.fogColor.b);
  glUniform2f(fogRange, frame.fogStart, frame.fogEnd);
}

MeshPass::MeshPass()
    : _whole("mesh", false),
      _radialFill("mesh (radial fill)", true),
      _silhouette("mesh silhouette", ShaderSource(VertexShader, false).c_str(),
                  FragmentSource(SilhouetteFragmentShader, false).c_str()) {
  _silhouetteViewProjection = _silhouette.Uniform("uViewProjection");
  _silhouetteTint = _silhouette.Uniform("uTint");
  for (int shape = 0; shape < PrimitiveMeshCount; ++shape) {
    // Capsules have no single mesh, so their slot stays empty and MeshFor() builds them by
    // proportion instead.
    if (static_cast<PrimitiveMesh>(shape) == PrimitiveMesh::Capsule) continue;
    _shapes[static_cast<std::size_t>(shape)] = Upload(BuildShape(static_cast<PrimitiveMesh>(shape)));
  }
  _order.reserve(1024);
  _instances.reserve(1024);
}

MeshPass::~MeshPass() {
  for (GpuMesh& mesh : _shapes) Release(mesh);
  for (auto& [key, mesh] : _capsules) Release(mesh);
}

// Records the mesh's own attributes in its vertex array. The instance attributes are only enabled
// here; BindInstances() gives them their pointers before each draw. Indices are 16 bits wide, so a
// mesh can address at most 65536 vertices.
MeshPass::GpuMesh MeshPass::Upload(const MeshData& data) {
  GpuMesh mesh;
  glGenVertexArrays(1, &mesh.vao);
  glGenBuffers(1, &mesh.vertexBuffer);
  glGenBuffers(1, &mesh.indexBuffer);
  glBindVertexArray(mesh.vao);
  glBindBuffer(GL_ARRAY_BUFFER, mesh.vertexBuffer);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.vertices.size() * sizeof(MeshVertex)),
               data.vertices.data(), GL_STATIC_DRAW);
  glEnableVertexAttribArray(PositionAttribute);
  glVertexAttribPointer(PositionAttribute, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex),
                        reinterpret_cast<const void*>(offsetof(MeshVertex, position)));
  glEnableVertexAttribArray(NormalAttribute);
  glVertexAttribPointer(NormalAttribute, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex),
                        reinterpret_cast<const void*>(offsetof(MeshVertex, normal)));
  // The index buffer binding is part of the vertex array's state, so it has to be made while that
  // array is bound.
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, mesh.indexBuffer);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.indices.size() * sizeof(std::uint16_t)),
               data.indices.data(), GL_STATIC_DRAW);
  for (GLuint i = 0; i < InstanceAttributeCount; ++i) {
    glEnableVertexAttribArray(ModelAttribute + i);
    glVertexAttribDivisor(ModelAttribute + i, 1);
  }
  glBindVertexArray(0);
  mesh.indexCount = static_cast<GLsizei>(data.indices.size());
  return mesh;
}

// Resetting the names to zero makes a second call harmless and suits the capsule slot that was
// never filled.
void MeshPass::Release(GpuMesh& mesh) {
  if (mesh.vao != 0) glDeleteVertexArrays(1, &mesh.vao);
  if (mesh.vertexBuffer != 0) glDeleteBuffers(1, &mesh.vertexBuffer);
  if (mesh.indexBuffer != 0) glDeleteBuffers(1, &mesh.indexBuffer);
  mesh = GpuMesh{};
}

// May upload a mesh in the middle of a frame, which changes the bound vertex array and array
// buffer, so callers bind theirs afterwards. The reference stays good as more capsules are added,
// because a std::map doesn't move its elements.
const MeshPass::GpuMesh& MeshPass::MeshFor(PrimitiveMesh shape, int capsuleAspectKey) {
  if (shape != PrimitiveMesh::Capsule) return _shapes[static_cast<std::size_t>(shape)];
  // The smallest ratio is 1, key 8, so a key of 3 gets the same mesh as 8.
  const int key = std::max(capsuleAspectKey, CapsuleAspectKey(1.f));
  auto found = _capsules.find(key);
  if (found == _capsules.end()) {
    found = _capsules.emplace(key, Upload(BuildCapsule(CapsuleAspectFromKey(key)))).first;
  }
  return found->second;
}

// Expects the mesh's vertex array and the instance buffer to be bound, since glVertexAttribPointer
// records into the one and captures the other. An instance is 22 floats, 88 bytes: for
// firstInstance 10 the base is 880 and the colour starts at 944, after the 64 bytes of the matrix.
void MeshPass::BindInstances(std::size_t firstInstance) {
  // GL 3.3 has no base instance, so each run points the instance attributes at its slice.
  const std::size_t base = firstInstance * sizeof(InstanceData);
  for (GLuint i = 0; i < 4; ++i) {
    glVertexAttribPointer(ModelAttribute + i, 4, GL_FLOAT, GL_FALSE, sizeof(InstanceData),
                          reinterpret_cast<const void*>(base + offsetof(InstanceData, model) + i * 4 * sizeof(float)));
  }
  glVertexAttribPointer(ColorAttribute, 4, GL_FLOAT, GL_FALSE, sizeof(InstanceData),
                        reinterpret_cast<const void*>(base + offsetof(InstanceData, color)));
  glVertexAttribPointer(EmissionAttribute, 1, GL_FLOAT, GL_FALSE, sizeof(InstanceData),
                        reinterpret_cast<const void*>(base + offsetof(InstanceData, emission)));
  glVertexAttribPointer(FillAttribute, 1, GL_FLOAT, GL_FALSE, sizeof(InstanceData),
                        reinterpret_cast<const void*>(base + offsetof(InstanceData, fill)));
}

// Draws the half-open range [first, end) of _order. Only neighbours with equal keys share a call:
// in the translucent range, sorted by depth, keys A A B A take three calls.
void MeshPass::DrawRuns(const RenderFrame& frame, std::size_t first, std::size_t end, bool silhouettes) {
  std::size_t runStart = first;
  bool radialBound = false;
  glUseProgram(silhouettes ? _silhouette.Id() : _whole.program.Id());
  while (runStart < end) {
    const std::uint32_t key = _order[runStart].meshKey;
    std::size_t runEnd = runStart + 1;
    while (runEnd < end && _order[runEnd].meshKey == key) ++runEnd;
    const bool radial = (key & RadialFillKeyBit) != 0;
    // If the radial program failed to build, partly filled quads are left out and the rest of the
    // frame still draws.
    if (radial && !_radialFill.program.Valid()) {
      runStart = runEnd;
      continue;
    }
    // Programs are switched only when the kind of run changes. In a silhouette pass the caller's
    // program stays bound throughout.
    if (radial != radialBound && !silhouettes) {
      glUseProgram((radial ? _radialFill : _whole).program.Id());
      radialBound = radial;
    }
    // Equal keys mean the same shape and proportion, so the first instance can pick the mesh for
    // the whole run.
    const MeshInstance& sample = frame.meshes[_order[runStart].index];
    const GpuMesh& mesh = MeshFor(sample.shape, sample.capsuleAspectKey);
    glBindVertexArray(mesh.vao);
    glBindBuffer(GL_ARRAY_BUFFER, _instanceBuffer.Id());
    BindInstances(runStart);
    glDrawElementsInstanced(GL_TRIANGLES, mesh.indexCount, GL_UNSIGNED_SHORT, nullptr,
                            static_cast<GLsizei>(runEnd - runStart));
    ++_drawCalls;
    runStart = runEnd;
  }
}

// Returns before touching GL state when there is nothing to draw. Otherwise it ends with blending
// and culling off, and depth testing and writing on with GL_LESS.
void MeshPass::Draw(const RenderFrame& frame, const glm::mat4& viewProjection) {
  _drawCalls = 0;
  if (!Valid() || frame.meshes.empty()) return;

  _order.clear();
  std::size_t opaqueCount = 0;
  for (std::size_t i = 0; i < frame.meshes.size(); ++i) {
    const MeshInstance& instance = frame.meshes[i];
    if (instance.color.a <= 0.f) continue;
    // Written as a negation so that a NaN fill is dropped along with zero and negative ones.
    if (instance.shape == PrimitiveMesh::Quad && !(instance.fillAmount > 0.f)) continue;
    // Clip-space w grows with the distance along the view, all the sorting needs.
    const glm::vec4 clip = viewProjection * instance.model[3];
    // The depth is that of the mesh's origin, the translation column, and not of its nearest
    // point.
    _order.push_back({MeshKey(instance), clip.w, static_cast<std::uint32_t>(i)});
    if (!IsTranslucent(instance)) ++opaqueCount;
  }
  // Opaque first, grouped by mesh and near to far within a group so the depth test spares the software
  // rasteriser the hidden pixels; then translucent far to near.
  std::sort(_order.begin(), _order.end(), [&frame](const Ordered& a, const Ordered& b) {
    const bool aTranslucent = IsTranslucent(frame.meshes[a.index]);
    const bool bTranslucent = IsTranslucent(frame.meshes[b.index]);
    if (aTranslucent != bTranslucent) return !aTranslucent;
    if (!aTranslucent) return a.meshKey != b.meshKey ? a.meshKey < b.meshKey : a.depth < b.depth;
    return a.depth > b.depth;
  });

  _instances.resize(_order.size());
  for (std::size_t i = 0; i < _order.size(); ++i) {
    const MeshInstance& instance = frame.meshes[_order[i].index];
    // glm stores matrices column by column, the order in which aModel0 to aModel3 read them.
    std::memcpy(_instances[i].model, glm::value_ptr(instance.model), sizeof(_instances[i].model));
    _instances[i].color[0] = instance.color.r;
    _instances[i].color[1] = instance.color.g;
    _instances[i].color[2] = instance.color.b;
    _instances[i].color[3] = instance.color.a;
    _instances[i].emission = instance.emission;
    _instances[i].fill = instance.fillAmount;
  }
  _instanceBuffer.Upload(_instances.data(), _instances.size() * sizeof(InstanceData));

  const bool anyRadial = std::any_of(_order.begin(), _order.end(),
                                     [](const Ordered& entry) { return (entry.meshKey & RadialFillKeyBit) != 0; });
  if (anyRadial && _radialFill.program.Valid()) _radialFill.SetFrame(frame, viewProjection);
  _whole.SetFrame(frame, viewProjection);

  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LESS);
  glDepthMask(GL_TRUE);
  glDisable(GL_BLEND);
  // Front faces appear clockwise once the view mirrors Z (see camera_matrices.h).
  glEnable(GL_CULL_FACE);
  glCullFace(GL_BACK);
  glFrontFace(GL_CW);
  // The binary searches rely on the sort: the late bit outranks the shape bits and comes with
  // every silhouette bit, so each group is one contiguous block. With 5 plain, 2 drawn-over, 3
  // silhouette and 4 translucent instances, lateBegin is 5, silhouetteBegin 7 and opaqueCount 10.
  // Translucent instances lie beyond the search and get no silhouette.
  const auto lateBegin = static_cast<std::size_t>(
      std::partition_point(_order.begin(), _order.begin() + static_cast<std::ptrdiff_t>(opaqueCount),
                           [](const Ordered& entry) { return (entry.meshKey & LateKeyBit) == 0; }) -
      _order.begin());
  const auto silhouetteBegin = static_cast<std::size_t>(
      std::partition_point(_order.begin() + static_cast<std::ptrdiff_t>(lateBegin),
                           _order.begin() + static_cast<std::ptrdiff_t>(opaqueCount),
                           [](const Ordered& entry) { return (entry.meshKey & SilhouetteKeyBit) == 0; }) -
      _order.begin());
  DrawRuns(frame, 0, lateBegin);
  if (_silhouettesOn && silhouetteBegin < opaqueCount && _silhouette.Valid()) {
    glUseProgram(_silhouette.Id());
    glUniformMatrix4fv(_silhouetteViewProjection, 1, GL_FALSE, glm::value_ptr(viewProjection));
    glUniform4f(_silhouetteTint, SilhouetteTint.r, SilhouetteTint.g, SilhouetteTint.b, SilhouetteAlpha);
    // The comparison is against the depth left by the first DrawRuns(), so this has to come after
    // it and before the late meshes write their own depth.
    glDepthFunc(GL_GREATER);
    glDepthMask(GL_FALSE);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    DrawRuns(frame, silhouetteBegin, opaqueCount, true);
    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);
    glDepthFunc(GL_LESS);
  }
  // Runs whether or not silhouettes were drawn, as it is what draws the late meshes themselves.
  DrawRuns(frame, lateBegin, opaqueCount);

  if (opaqueCount < _order.size()) {
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glDepthMask(GL_FALSE);
    DrawRuns(frame, opaqueCount, _order.size());
    // Depth writing must be back on before the next frame, because glClear skips the depth buffer
    // while the mask is off.
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
  }
  glDisable(GL_CULL_FACE);
  glBindVertexArray(0);
}

}  // namespace engine
