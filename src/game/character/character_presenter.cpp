#include "game/character/character_presenter.h"

#include "data/proxies/character/i_character_data_proxy.h"
#include "engine/core/disposable_extensions.h"

namespace Game::Character {

CharacterPresenter::CharacterPresenter(CharacterView& view,
                                       Data::DataProxy::Character::ICharacterDataProxy& characterDataProxy)
    : _view(view), _characterDataProxy(characterDataProxy) {}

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

void CharacterPresenter::Move(glm::vec2 movementDirection) { _view.Move(movementDirection); }

}  // namespace Game::Character
