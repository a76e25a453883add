#pragma once

#include <glm/vec3.hpp>

#include "engine/reactive/disposable.h"

namespace engine {
class Application;
}
namespace Data::DataProxy::Character {
class ICharacterDataProxy;
}

namespace Game::Character {

class CharacterPresenter;
class FirstSpawnPoint;
class ICharacterCompanion;

// Puts the character where it was last saved (or at the first spawn point) when a town scene starts,
// and saves where it is whenever the application loses focus.
class CharacterSpawnPointController {
 public:
  // None is owned. The companion (the mini helper) may be null while a town has none.
  CharacterSpawnPointController(const FirstSpawnPoint& firstSpawnPoint, CharacterPresenter& characterPresenter,
                                Data::DataProxy::Character::ICharacterDataProxy& characterDataProxy,
                                ICharacterCompanion* miniHelperPresenter, const engine::Application& application);
  CharacterSpawnPointController(const CharacterSpawnPointController&) = delete;
  CharacterSpawnPointController& operator=(const CharacterSpawnPointController&) = delete;

  void Initialize();
  // Back to the first spawn point (the tutorial's fresh start).
  void SetFirstSpawnPointPosition();
  void Dispose();

 private:
  void Teleport(glm::vec3 position);
  void SavePosition();

  const FirstSpawnPoint& _firstSpawnPoint;
  CharacterPresenter& _characterPresenter;
  Data::DataProxy::Character::ICharacterDataProxy& _characterDataProxy;
  ICharacterCompanion* _miniHelperPresenter;
  const engine::Application& _application;
  engine::CompositeDisposable _compositeDisposable;
};

}  // namespace Game::Character
