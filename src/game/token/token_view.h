#pragma once

#include <functional>

#include <glm/vec3.hpp>

#include "engine/core/component.h"
#include "engine/core/not_copied.h"

namespace engine {
class Transform;
}

namespace Game::Token {

// One token of the town: stacked on a building's area, jumping onto the character's back, pulled into a
// slot machine. A pooled view: it does no game logic, its users decide where it goes and when it goes
// back to its pool. Every movement first stops the one before, so a token never runs two flights.
class TokenView final : public engine::ComponentOf<TokenView> {
 public:
  static constexpr float JumpPower = 5.f;
  static constexpr int JumpCount = 1;

  glm::vec3 Position() const;
  // The size of the token's collider box, measured when the view was made (what stacks are laid out by).
  glm::vec3 Size() const { return _size; }
  bool IsSpawned() const { return _spawned; }
  // A jump or move is under way.
  bool IsMoving() const;

  void SetParent(engine::Transform& parent);
  void SetPosition(glm::vec3 position);
  void SetLocalPosition(glm::vec3 localPosition);

  // A hop in the parent's space to `targetLocalPosition` while turning to `targetLocalRotation` (Euler
  // degrees, the shorter way), both over `duration`; then `callback`, when given.
  void JumpToLocalPosition(glm::vec3 targetLocalPosition, glm::vec3 targetLocalRotation, float duration,
                           std::function<void()> callback);
  // A move in world space over `duration` with the default ease; then `callback`, when given.
  void MoveToPosition(glm::vec3 targetPosition, float duration, std::function<void()> callback);

  // Taken from the pool: under `parentRoot`, turned to identity (world, then local). The position is
  // the caller's to set.
  void OnSpawned(engine::Transform& parentRoot);
  // Stops the flight in progress where it is; its callback never runs.
  void StopMoving();
  // Back to the pool: the flight in progress stops and its callback never runs.
  void Dispose();

  void Awake() override;

 private:
  void Arrive();

  glm::vec3 _size{0.f};
  bool _spawned = false;
  // Kept here rather than in the tween, so starting a flight allocates nothing for the callback.
  engine::NotCopied<std::function<void()>> _arrival;
};

}  // namespace Game::Token
