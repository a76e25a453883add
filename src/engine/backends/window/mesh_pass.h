#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <vector>

#include "engine/backends/window/gl.h"
#include <glm/glm.hpp>

#include "engine/backends/window/gl_program.h"
#include "engine/backends/window/gl_stream_buffer.h"
#include "engine/backends/window/render_frame.h"

namespace engine {

// Draws the frame's mesh instances, lit by the main light and the ambient light. Each primitive mesh is
// uploaded once; instances of the same mesh are drawn together in one instanced call. Opaque instances
// go first, grouped by mesh; translucent ones after, far to near. A quad drawn partly (its fill amount below
// 1) shows only the part swept clockwise from the middle of its +Z edge.
class MeshPass {
 public:
  MeshPass();
  ~MeshPass();
  MeshPass(const MeshPass&) = delete;
  MeshPass& operator=(const MeshPass&) = delete;

  bool Valid() const { return _whole.program.Valid(); }
  void Draw(const RenderFrame& frame, const glm::mat4& viewProjection);

  int DrawCallsLastFrame() const { return _drawCalls; }
  // The character's silhouette where the town hides it (on by default); off, the frame is drawn as if no
  // mesh asked for one, for measuring what it costs.
  void SetSilhouettes(bool on) { _silhouettesOn = on; }
  static constexpr Color SilhouetteTint{1.f, 0.62f, 0.2f, 1.f};

 private:
  struct GpuMesh {
    GLuint vao = 0;
    GLuint vertexBuffer = 0;
    GLuint indexBuffer = 0;
    GLsizei indexCount = 0;
  };
  struct InstanceData {
    float model[16];
    float color[4];
    float emission;
    float fill;
  };
  // A program with the locations of its per-frame uniforms.
  struct Shading {
    Shading(const char* name, bool radialFill);
    void SetFrame(const RenderFrame& frame, const glm::mat4& viewProjectionMatrix) const;

    GlProgram program;
    GLint viewProjection = -1;
    GLint lightDirection = -1;
    GLint lightColor = -1;
    GLint ambient = -1;
    GLint cameraPosition = -1;
    GLint fogColor = -1;
    GLint fogRange = -1;
  };
  struct Ordered {
    std::uint32_t meshKey;
    float depth;
    std::uint32_t index;
  };

  GpuMesh Upload(const MeshData& data);
  void Release(GpuMesh& mesh);
  const GpuMesh& MeshFor(PrimitiveMesh shape, int capsuleAspectKey);
  // With `silhouettes`, in the silhouette program (bound and set up by the caller).
  void DrawRuns(const RenderFrame& frame, std::size_t first, std::size_t end, bool silhouettes = false);
  void BindInstances(std::size_t firstInstance);

  Shading _whole;
  Shading _radialFill;
  GlProgram _silhouette;
  GLint _silhouetteViewProjection = -1;
  GLint _silhouetteTint = -1;
  bool _silhouettesOn = true;
  std::array<GpuMesh, PrimitiveMeshCount> _shapes{};
  std::map<int, GpuMesh> _capsules;  // one mesh per capsule proportion, made the first time it is drawn
  GlStreamBuffer _instanceBuffer;
  std::vector<Ordered> _order;
  std::vector<InstanceData> _instances;
  int _drawCalls = 0;
};

}  // namespace engine
