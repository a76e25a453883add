/*
 * Draws the frame's blob shadows as soft discs on the ground: the blobs are computed on the CPU,
 * uploaded as per-instance data and placed and shaded in the shaders. The constructor maps the
 * memory layout of BlobShadow to attributes 1 and 2, so the struct, the attributes and the vertex
 * shader must change together. Draw tests against depth that is already there, so it belongs after
 * the opaque scene.
 */
#include "engine/backends/window/blob_shadow_pass.h"

#include <glm/gtc/type_ptr.hpp>

namespace engine {

namespace {

const char* const VertexShader = R"(
layout(location = 0) in vec2 aCorner;
layout(location = 1) in vec4 aCenterRadius;
layout(location = 2) in float aOpacity;
uniform mat4 uViewProjection;
out vec2 vCorner;
out float vOpacity;
void main() {
  vCorner = aCorner;
  vOpacity = aOpacity;
  vec3 world = aCenterRadius.xyz + vec3(aCorner.x, 0.0, aCorner.y) * aCenterRadius.w;
  gl_Position = uViewProjection * vec4(world, 1.0);
}
)";

// Up to 0.2 of the radius the blob keeps its full opacity; at 0.6 smoothstep gives 0.5, so half of
// it is left.
const char* const FragmentShader = R"(
in vec2 vCorner;
in float vOpacity;
out vec4 fragColor;
void main() {
  float distanceFromCentre = length(vCorner);
  if (distanceFromCentre >= 1.0) discard;
  // A dark core under the caster that softens out to nothing at the rim.
  float falloff = 1.0 - smoothstep(0.2, 1.0, distanceFromCentre);
  fragColor = vec4(0.0, 0.0, 0.0, vOpacity * falloff);
}
)";

}  // namespace

BlobShadowPass::BlobShadowPass() : _program("blob shadow", VertexShader, FragmentShader) {
  _viewProjection = _program.Uniform("uViewProjection");
  _quad.InstanceAttribute(1, 4, sizeof(BlobShadow), offsetof(BlobShadow, center));
  _quad.InstanceAttribute(2, 1, sizeof(BlobShadow), offsetof(BlobShadow, opacity));
  _blobs.reserve(256);
}

void BlobShadowPass::Draw(const RenderFrame& frame, const glm::mat4& viewProjection) {
  static_assert(offsetof(BlobShadow, radius) == offsetof(BlobShadow, center) + 3 * sizeof(float),
                "the shader reads centre and radius as one vec4");
  // Runs before the early return, so BlobCountLastFrame is up to date even when the shader did not
  // build.
  ComputeBlobShadows(frame, _settings, _blobs);
  if (!_program.Valid() || _blobs.empty()) return;
  _quad.UploadInstances(_blobs.data(), _blobs.size() * sizeof(BlobShadow));
  glUseProgram(_program.Id());
  glUniformMatrix4fv(_viewProjection, 1, GL_FALSE, glm::value_ptr(viewProjection));
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  // Blobs are hidden by nearer geometry but leave no depth of their own, so they cannot hide what
  // is drawn later.
  glDepthMask(GL_FALSE);
  glEnable(GL_BLEND);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  glEnable(GL_POLYGON_OFFSET_FILL);
  glPolygonOffset(-1.f, -4.f);
  _quad.Draw(static_cast<GLsizei>(_blobs.size()));
  glDisable(GL_POLYGON_OFFSET_FILL);
  glDisable(GL_BLEND);
  glDepthMask(GL_TRUE);
  glDepthFunc(GL_LESS);
}

}  // namespace engine
