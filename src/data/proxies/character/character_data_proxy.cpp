/*
 * Turns the saved character levels into the speeds, durations and capacity that the game reads,
 * and buys upgrades with the dollars in the game state. Such a change writes the model and then
 * raises _gameStateChanged; the published values move on when the owner answers with UpdateData.
 * Carried tokens skip that path: they are set directly and raise no save notice. Upgrading and
 * saving a position need an earlier UpdateData, since that call supplies the game state.
 */
#include "data/proxies/character/character_data_proxy.h"

#include <string>

#include "services/analytics/analytics_manager.h"
#include "utils/invalid_operation.h"

namespace Data::DataProxy::Character {

using Analytics::AnalyticKey;

CharacterDataProxy::CharacterDataProxy(const Balances::GameBalances& gameBalances,
                                       Towns::ITownsDataProxy& townsDataProxy, Analytics::AnalyticsManager& analytics)
    : _analytics(analytics),
      _movementSpeedBalance(gameBalances.GetCharacterBalances().GetMovementSpeedBalance()),
      _collectSpeedBalance(gameBalances.GetCharacterBalances().GetCollectSpeedBalance()),
      _tokenCapacityBalance(gameBalances.GetCharacterBalances().GetTokenCapacityBalance()),
      _movementSpeedUpgrade(_movementSpeedBalance),
      _collectSpeedUpgrade(_collectSpeedBalance),
      _tokenCapacityUpgrade(_tokenCapacityBalance) {
  townsDataProxy.TownChanged().Subscribe([this](const Types::TownType&) { OnTownChanged(); }).AddTo(_compositeDisposable);
}

Models::GameStateModel& CharacterDataProxy::RequireGameState() const {
  if (_gameStateModel == nullptr) throw ::Utils::InvalidOperation();
  return *_gameStateModel;
}

std::optional<glm::vec3> CharacterDataProxy::GetLastPosition() const {
  if (_gameStateModel == nullptr) return std::nullopt;
  const Models::CharacterModel& character = _gameStateModel->characterModel;
  // One coordinate alone is no position, so a half-filled pair counts as none saved.
  if (!character.X.has_value() || !character.Z.has_value()) return std::nullopt;
  return glm::vec3(*character.X, 0.f, *character.Z);
}

void CharacterDataProxy::AddToken() {
  if (_tokens.Value() >= _tokenCapacity.Value()) throw ::Utils::InvalidOperation();
  _tokens.SetValue(_tokens.Value() + 1);
}

void CharacterDataProxy::SubtractToken() {
  if (_tokens.Value() <= 0) throw ::Utils::InvalidOperation();
  _tokens.SetValue(_tokens.Value() - 1);
}

void CharacterDataProxy::UpgradeMovementSpeed() {
  Upgrade(_movementSpeedUpgrade, RequireGameState().characterModel.movementSpeedLevel, AnalyticKey::speed);
}

void CharacterDataProxy::UpgradeTokenPickingSpeed() {
  Upgrade(_collectSpeedUpgrade, RequireGameState().characterModel.collectSpeedLevel, AnalyticKey::collect_speed);
}

void CharacterDataProxy::UpgradeTokenCapacity() {
  Upgrade(_tokenCapacityUpgrade, RequireGameState().characterModel.tokenCapacityLevel, AnalyticKey::capacity);
}

// The level is passed by reference into the model, so one routine serves all three upgrades;
// `upgrade` must be the one that prices that same level.
void CharacterDataProxy::Upgrade(Upgrades::UpgradeDataProxy& upgrade, std::int32_t& modelLevel,
                                 AnalyticKey upgradeType) {
  Models::GameStateModel& state = RequireGameState();
  // At the top level the next push could not price the step and would stop the save; refused instead.
  if (modelLevel >= upgrade.MaxLevel()) throw ::Utils::InvalidOperation();
  // UpgradeCost was set by the last push, so it is the price of the step from the current
  // modelLevel.
  const BigNumber price = upgrade.UpgradeCost().Value();
  if (state.Dollars() < price) throw ::Utils::InvalidOperation();

  // Payment and level are both written before the notice, so a push or save never sees one without
  // the other.
  state.SetDollars(state.Dollars() - price);
  modelLevel += 1;
  // The event carries the level reached and the price just paid: a step from 2 to 3 reports level
  // 3 with the cost of leaving level 2.
  _analytics.TrackEvent(AnalyticKey::character_upgrades,
                        {{AnalyticKey::upgrage_type, std::string(Analytics::ToString(upgradeType))},
                         {AnalyticKey::level_number, std::to_string(modelLevel)},
                         {AnalyticKey::price, price.ToStdString()}});
  _gameStateChanged.OnNext();
}

void CharacterDataProxy::SetLastPosition(const glm::vec3& position) {
  Models::GameStateModel& state = RequireGameState();
  state.characterModel.X = position.x;
  state.characterModel.Z = position.z;
  _gameStateChanged.OnNext();
}

void CharacterDataProxy::UpdateData(Models::GameStateModel& gameStateModel) {
  _gameStateModel = &gameStateModel;
  const Models::CharacterModel& character = gameStateModel.characterModel;
  // Each value is set before its upgrade's level, so a subscriber to Level already reads the
  // effect that belongs to it.
  _movementSpeedMultiplier.SetValue(_movementSpeedBalance.GetMovementSpeedMultiplier(character.movementSpeedLevel));
  _movementSpeedUpgrade.UpdateLevel(character.movementSpeedLevel);
  _tokenCollectDuration.SetValue(_collectSpeedBalance.GetTokenCollectDuration(character.collectSpeedLevel));
  _dollarTransferDuration.SetValue(_collectSpeedBalance.GetDollarTransferDuration(character.collectSpeedLevel));
  _collectSpeedUpgrade.UpdateLevel(character.collectSpeedLevel);
  _tokenCapacity.SetValue(_tokenCapacityBalance.GetTokenCapacity(character.tokenCapacityLevel));
  _tokenCapacityUpgrade.UpdateLevel(character.tokenCapacityLevel);
}

void CharacterDataProxy::OnTownChanged() {
  // The hands are emptied even before a game state has arrived; only the saved position depends on
  // one.
  _tokens.SetValue(0);
  if (_gameStateModel == nullptr) return;
  // The new town starts at its first spawn point.
  _gameStateModel->characterModel.X.reset();
  _gameStateModel->characterModel.Z.reset();
  _gameStateChanged.OnNext();
}

}  // namespace Data::DataProxy::Character
