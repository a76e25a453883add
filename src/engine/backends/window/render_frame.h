#pragma once

#include <string_view>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/backends/window/primitive_geometry.h"
#include "engine/core/color.h"

namespace engine {

// Everything the GL renderer draws in one frame, gathered from the scene beforehand. The renderer never
// walks the scene itself, so it can be fed by anything (the scene collector, a benchmark, a test scene).
// The vectors keep their capacity from frame to frame.

struct MeshInstance {
  glm::mat4 model{1.f};  // includes the size: the unit mesh scaled to world units
  Color color;
  // Light of its own, as a share of its colour (0: lit only by the lights).
  float emission = 0.f;
  PrimitiveMesh shape = PrimitiveMesh::Box;
  int capsuleAspectKey = 0;  // capsules only, see CapsuleAspectKey
  bool castShadow = false;
  bool silhouette = false;  // drawn as a flat shape where something in front hides it
  bool overSilhouettes = false;  // drawn after the silhouettes, so none shows over it
  // Quads only: the share drawn, swept clockwise (seen from the quad's front) from the middle of its +Z
  // edge; 1 draws the whole quad, 0 nothing.
  float fillAmount = 1.f;
};

struct ParticleInstance {
  glm::vec3 position{0.f};
  float size = 0.1f;  // diameter in world units
  Color color;
};

// A line of text at a point of the world, facing the camera. The text is a view into its component: the
// frame is drawn in the step it was gathered in, before anything can change it.
struct LabelInstance {
  glm::vec3 position{0.f};
  std::string_view text;
  Color color;
  float height = 0.5f;  // of a capital letter, world units
  bool outline = true;
};

// The camera in the engine's axes: +X right, +Y up, looking along +Z of its rotation.
struct FrameCamera {
  glm::vec3 position{0.f, 10.f, -10.f};
  glm::quat rotation{1.f, 0.f, 0.f, 0.f};
  float verticalFovDegrees = 60.f;
  // Below this aspect the vertical field widens to keep the width (Camera::KeepWidthBelowAspect).
  float keepWidthBelowAspect = 0.f;
  float nearPlane = 0.3f;
  float farPlane = 1000.f;
};

struct FrameLight {
  // The direction the light travels (the light's forward axis).
  glm::vec3 direction = glm::normalize(glm::vec3(0.3f, -1.f, 0.5f));
  Color color{1.f, 0.96f, 0.9f, 1.f};
  float intensity = 1.f;
  Color ambient{0.4f, 0.42f, 0.48f, 1.f};
};

struct RenderFrame {
  FrameCamera camera;
  FrameLight light;
  Color clearColor{0.53f, 0.78f, 0.92f, 1.f};
  // Linear fog toward fogColor between these distances from the camera; none when end <= start.
  Color fogColor{0.75f, 0.85f, 0.95f, 1.f};
  float fogStart = 0.f;
  float fogEnd = 0.f;
  // Height of the ground that blob shadows lie on.
  float groundHeight = 0.f;
  std::vector<MeshInstance> meshes;
  std::vector<ParticleInstance> particles;
  std::vector<LabelInstance> labels;

  void ClearObjects() {
    meshes.clear();
    particles.clear();
    labels.clear();
  }
};

}  // namespace engine
