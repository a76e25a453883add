#pragma once

#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "game/character/character_view.h"

namespace Data::DataProxy::Character {
class ICharacterDataProxy;
}
namespace Game {
class VibrationManager;
}
namespace Game::Token {
class TokenView;
}
namespace Screens::MainScreen {
class IMainScreenPresenter;
}
namespace Sounds {
class ISoundsPlayer;
}

namespace Game::Character {

// The logic bound to the player character's view: where it is, its walking, the movement speed upgrade
// applied to it, and the token backpack: the carried token views, stacked on its back, and the hand-over
// of tokens in (from buildings) and out (to slot machines).
//
// Tokens still in the air toward the backpack are not counted in the character's data until they land,
// but they hold their place: Tokens + tokens in the air never exceeds the capacity.
class CharacterPresenter {
 public:
  static constexpr float TokenJumpDuration = 1.f;

  // None is owned; the view is a scene object of the town, the others application-scope services. The
  // main screen presenter may be null (a town without a main screen): the full cue is then not shown.
  CharacterPresenter(CharacterView& view, Data::DataProxy::Character::ICharacterDataProxy& characterDataProxy,
                     Sounds::ISoundsPlayer& soundsManager, VibrationManager& vibrationManager,
                     Screens::MainScreen::IMainScreenPresenter* mainScreenPresenter);
  // Tokens still jumping stop where they are: their landings would reach a presenter that has gone.
  ~CharacterPresenter();
  CharacterPresenter(const CharacterPresenter&) = delete;
  CharacterPresenter& operator=(const CharacterPresenter&) = delete;

  // Hands the movement speed multiplier to the view, now and on every change, for as long as the view
  // lives.
  void Initialize();

  glm::vec3 GetPosition() const;
  glm::vec3 GetDollarStartPosition() const;
  // Teleport: keeps the character's own height.
  void SetPosition(glm::vec3 position);
  void Move(glm::vec2 movementDirection, float deltaTime);

  // Room for two more tokens (a double hand-over while the booster runs).
  bool HasTwoEmptyTokenSlots() const;
  // Takes the token onto the backpack (it jumps there and is counted when it lands); false, leaving the
  // token alone, when the backpack is full.
  bool TryReceiveToken(Token::TokenView& tokenView);
  // Gives the top token away (the caller moves it and returns it to its pool). Callers check Tokens
  // first: the data refuses to go below zero, and then nothing is given.
  Token::TokenView& SendToken();

  // The carried views, bottom of the stack first (landed and still jumping).
  const std::vector<Token::TokenView*>& CarriedTokens() const { return _tokens; }
  int JumpingTokens() const { return _jumpingTokens; }
  CharacterView& View() const { return _view; }

 private:
  void TokenLanded();

  CharacterView& _view;
  Data::DataProxy::Character::ICharacterDataProxy& _characterDataProxy;
  Sounds::ISoundsPlayer& _soundsManager;
  VibrationManager& _vibrationManager;
  Screens::MainScreen::IMainScreenPresenter* _mainScreenPresenter;
  std::vector<Token::TokenView*> _tokens;
  int _jumpingTokens = 0;
};

}  // namespace Game::Character
