/*
 * Draws round, soft shadows as flat quads in one instanced call. The constructor records the
 * vertex layout in a VAO; each Draw recomputes the blob list, uploads it as per-instance data and
 * blends the quads over what is already drawn. It needs a current GL context, and afterwards turns
 * blending and the polygon offset off and depth writes on.
 */
#include "engine/backends/desktop/blob_shadow_pass.h"

#include <glm/gtc/type_ptr.hpp>

namespace engine {

namespace {

// The corner's x and y become world x and z, so the quad lies level at the centre's height. With
// radius 2, corner (1, -1) lands 2 along x and -2 along z from the centre.
const char* const VertexShader = R"(#version 330 core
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

// Corners interpolate from -1 to 1, so length 1 is the circle inside the quad and the rest is
// discarded. At distance 0.6 the smoothstep gives 0.5, which leaves half the opacity.
const char* const FragmentShader = R"(#version 330 core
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

// In triangle strip order: the two triangles share the middle two corners.
constexpr float Corners[8] = {-1.f, -1.f, 1.f, -1.f, -1.f, 1.f, 1.f, 1.f};

}  // namespace

BlobShadowPass::BlobShadowPass() : _program("blob shadow", VertexShader, FragmentShader) {
  _viewProjection = _program.Uniform("uViewProjection");
  glGenVertexArrays(1, &_vao);
  glGenBuffers(1, &_cornerBuffer);
  glBindVertexArray(_vao);
  glBindBuffer(GL_ARRAY_BUFFER, _cornerBuffer);
  glBufferData(GL_ARRAY_BUFFER, sizeof(Corners), Corners, GL_STATIC_DRAW);
  glEnableVertexAttribArray(0);
  // The pointer captures the buffer bound at this call, so attribute 0 must be described while the
  // corner buffer is still bound.
  glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 2 * sizeof(float), nullptr);
  _instanceBuffer.Upload(nullptr, 0);
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 4, GL_FLOAT, GL_FALSE, sizeof(BlobShadow), reinterpret_cast<const void*>(offsetof(BlobShadow, center)));
  // Divisor 1 moves on once per instance, so the four corners of a quad read the same blob.
  glVertexAttribDivisor(1, 1);
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 1, GL_FLOAT, GL_FALSE, sizeof(BlobShadow), reinterpret_cast<const void*>(offsetof(BlobShadow, opacity)));
  glVertexAttribDivisor(2, 1);
  glBindVertexArray(0);
  _blobs.reserve(256);
}

BlobShadowPass::~BlobShadowPass() {
  if (_vao != 0) glDeleteVertexArrays(1, &_vao);
  if (_cornerBuffer != 0) glDeleteBuffers(1, &_cornerBuffer);
}

void BlobShadowPass::Draw(const RenderFrame& frame, const glm::mat4& viewProjection) {
  static_assert(offsetof(BlobShadow, radius) == offsetof(BlobShadow, center) + 3 * sizeof(float),
                "the shader reads centre and radius as one vec4");
  ComputeBlobShadows(frame, _settings, _blobs);
  if (!_program.Valid() || _blobs.empty()) return;
  // The attribute pointers live in the VAO and refer to the buffer by name, so new storage needs no rebinding.
  _instanceBuffer.Upload(_blobs.data(), _blobs.size() * sizeof(BlobShadow));
  glUseProgram(_program.Id());
  glUniformMatrix4fv(_viewProjection, 1, GL_FALSE, glm::value_ptr(viewProjection));
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  // Depth is tested but not written, so overlapping shadows do not cut each other out.
  glDepthMask(GL_FALSE);
  glEnable(GL_BLEND);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  glEnable(GL_POLYGON_OFFSET_FILL);
  // Pulls the quads slightly towards the viewer in depth, so they do not flicker against the
  // surface they lie on.
  glPolygonOffset(-1.f, -4.f);
  glBindVertexArray(_vao);
  glDrawArraysInstanced(GL_TRIANGLE_STRIP, 0, 4, static_cast<GLsizei>(_blobs.size()));
  glBindVertexArray(0);
  glDisable(GL_POLYGON_OFFSET_FILL);
  glDisable(GL_BLEND);
  glDepthMask(GL_TRUE);
  // GL's default comparison again; the depth test itself stays enabled.
  glDepthFunc(GL_LESS);
}

}  // namespace engine
