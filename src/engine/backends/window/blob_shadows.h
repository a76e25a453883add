#pragma once

#include <vector>

#include <glm/glm.hpp>

#include "engine/backends/window/render_frame.h"

namespace engine {

// A soft dark disc on the ground under a shadow caster: cheap, readable from far away, and all a
// phone-sized view of small characters needs.
struct BlobShadow {
  glm::vec3 center{0.f};  // on the ground
  float radius = 0.f;
  float opacity = 0.f;
};

struct BlobShadowSettings {
  float opacity = 0.45f;
  // Above this height over the ground a caster's blob has faded away.
  float fadeHeight = 4.f;
  // Blobs reach well beyond the caster's footprint: seen from above at an angle, most of the blob is
  // under the caster, and the part that shows is what reads as its shadow.
  float spread = 2.f;
  // Lifted off the ground so it never fights with it for depth, and over the thin marks on it
  // (roads, areas) that sit a few centimetres up.
  float lift = 0.05f;
  // Blobs suit small things (characters, tokens, props). Casters wider than this (houses, the ground
  // itself), flatter than minHeight (marks on the ground) or sunk below the ground cast none.
  float maxRadius = 2.f;
  float minHeight = 0.05f;
  float maxSink = 0.05f;
};

// One blob per small shadow-casting mesh: under its centre, as wide as its footprint, fading with the
// height of its lowest point above the ground. Meshes stacked over one spot (a character's body, head
// and backpack; a stack of tokens) share one blob, the widest and darkest of theirs, so the shadow does
// not darken with every part. Fills `out` (cleared first).
void ComputeBlobShadows(const RenderFrame& frame, const BlobShadowSettings& settings, std::vector<BlobShadow>& out);

}  // namespace engine
