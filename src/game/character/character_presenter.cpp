/*
 * Keeps the character's token stack in step with the token count in its data, and passes walking
 * and placing on to the view. TryReceiveToken puts a token on _tokens and counts it in
 * _jumpingTokens while it flies; TokenLanded turns that into a token in the data. SendToken hands
 * tokens out from the top, the last one taken first. Room is judged by the data's count plus
 * _jumpingTokens, so the two have to change together.
 */
#include "game/character/character_presenter.h"

#include "data/proxies/character/i_character_data_proxy.h"
#include "engine/core/disposable_extensions.h"
#include "engine/core/transform.h"
#include "game/token/token_view.h"
#include "screens/main_screen/i_main_screen_presenter.h"
#include "services/haptics/vibration_manager.h"
#include "services/sound/i_sounds_player.h"
#include "utils/invalid_operation.h"

namespace Game::Character {

CharacterPresenter::CharacterPresenter(CharacterView& view,
                                       Data::DataProxy::Character::ICharacterDataProxy& characterDataProxy,
                                       Sounds::ISoundsPlayer& soundsManager, VibrationManager& vibrationManager,
                                       Screens::MainScreen::IMainScreenPresenter* mainScreenPresenter)
    : _view(view),
      _characterDataProxy(characterDataProxy),
      _soundsManager(soundsManager),
      _vibrationManager(vibrationManager),
      _mainScreenPresenter(mainScreenPresenter) {}

CharacterPresenter::~CharacterPresenter() {
  for (Token::TokenView* token : _tokens) {
    if (token->IsMoving()) token->StopMoving();
  }
}

void CharacterPresenter::Initialize() {
  // Captures the view only: the subscription ends with the view, whichever of the two goes first.
  CharacterView* view = &_view;
  engine::AddTo(_characterDataProxy.MovementSpeedMultiplier().Subscribe(
                    [view](const float& multiplier) { view->SetMovementSpeedMultiplier(multiplier); }),
                _view);
}

glm::vec3 CharacterPresenter::GetPosition() const { return _view.Position(); }

glm::vec3 CharacterPresenter::GetDollarStartPosition() const { return _view.DollarsStartPosition(); }

void CharacterPresenter::SetPosition(glm::vec3 position) { _view.SetPosition(position); }

void CharacterPresenter::Move(glm::vec2 movementDirection, float deltaTime) {
  _view.Move(movementDirection, deltaTime);
}

// The + 1 with a strict comparison asks for two free places: with capacity 10, 8 tokens give 9 <
// 10, true, and 9 tokens give 10 < 10, false.
bool CharacterPresenter::HasTwoEmptyTokenSlots() const {
  return _characterDataProxy.Tokens().Value() + _jumpingTokens + 1 < _characterDataProxy.TokenCapacity().Value();
}

bool CharacterPresenter::TryReceiveToken(Token::TokenView& tokenView) {
  const int capacity = _characterDataProxy.TokenCapacity().Value();
  if (_characterDataProxy.Tokens().Value() + _jumpingTokens >= capacity) return false;

  _tokens.push_back(&tokenView);
  ++_jumpingTokens;
  // Tested after the increment, so the cue plays as the filling token takes off: with capacity 5,
  // 3 landed and 1 in the air, this one makes 3 + 2 = 5.
  if (_characterDataProxy.Tokens().Value() + _jumpingTokens == capacity && _mainScreenPresenter != nullptr) {
    _mainScreenPresenter->PlayFullAnimation();
  }

  engine::Transform* backpack = _view.TokensBackpack();
  // Without an anchor in the scene the tokens stack on the character's own transform.
  if (backpack == nullptr) backpack = &_view.GetTransform();
  tokenView.SetParent(*backpack);
  // The token is already in _tokens, so the minus one leaves those beneath it: a third token 0.2
  // high is raised by 2 × 0.2 = 0.4.
  const float height = tokenView.Size().y * static_cast<float>(_tokens.size() - 1);
  const glm::vec3 target(0.f, backpack->LocalPosition().y + height, 0.f);
  tokenView.JumpToLocalPosition(target, glm::vec3(0.f), TokenJumpDuration, [this] { TokenLanded(); });

  _vibrationManager.Vibrate();
  _soundsManager.PlaySound(Sounds::AudioKey::TakeTokens, 1.f, false);
  return true;
}

void CharacterPresenter::TokenLanded() {
  _soundsManager.PlaySound(Sounds::AudioKey::CollectTokens, 1.f, false);
  --_jumpingTokens;
  _characterDataProxy.AddToken();
}

Token::TokenView& CharacterPresenter::SendToken() {
  if (_tokens.empty()) throw ::Utils::InvalidOperation();
  Token::TokenView& top = *_tokens.back();
  // The top token may still be in the air while landed ones lie below it. It is given away now, so its
  // landing is counted now: otherwise its place in the backpack would stay reserved for good.
  if (top.IsMoving()) {
    top.StopMoving();
    --_jumpingTokens;
    _characterDataProxy.AddToken();
  }
  // A token caught in the air was added just above, so it nets to zero: 2 landed and 1 flying
  // become 3, then 2. Subtracting before the pop keeps the token on the stack if the data refuses
  // by throwing.
  _characterDataProxy.SubtractToken();
  _tokens.pop_back();
  return top;
}

}  // namespace Game::Character
