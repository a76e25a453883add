#pragma once

namespace engine {
class GameObject;
}

namespace Infrastructure::Composition {

// The application scope's own object hierarchy: a persistent root that outlives every scene change,
// holding the loading screen's canvas (hidden until a load shows it). The application scope's other
// scene objects (notification manager, screen navigation, sound manager) are placed under it too.
class ProjectContext {
 public:
  static constexpr const char* RootName = "ProjectContext";
  // Above every canvas a town scene brings.
  static constexpr int LoadingScreenSortingOrder = 1000;

  // Makes the hierarchy in the persistent scene and returns its root.
  static engine::GameObject& Build();
};

}  // namespace Infrastructure::Composition
