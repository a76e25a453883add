#pragma once

#include <compare>
#include <cstddef>
#include <cstdint>
#include <functional>

namespace engine {

// Names one collider of a PhysicsWorld. A removed collider's id never comes back: its slot may be reused,
// but with a new generation, so a stale id simply stops matching anything.
struct ColliderId {
  std::uint32_t index = 0;
  std::uint32_t generation = 0;  // 0 is never given to a live collider

  constexpr bool IsValid() const { return generation != 0; }
  friend constexpr auto operator<=>(const ColliderId&, const ColliderId&) = default;
};

enum class ColliderKind : std::uint8_t {
  Static,     // a solid box characters collide with
  Trigger,    // a volume that reports the characters entering and leaving it; nothing collides with it
  Character,  // the capsule of a CharacterController
};

}  // namespace engine

template <>
struct std::hash<engine::ColliderId> {
  std::size_t operator()(const engine::ColliderId& id) const noexcept {
    return std::hash<std::uint64_t>{}((std::uint64_t{id.generation} << 32) | id.index);
  }
};
