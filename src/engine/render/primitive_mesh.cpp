/*
 * Turns a mesh shape into its name, the same spelling the scene reader accepts for a "mesh" field.
 */
#include "engine/render/primitive_mesh.h"

namespace engine {

const char* ToString(PrimitiveMesh mesh) {
  switch (mesh) {
    case PrimitiveMesh::Box:
      return "Box";
    case PrimitiveMesh::Cylinder:
      return "Cylinder";
    case PrimitiveMesh::Cone:
      return "Cone";
    case PrimitiveMesh::Capsule:
      return "Capsule";
    case PrimitiveMesh::Sphere:
      return "Sphere";
    case PrimitiveMesh::Quad:
      return "Quad";
  }
  // Reached only by a value outside the enumerators, such as one cast from an integer.
  return "Box";
}

}  // namespace engine
