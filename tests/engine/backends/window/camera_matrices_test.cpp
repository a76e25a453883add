/*
 * Checks the view and projection matrices by sending world points through both and comparing where
 * they land in normalised device coordinates, where the screen edges are at -1 and 1. The expected
 * places follow from the camera's rotation, its vertical angle and the aspect, which is width over
 * height. Senseless settings are only asked to give finite numbers.
 */
#include "engine/backends/window/camera_matrices.h"

#include <cmath>

#include <glm/gtc/quaternion.hpp>
#include <gtest/gtest.h>

namespace {

// Projects a point and divides by w, which is also handed out on request. Behind the camera w is
// negative and the divide mirrors x and y, so that case checks w alone; a point level with the
// camera would divide by zero.
glm::vec3 ToNdc(const glm::mat4& viewProjection, glm::vec3 world, float* w = nullptr) {
  const glm::vec4 clip = viewProjection * glm::vec4(world, 1.f);
  if (w != nullptr) *w = clip.w;
  return glm::vec3(clip) / clip.w;
}

TEST(CameraMatrices, TheCameraLooksAlongItsForwardWithRightAndUpOnScreen) {
  engine::FrameCamera camera;
  camera.position = {3.f, 4.f, 5.f};
  // Turned to look along +X: forward (0,0,1) yawed by 90 degrees.
  camera.rotation = glm::angleAxis(glm::radians(90.f), glm::vec3(0.f, 1.f, 0.f));
  const glm::vec3 forward = camera.rotation * glm::vec3(0.f, 0.f, 1.f);
  const glm::vec3 right = camera.rotation * glm::vec3(1.f, 0.f, 0.f);
  ASSERT_NEAR(forward.x, 1.f, 1e-5f);
  const glm::mat4 viewProjection = engine::ProjectionMatrix(camera, 9.f / 16.f) * engine::ViewMatrix(camera);

  float w = 0.f;
  const glm::vec3 ahead = ToNdc(viewProjection, camera.position + 10.f * forward, &w);
  EXPECT_GT(w, 0.f);
  EXPECT_NEAR(ahead.x, 0.f, 1e-5f);
  EXPECT_NEAR(ahead.y, 0.f, 1e-5f);
  EXPECT_GT(ahead.z, -1.f);
  EXPECT_LT(ahead.z, 1.f);

  EXPECT_GT(ToNdc(viewProjection, camera.position + 10.f * forward + right).x, 0.f);
  EXPECT_GT(ToNdc(viewProjection, camera.position + 10.f * forward + glm::vec3(0.f, 1.f, 0.f)).y, 0.f);
  // Farther along the view means deeper.
  EXPECT_LT(ahead.z, ToNdc(viewProjection, camera.position + 50.f * forward).z);
  ToNdc(viewProjection, camera.position - 10.f * forward, &w);
  EXPECT_LT(w, 0.f);  // behind the camera
}

TEST(CameraMatrices, TheVerticalFieldOfViewSpansTheScreenHeight) {
  engine::FrameCamera camera;
  camera.position = glm::vec3(0.f);
  camera.verticalFovDegrees = 60.f;
  const glm::mat4 viewProjection = engine::ProjectionMatrix(camera, 0.5f) * engine::ViewMatrix(camera);
  const float edge = 10.f * std::tan(glm::radians(30.f));
  EXPECT_NEAR(ToNdc(viewProjection, {0.f, edge, 10.f}).y, 1.f, 1e-4f);
}

// A point at the edge of a 9:16 view stays at the edge on taller phones; wider screens keep the height.
TEST(CameraMatrices, ATallerScreenKeepsTheWidthOfTheView) {
  engine::FrameCamera camera;
  camera.position = glm::vec3(0.f);
  camera.verticalFovDegrees = 60.f;
  camera.keepWidthBelowAspect = 9.f / 16.f;
  // At depth 10 the half height is 10 * tan 30 = 5.77 and the half width 5.77 * 9/16 = 3.25. At
  // aspect 0.45, keeping that width takes a half height of 3.25 / 0.45 = 7.22, a vertical angle of
  // about 72 degrees instead of 60.
  const float halfWidth = 10.f * std::tan(glm::radians(30.f)) * 9.f / 16.f;
  for (const float aspect : {360.f / 800.f, 390.f / 844.f, 9.f / 21.f, 9.f / 16.f}) {
    const glm::mat4 viewProjection = engine::ProjectionMatrix(camera, aspect) * engine::ViewMatrix(camera);
    EXPECT_NEAR(ToNdc(viewProjection, {halfWidth, 0.f, 10.f}).x, 1.f, 1e-4f) << aspect;
  }
  const float halfHeight = 10.f * std::tan(glm::radians(30.f));
  for (const float aspect : {3.f / 4.f, 16.f / 9.f}) {
    const glm::mat4 viewProjection = engine::ProjectionMatrix(camera, aspect) * engine::ViewMatrix(camera);
    EXPECT_NEAR(ToNdc(viewProjection, {0.f, halfHeight, 10.f}).y, 1.f, 1e-4f) << aspect;
  }
}

TEST(CameraMatrices, NonsenseSettingsStillGiveAFiniteProjection) {
  engine::FrameCamera camera;
  camera.verticalFovDegrees = std::nanf("");
  camera.nearPlane = -1.f;
  camera.farPlane = 0.f;
  // A plain perspective formula divides by the aspect and by the tangent of half the angle, so the
  // zero and the NaN would each spoil the matrix by themselves.
  const glm::mat4 projection = engine::ProjectionMatrix(camera, 0.f);
  for (int column = 0; column < 4; ++column) {
    for (int row = 0; row < 4; ++row) EXPECT_TRUE(std::isfinite(projection[column][row]));
  }
}

}  // namespace
