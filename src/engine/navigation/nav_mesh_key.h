#pragma once

#include <cstdint>

namespace engine {

class NavMeshInput;
struct NavMeshSettings;

// Names a build by everything it is made from: the input's geometry and the build settings, bit for
// bit, in the order they were added. Two inputs with one key build the same bytes (64 bits: a false match
// among the few dozen meshes a game knows is far less likely than a memory fault). Equal values that
// differ in their bits (0 and -0) get different keys; they only miss a match, never make a wrong one.
struct NavMeshKey {
  std::uint64_t value = 0;

  friend bool operator==(NavMeshKey, NavMeshKey) = default;
  // Spelt out: the browser build's standard library has no defaulted <=>.
  friend bool operator<(NavMeshKey a, NavMeshKey b) { return a.value < b.value; }
};

NavMeshKey NavMeshKeyOf(const NavMeshInput& input, const NavMeshSettings& settings);

}  // namespace engine
