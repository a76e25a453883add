/*
 * Turns the frame's shadow casters into a short list of ground discs in one pass. Each mesh is
 * measured by its world-space box, filtered by height and size, then merged into an earlier blob
 * or appended. The result can depend on mesh order: a mesh joins the first blob in reach, and
 * blobs already listed are not merged with each other.
 */
#include "engine/backends/window/blob_shadows.h"

#include <algorithm>
#include <cmath>

namespace engine {

void ComputeBlobShadows(const RenderFrame& frame, const BlobShadowSettings& settings, std::vector<BlobShadow>& out) {
  out.clear();
  for (const MeshInstance& mesh : frame.meshes) {
    if (!mesh.castShadow || mesh.color.a <= 0.f) continue;
    const glm::vec3 center(mesh.model[3]);
    const glm::vec3 axisX(mesh.model[0]);
    const glm::vec3 axisY(mesh.model[1]);
    const glm::vec3 axisZ(mesh.model[2]);
    // Half extents of the unit box's image, projected on the vertical and on the ground plane.
    const float halfHeight = 0.5f * (std::abs(axisX.y) + std::abs(axisY.y) + std::abs(axisZ.y));
    const float halfWidthX = 0.5f * (std::abs(axisX.x) + std::abs(axisY.x) + std::abs(axisZ.x));
    const float halfWidthZ = 0.5f * (std::abs(axisX.z) + std::abs(axisY.z) + std::abs(axisZ.z));
    const float bottom = center.y - halfHeight;
    const float heightAboveGround = bottom - frame.groundHeight;
    // NaN would pass the height comparisons, so only the finite check stops it.
    if (!std::isfinite(heightAboveGround) || heightAboveGround > settings.fadeHeight) continue;
    if (heightAboveGround < -settings.maxSink || 2.f * halfHeight < settings.minHeight) continue;
    const float footprint = std::max(halfWidthX, halfWidthZ);
    if (!(footprint > 0.f) || !std::isfinite(footprint) || footprint > settings.maxRadius) continue;
    // With a fadeHeight of 4, a caster whose bottom is 1 above the ground keeps 0.75 of the
    // opacity.
    const float fade = 1.f - std::clamp(heightAboveGround / settings.fadeHeight, 0.f, 1.f);
    const BlobShadow blob{{center.x, frame.groundHeight + settings.lift, center.z}, settings.spread * footprint,
                          settings.opacity * fade};
    bool merged = false;
    for (BlobShadow& existing : out) {
      const float dx = existing.center.x - blob.center.x;
      const float dz = existing.center.z - blob.center.z;
      // Half the wider radius: blobs of radius 1 and 0.6 merge when their centres are at most 0.5
      // apart.
      const float reach = 0.5f * std::max(existing.radius, blob.radius);
      if (dx * dx + dz * dz > reach * reach) continue;
      if (blob.radius > existing.radius) {
        existing.center = blob.center;
        existing.radius = blob.radius;
      }
      existing.opacity = std::max(existing.opacity, blob.opacity);
      merged = true;
      break;
    }
    if (!merged) out.push_back(blob);
  }
}

}  // namespace engine
