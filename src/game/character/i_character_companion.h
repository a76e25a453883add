#pragma once

namespace Game::Character {

// Someone who keeps close to the player character (the mini helper) and must follow it when the
// character is teleported.
class ICharacterCompanion {
 public:
  virtual ~ICharacterCompanion() = default;
  virtual void SetPositionNearCharacter() = 0;
};

}  // namespace Game::Character
