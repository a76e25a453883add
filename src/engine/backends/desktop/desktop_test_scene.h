#pragma once

#include "engine/backends/window/app_context.h"

namespace engine {

// A small town built in code from the engine's own components — mesh renderers, a sun, the environment,
// a particle effect, a camera brain with a follow camera, a UI canvas — that proves the window's whole
// pipeline (meshes, light, blob shadows, particles, fog, UI text, input) without the game: the showcase
// (tools/showcase, which the screenshot test shoots) draws it. Drag (or use the arrow keys) to walk the
// character; the camera follows. Its objects live in the active scene.
//
// With `withOverlays` it also shows the game's pictures (a grid of 40 icons) and 30 world labels (prices
// and rates over the houses and trees); without, the same town alone, to measure what they cost.
void StartDesktopTestScene(AppContext& context, bool withOverlays = true);

}  // namespace engine
