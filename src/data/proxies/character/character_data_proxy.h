/*
 * Holds the player character's live values next to a pointer to the game state they are derived
 * from. Readers get read-only views of the properties, while changes go through the operations,
 * which throw when the state does not allow them. Tokens change at once in _tokens; upgrades and
 * the position go into the model and come back through UpdateData. The object keeps its own
 * balance members, and its three upgrade proxies refer to them for prices and top levels.
 */
#pragma once

#include <cstdint>
#include <optional>

#include <glm/vec3.hpp>

#include "data/balances/game_balances.h"
#include "data/data_proxy/i_data_proxy.h"
#include "data/proxies/character/i_character_data_proxy.h"
#include "data/proxies/character/upgrade_data_proxy.h"
#include "data/proxies/towns/i_towns_data_proxy.h"
#include "engine/reactive/disposable.h"
#include "engine/reactive/reactive_property.h"
#include "engine/reactive/subject.h"
#include "services/analytics/analytic_key.h"

namespace Analytics {
class AnalyticsManager;
}

namespace Data::DataProxy::Character {

// Owns the character slice of the game state. The carried tokens live only here: a restart or a new town
// empties the character's hands, while the upgrade levels are saved.
class CharacterDataProxy final : public IDataProxy, public ICharacterDataProxy {
 public:
  // Listens to the towns proxy's TownChanged until Dispose() (or destruction).
  CharacterDataProxy(const Balances::GameBalances& gameBalances, Towns::ITownsDataProxy& townsDataProxy,
                     Analytics::AnalyticsManager& analytics);
  // A copy's upgrades would still refer to the balances of the source object, and the town
  // subscription captures `this`, so the object must stay where it was built.
  CharacterDataProxy(const CharacterDataProxy&) = delete;
  CharacterDataProxy& operator=(const CharacterDataProxy&) = delete;

  const engine::ReadOnlyReactiveProperty<std::int32_t>& Tokens() const override { return _tokens; }
  const engine::ReadOnlyReactiveProperty<float>& MovementSpeedMultiplier() const override {
    return _movementSpeedMultiplier;
  }
  const engine::ReadOnlyReactiveProperty<float>& TokenCollectDuration() const override { return _tokenCollectDuration; }
  const engine::ReadOnlyReactiveProperty<float>& DollarTransferDuration() const override {
    return _dollarTransferDuration;
  }
  const engine::ReadOnlyReactiveProperty<std::int32_t>& TokenCapacity() const override { return _tokenCapacity; }
  const Upgrades::IUpgradeViewInfo& MovementSpeedViewInfo() const override { return _movementSpeedUpgrade; }
  const Upgrades::IUpgradeViewInfo& CollectSpeedViewInfo() const override { return _collectSpeedUpgrade; }
  const Upgrades::IUpgradeViewInfo& TokenCapacityViewInfo() const override { return _tokenCapacityUpgrade; }

  // Uses the same comparison as the refusal in AddToken, so a false result means that one more
  // token can be added.
  bool IsMaxTokensCount() const override { return _tokens.Value() >= _tokenCapacity.Value(); }
  std::optional<glm::vec3> GetLastPosition() const override;

  void AddToken() override;
  void SubtractToken() override;

  void UpgradeMovementSpeed() override;
  void UpgradeTokenPickingSpeed() override;
  void UpgradeTokenCapacity() override;

  void SetLastPosition(const glm::vec3& position) override;

  engine::Observable<> GameStateChanged() const override { return _gameStateChanged.AsObservable(); }
  void UpdateData(Models::GameStateModel& gameStateModel) override;
  // Nothing is dropped here: the state pointer and the published values stay as they are until the
  // next UpdateData replaces them.
  void ClearData() override {}

  // Ends the TownChanged subscription; after that a new town no longer empties the hands or resets
  // the saved position.
  void Dispose() { _compositeDisposable.Dispose(); }

 private:
  // Throws Utils::InvalidOperation until the first UpdateData has supplied a state.
  Models::GameStateModel& RequireGameState() const;
  void Upgrade(Upgrades::UpgradeDataProxy& upgrade, std::int32_t& modelLevel, Analytics::AnalyticKey upgradeType);
  void OnTownChanged();

  // Not owned. Null until the first UpdateData, and replaced by every later one, so references
  // into the model should not be kept across a push.
  Models::GameStateModel* _gameStateModel = nullptr;
  Analytics::AnalyticsManager& _analytics;
  engine::ReactiveProperty<std::int32_t> _tokens;
  engine::ReactiveProperty<float> _movementSpeedMultiplier;
  engine::ReactiveProperty<float> _tokenCollectDuration;
  engine::ReactiveProperty<float> _dollarTransferDuration;
  // Derived from the saved capacity level on each push; AddToken and IsMaxTokensCount compare
  // against this published value.
  engine::ReactiveProperty<std::int32_t> _tokenCapacity;
  // The balances the upgrades price their steps with; declared before the upgrades that refer to them.
  Balances::MovementSpeedBalance _movementSpeedBalance;
  Balances::CollectSpeedBalance _collectSpeedBalance;
  Balances::TokenCapacityBalance _tokenCapacityBalance;
  Upgrades::UpgradeDataProxy _movementSpeedUpgrade;
  Upgrades::UpgradeDataProxy _collectSpeedUpgrade;
  Upgrades::UpgradeDataProxy _tokenCapacityUpgrade;
  engine::CompositeDisposable _compositeDisposable;
  // Raised after the saved model has changed. AddToken and SubtractToken leave it silent because
  // carried tokens are not part of that model.
  engine::Subject<> _gameStateChanged;
};

}  // namespace Data::DataProxy::Character
