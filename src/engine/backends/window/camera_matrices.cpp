/*
 * Builds the view and projection matrices of a frame's camera, replacing unusable projection
 * values before they reach glm.
 */
#include "engine/backends/window/camera_matrices.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

namespace engine {

glm::mat4 ViewMatrix(const FrameCamera& camera) {
  const glm::mat4 rotationInverse = glm::mat4_cast(glm::conjugate(glm::normalize(camera.rotation)));
  const glm::mat4 translation = glm::translate(glm::mat4(1.f), -camera.position);
  const glm::mat4 mirrorZ = glm::scale(glm::mat4(1.f), glm::vec3(1.f, 1.f, -1.f));
  // Applied right to left: move the camera to the origin, undo its rotation, then flip Z.
  return mirrorZ * rotationInverse * translation;
}

float WidthKeepingVerticalFov(float verticalFovDegrees, float aspect, float keepWidthBelowAspect) {
  // The negated comparisons also catch NaN, which leaves the field unchanged.
  if (!(keepWidthBelowAspect > 0.f) || !std::isfinite(keepWidthBelowAspect) || !(aspect > 0.f) ||
      aspect >= keepWidthBelowAspect) {
    return verticalFovDegrees;
  }
  // The half-width of the view at unit distance is tan(v / 2) * aspect: keep the one at the kept aspect.
  const float halfHeight = std::tan(glm::radians(verticalFovDegrees) * 0.5f) * keepWidthBelowAspect / aspect;
  // For example, 60 degrees kept below aspect 1 on a screen of aspect 0.5: tan(30°) * 1 / 0.5 is
  // about 1.155, giving about 98 degrees.
  return std::clamp(glm::degrees(2.f * std::atan(halfHeight)), 1.f, 179.f);
}

glm::mat4 ProjectionMatrix(const FrameCamera& camera, float aspect) {
  if (!std::isfinite(aspect) || aspect <= 0.f) aspect = 1.f;
  float fov = camera.verticalFovDegrees;
  if (!std::isfinite(fov)) fov = 60.f;
  fov = std::clamp(fov, 1.f, 179.f);
  fov = WidthKeepingVerticalFov(fov, aspect, camera.keepWidthBelowAspect);
  const float nearPlane = std::isfinite(camera.nearPlane) && camera.nearPlane > 0.f ? camera.nearPlane : 0.3f;
  float farPlane = std::isfinite(camera.farPlane) ? camera.farPlane : 1000.f;
  // Keeps the far plane beyond the near one: near 0.3 with far 0.1 gives far 0.6.
  farPlane = std::max(farPlane, nearPlane * 2.f);
  return glm::perspective(glm::radians(fov), aspect, nearPlane, farPlane);
}

}  // namespace engine
