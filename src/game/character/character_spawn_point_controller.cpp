/*
 * Chooses where the character stands when the scene starts and records its position when the
 * application loses focus. Initialize places the character first and subscribes to focus changes
 * afterwards, so the scene's initial placement is not saved over the stored position. Both ways of
 * placing go through Teleport, which brings the companion along. Dispose ends the saving.
 */
#include "game/character/character_spawn_point_controller.h"

#include <cmath>
#include <optional>

#include "data/proxies/character/i_character_data_proxy.h"
#include "engine/core/log.h"
#include "engine/core/application.h"
#include "game/character/character_presenter.h"
#include "game/character/first_spawn_point.h"
#include "game/character/i_character_companion.h"

namespace Game::Character {

namespace {
// One NaN or infinite axis is enough to reject the whole position, even the height, which the
// character does not take from it.
bool IsFinite(glm::vec3 position) {
  return std::isfinite(position.x) && std::isfinite(position.y) && std::isfinite(position.z);
}
}  // namespace

CharacterSpawnPointController::CharacterSpawnPointController(
    const FirstSpawnPoint& firstSpawnPoint, CharacterPresenter& characterPresenter,
    Data::DataProxy::Character::ICharacterDataProxy& characterDataProxy, ICharacterCompanion* miniHelperPresenter,
    const engine::Application& application)
    : _firstSpawnPoint(firstSpawnPoint),
      _characterPresenter(characterPresenter),
      _characterDataProxy(characterDataProxy),
      _miniHelperPresenter(miniHelperPresenter),
      _application(application) {}

void CharacterSpawnPointController::Initialize() {
  std::optional<glm::vec3> lastPosition = _characterDataProxy.GetLastPosition();
  if (lastPosition && !IsFinite(*lastPosition)) {
    // A damaged save must not put the character nowhere; the next loss of focus saves a sound one.
    engine::Log::Warning("The saved character position is not a number; the character starts at the first spawn point");
    // Clears the local copy, so the choice below falls to the spawn point just as it does when
    // nothing was saved.
    lastPosition.reset();
  }
  Teleport(lastPosition ? *lastPosition : _firstSpawnPoint.Position());

  _application.FocusChanged()
      .Where([](const bool& hasFocus) { return !hasFocus; })
      .Subscribe([this](const bool&) { SavePosition(); })
      .AddTo(_compositeDisposable);
}

void CharacterSpawnPointController::SetFirstSpawnPointPosition() { Teleport(_firstSpawnPoint.Position()); }

void CharacterSpawnPointController::Dispose() { _compositeDisposable.Dispose(); }

void CharacterSpawnPointController::Teleport(glm::vec3 position) {
  _characterPresenter.SetPosition(position);
  // Comes after the character's own move: the companion is given no position, so the character
  // must already stand in its new place.
  if (_miniHelperPresenter != nullptr) _miniHelperPresenter->SetPositionNearCharacter();
}

void CharacterSpawnPointController::SavePosition() {
  _characterDataProxy.SetLastPosition(_characterPresenter.GetPosition());
}

}  // namespace Game::Character
