#pragma once

#include <functional>

#include "data/types/district_type.h"

namespace Data::DataProxy::Boosters {
class IX2TokensBoosterDataProxy;
}
namespace Data::DataProxy::Character {
class ICharacterDataProxy;
}
namespace Data::DataProxy::DollarWallet {
class IDollarWalletDataProxy;
}
namespace Data::DataProxy::Districts {
class IDistrictsDataProxy;
}
namespace Data::DataProxy::MiniHelper {
class IMiniHelperDataProxy;
}
namespace engine {
class Scheduler;
}
namespace Game {
class VibrationManager;
}
namespace Game::Character {
class CharacterPresenter;
}
namespace Game::InteractionArea {
class PurchasingInteractionAreasController;
}
namespace Game::MiniHelper {
class MiniHelperPresenter;
}
namespace Game::Token {
class TokenFactory;
}
namespace Sounds {
class ISoundsPlayer;
}

namespace Game::District {

// What every district of a town and its buildings work with. None is owned: all live at least as long
// as the town scope's objects.
struct DistrictCollaborators {
  Data::DataProxy::Districts::IDistrictsDataProxy& districtsDataProxy;
  Token::TokenFactory& tokenFactory;
  Character::CharacterPresenter& characterPresenter;
  const Data::DataProxy::DollarWallet::IDollarWalletDataProxy& dollarWalletDataProxy;
  const Data::DataProxy::Character::ICharacterDataProxy& characterDataProxy;
  const Data::DataProxy::Boosters::IX2TokensBoosterDataProxy& x2TokensBoosterDataProxy;
  const InteractionArea::PurchasingInteractionAreasController& interactionAreasController;
  MiniHelper::MiniHelperPresenter& miniHelperPresenter;
  Data::DataProxy::MiniHelper::IMiniHelperDataProxy& miniHelperDataProxy;
  Sounds::ISoundsPlayer& soundsManager;
  VibrationManager& vibrationManager;
  engine::Scheduler& scheduler;
  // Show and close the upgrades popup of a district (its upgrades areas' actions).
  std::function<void(Data::Types::DistrictType)> openUpgradesPopup;
  std::function<void()> closeUpgradesPopup;
};

}  // namespace Game::District
