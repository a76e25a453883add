#pragma once

#include <functional>

#include <glm/vec3.hpp>

#include "engine/core/component.h"
#include "engine/core/not_copied.h"
#include "engine/reactive/observable.h"
#include "engine/tween/tween.h"

namespace engine {
class BoxCollider;
class Collider;
}  // namespace engine

namespace Game::Boosters {

// The double-tokens booster pickup lying on the map: a glowing token that pops out next to the character
// and hops aside. Passive: the presenter decides when it shows and where it lands. Needs a trigger
// BoxCollider on its object, which tells when a character steps on it.
class X2TokensBoosterView final : public engine::ComponentOf<X2TokensBoosterView> {
 public:
  static constexpr float JumpDuration = 0.5f;  // seconds of the landing hop
  static constexpr float JumpPower = 0.9f;     // height of the hop above the resting height

  void SetActive(bool active);
  bool IsActive() const;

  // Puts the pickup at the start (keeping its own resting height) and hops it to the target in
  // JumpDuration; `callback` runs when it has landed. A hop still running is stopped first, without its
  // callback.
  void JumpToPosition(glm::vec3 startPosition, glm::vec3 targetPosition, std::function<void()> callback);
  // Stops a running hop where it is, without its callback.
  void StopJump();
  glm::vec3 Position() const;

  // The characters that step on and off the pickup. Empty streams (logged) when the object has no trigger
  // box. They work while the pickup is hidden too, so they can be subscribed to once, at the start.
  engine::Observable<engine::Collider*> TriggerEntered() const;
  engine::Observable<engine::Collider*> TriggerExited() const;

 private:
  const engine::BoxCollider* TriggerVolume() const;

  engine::NotCopied<engine::Tween> _jump;  // a copy starts without a hop of its own
};

}  // namespace Game::Boosters
