#pragma once

#include <cstdint>

namespace engine {

// The shapes the town is built from. Each is a unit shape fitting a 1×1×1 box centred on its origin,
// scaled by its renderer's size: cylinders, cones and capsules stand along +Y (a cone's tip up), and the
// quad lies flat in the XZ plane facing +Y (ground marks, borders).
enum class PrimitiveMesh : std::uint8_t { Box, Cylinder, Cone, Capsule, Sphere, Quad };

const char* ToString(PrimitiveMesh mesh);

}  // namespace engine
