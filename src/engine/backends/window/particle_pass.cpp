/*
 * Turns the frame's particles into blended round sprites. The constructor looks up the uniforms
 * and describes the per-instance attributes once; Draw then uploads the particle array unchanged
 * and passes the camera's right and up axes, along which the vertex shader spreads each quad.
 */
#include "engine/backends/window/particle_pass.h"

#include <glm/gtc/type_ptr.hpp>

namespace engine {

namespace {

const char* const VertexShader = R"(
layout(location = 0) in vec2 aCorner;
layout(location = 1) in vec4 aPositionSize;
layout(location = 2) in vec4 aColor;
uniform mat4 uViewProjection;
uniform vec3 uCameraRight;
uniform vec3 uCameraUp;
out vec2 vCorner;
out vec4 vColor;
void main() {
  vCorner = aCorner;
  vColor = aColor;
  float halfSize = 0.5 * aPositionSize.w;
  vec3 world = aPositionSize.xyz + (uCameraRight * aCorner.x + uCameraUp * aCorner.y) * halfSize;
  gl_Position = uViewProjection * vec4(world, 1.0);
}
)";

// Opacity is full while the squared distance from the centre is at most 0.55, about 0.74 of the
// radius, then falls smoothly to 0 at the rim: at 0.775, halfway, edge is 0.5.
const char* const FragmentShader = R"(
in vec2 vCorner;
in vec4 vColor;
out vec4 fragColor;
void main() {
  float distanceSquared = dot(vCorner, vCorner);
  if (distanceSquared >= 1.0) discard;
  float edge = 1.0 - smoothstep(0.55, 1.0, distanceSquared);
  fragColor = vec4(vColor.rgb, vColor.a * edge);
}
)";

}  // namespace

ParticlePass::ParticlePass() : _program("particle", VertexShader, FragmentShader) {
  static_assert(sizeof(ParticleInstance) == 8 * sizeof(float), "particles are uploaded as they are");
  _viewProjection = _program.Uniform("uViewProjection");
  _cameraRight = _program.Uniform("uCameraRight");
  _cameraUp = _program.Uniform("uCameraUp");
  // Four floats starting at position take in size as well, which the shader reads as
  // aPositionSize.w, so size must directly follow position in the struct.
  _quad.InstanceAttribute(1, 4, sizeof(ParticleInstance), offsetof(ParticleInstance, position));
  _quad.InstanceAttribute(2, 4, sizeof(ParticleInstance), offsetof(ParticleInstance, color));
}

void ParticlePass::Draw(const RenderFrame& frame, const glm::mat4& viewProjection) {
  if (!_program.Valid() || frame.particles.empty()) return;
  _quad.UploadInstances(frame.particles.data(), frame.particles.size() * sizeof(ParticleInstance));
  const glm::vec3 right = frame.camera.rotation * glm::vec3(1.f, 0.f, 0.f);
  const glm::vec3 up = frame.camera.rotation * glm::vec3(0.f, 1.f, 0.f);
  glUseProgram(_program.Id());
  glUniformMatrix4fv(_viewProjection, 1, GL_FALSE, glm::value_ptr(viewProjection));
  glUniform3f(_cameraRight, right.x, right.y, right.z);
  glUniform3f(_cameraUp, up.x, up.y, up.z);
  glEnable(GL_DEPTH_TEST);
  // With depth writes on, a sprite would cut out those behind it that are drawn later.
  glDepthMask(GL_FALSE);
  glEnable(GL_BLEND);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  _quad.Draw(static_cast<GLsizei>(frame.particles.size()));
  glDisable(GL_BLEND);
  glDepthMask(GL_TRUE);
}

}  // namespace engine
