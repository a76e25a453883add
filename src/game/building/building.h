#pragma once

#include <vector>

#include <glm/vec3.hpp>

#include "engine/core/lifetime_token.h"
#include "engine/reactive/disposable.h"
#include "utils/big_number.h"

namespace Data::DataProxy::Boosters {
class IX2TokensBoosterDataProxy;
}
namespace Data::DataProxy::Buildings {
class IBuildingDataProxy;
}
namespace Data::DataProxy::Character {
class ICharacterDataProxy;
}
namespace Data::DataProxy::DollarWallet {
class IDollarWalletDataProxy;
}
namespace Data::DataProxy::MiniHelper {
class IMiniHelperDataProxy;
}
namespace engine {
class Collider;
class Scheduler;
}  // namespace engine
namespace Game {
class VibrationManager;
}
namespace Game::Character {
class CharacterPresenter;
}
namespace Game::InteractionArea {
class PurchasingInteractionAreaPresenter;
class PurchasingInteractionAreasController;
}  // namespace Game::InteractionArea
namespace Game::MiniHelper {
class MiniHelperPresenter;
}
namespace Game::Token {
class TokenFactory;
class TokenView;
}  // namespace Game::Token
namespace Sounds {
class ISoundsPlayer;
}

namespace Game::Building {

class BuildingView;

// A building of the town, binding its view and ground area to its data. For sale, its area is a till:
// while the character stands in it, one dollar package per physics step flies from the mini helper's
// stack onto the area and is paid when it lands. Bought, it makes a token every 1 ÷ productivity
// seconds up to its capacity, stacks them on the area, and hands them to the character standing there
// (two at a time while the double-tokens booster runs and the backpack has room).
//
// Everything it subscribes to ends with the building or with its view, whichever goes first.
class Building {
 public:
  // None is owned: the view is a scene object; the proxies, presenters, factory and services live at
  // least as long as the town scope. `interactionAreasController` must know the view's area.
  Building(BuildingView& view, Data::DataProxy::Buildings::IBuildingDataProxy& buildingDataProxy,
           Token::TokenFactory& tokenFactory, Character::CharacterPresenter& characterPresenter,
           const Data::DataProxy::DollarWallet::IDollarWalletDataProxy& dollarWalletDataProxy,
           const Data::DataProxy::Character::ICharacterDataProxy& characterDataProxy,
           const Data::DataProxy::Boosters::IX2TokensBoosterDataProxy& x2TokensBoosterDataProxy,
           const InteractionArea::PurchasingInteractionAreasController& interactionAreasController,
           MiniHelper::MiniHelperPresenter& miniHelperPresenter,
           Data::DataProxy::MiniHelper::IMiniHelperDataProxy& miniHelperDataProxy,
           Sounds::ISoundsPlayer& soundsManager, VibrationManager& vibrationManager, engine::Scheduler& scheduler);
  ~Building();
  Building(const Building&) = delete;
  Building& operator=(const Building&) = delete;

  glm::vec3 GetPurchasingInteractionAreaPosition() const;
  Data::DataProxy::Buildings::IBuildingDataProxy& GetBuildingDataProxy() const { return _buildingDataProxy; }
  void SetActiveInteractionArea(bool active);
  void SetActiveSlotMachine(bool active);
  void ActivateSlotMachineWithScale(std::function<void()> callback);
  glm::vec3 GetSlotMachineArrowPosition() const;

  // The token views waiting on the area, bottom first.
  const std::vector<Token::TokenView*>& WaitingTokens() const { return _tokens; }

 private:
  void SetUp();
  void CharacterEntered();
  void CharacterExited();
  void StartPurchaseRun();
  void PurchaseTick();
  void PackageArrived(int index);
  void BuildingPurchased();
  void ActivateTokensGeneration();
  void StartTokenTimer();
  void TokenTimerFired();
  void SpawnToken();
  void StartTryingSendTokensIntervalTimer();
  void TrySendToken();
  void SetPriceText(const BigNumber& paid);
  // Gives back to the wallet's spendable dollars what `packages` of the latest run withheld.
  void ReleaseWithheld(int packages);
  // Ends every subscription and timer (the building or its view is going).
  void EndAll();

  BuildingView& _view;
  Data::DataProxy::Buildings::IBuildingDataProxy& _buildingDataProxy;
  Token::TokenFactory& _tokenFactory;
  Character::CharacterPresenter& _characterPresenter;
  const Data::DataProxy::DollarWallet::IDollarWalletDataProxy& _dollarWalletDataProxy;
  const Data::DataProxy::Character::ICharacterDataProxy& _characterDataProxy;
  const Data::DataProxy::Boosters::IX2TokensBoosterDataProxy& _x2TokensBoosterDataProxy;
  MiniHelper::MiniHelperPresenter& _miniHelperPresenter;
  Data::DataProxy::MiniHelper::IMiniHelperDataProxy& _miniHelperDataProxy;
  Sounds::ISoundsPlayer& _soundsManager;
  VibrationManager& _vibrationManager;
  engine::Scheduler& _scheduler;
  InteractionArea::PurchasingInteractionAreaPresenter& _interactionAreaPresenter;
  std::vector<Token::TokenView*> _tokens;
  engine::CompositeDisposable _subscriptions;
  engine::CompositeDisposable _notPurchasedCompositeDisposable;
  engine::Disposable _characterEnteringTriggerDisposable;
  engine::Disposable _purchaseIntervalDisposable;
  engine::Disposable _tokenTimer;
  // The run of the latest entry: its package, how many packages cover the rest of the price, sent so far.
  BigNumber _purchasePackage;
  int _purchaseDollarsCount = 0;
  int _purchaseSent = 0;
  bool _isCharacterInTrigger = false;
  bool _emptyWalletReported = false;
  engine::LifetimeToken _lifetime;
};

}  // namespace Game::Building
