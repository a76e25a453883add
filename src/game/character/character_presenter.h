#pragma once

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "game/character/character_view.h"

namespace Data::DataProxy::Character {
class ICharacterDataProxy;
}

namespace Game::Character {

// The logic bound to the player character's view: where it is, its walking, and the movement speed
// upgrade applied to it. The token backpack (receiving and sending tokens) joins here with the
// building hand-over; it needs the sound manager and the main screen presenter as further collaborators.
class CharacterPresenter {
 public:
  // Neither is owned; the view is a scene object of the town, the proxy an application-scope service.
  CharacterPresenter(CharacterView& view, Data::DataProxy::Character::ICharacterDataProxy& characterDataProxy);
  CharacterPresenter(const CharacterPresenter&) = delete;
  CharacterPresenter& operator=(const CharacterPresenter&) = delete;

  // Hands the movement speed multiplier to the view, now and on every change, for as long as the view
  // lives.
  void Initialize();

  glm::vec3 GetPosition() const;
  glm::vec3 GetDollarStartPosition() const;
  // Teleport: keeps the character's own height.
  void SetPosition(glm::vec3 position);
  void Move(glm::vec2 movementDirection);

  CharacterView& View() const { return _view; }

 private:
  CharacterView& _view;
  Data::DataProxy::Character::ICharacterDataProxy& _characterDataProxy;
};

}  // namespace Game::Character
