/*
 * Stands in for the character's stored data in tests, without saving anything. Code under test
 * reads and observes the values through the interface, while a test sets the same public
 * properties directly, so a change reaches observers as it would from the game. Positions saved
 * through it are kept for the test to inspect.
 */
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include <glm/vec3.hpp>

#include "data/proxies/character/i_character_data_proxy.h"
#include "engine/reactive/reactive_property.h"
#include "utils/big_number.h"

namespace game_test {

// The character's data as the walking, spawning and camera code sees it: values the test sets, and the
// positions saved through it.
class FakeCharacterDataProxy final : public Data::DataProxy::Character::ICharacterDataProxy {
 public:
  // Returns the property itself, not a copy, so observers stay attached to this object and must
  // let go before it is destroyed.
  const engine::ReadOnlyReactiveProperty<std::int32_t>& Tokens() const override { return tokens; }
  const engine::ReadOnlyReactiveProperty<float>& MovementSpeedMultiplier() const override {
    return movementSpeedMultiplier;
  }
  const engine::ReadOnlyReactiveProperty<float>& TokenCollectDuration() const override { return tokenCollectDuration; }
  const engine::ReadOnlyReactiveProperty<float>& DollarTransferDuration() const override {
    return dollarTransferDuration;
  }
  const engine::ReadOnlyReactiveProperty<std::int32_t>& TokenCapacity() const override { return tokenCapacity; }
  // The three upgrades share one object, so a level or cost set for one shows in all of them.
  const Data::DataProxy::Upgrades::IUpgradeViewInfo& MovementSpeedViewInfo() const override { return upgrade; }
  const Data::DataProxy::Upgrades::IUpgradeViewInfo& CollectSpeedViewInfo() const override { return upgrade; }
  const Data::DataProxy::Upgrades::IUpgradeViewInfo& TokenCapacityViewInfo() const override { return upgrade; }

  // Also true above the capacity, which a test can reach by setting the count directly.
  bool IsMaxTokensCount() const override { return tokens.Value() >= tokenCapacity.Value(); }
  std::optional<glm::vec3> GetLastPosition() const override { return lastPosition; }

  // Neither this nor SubtractToken() checks a limit; keeping the count between zero and the
  // capacity is up to the caller.
  void AddToken() override { tokens.SetValue(tokens.Value() + 1); }
  void SubtractToken() override { tokens.SetValue(tokens.Value() - 1); }
  // Upgrades do nothing here. A test that needs their effect sets the matching property itself.
  void UpgradeMovementSpeed() override {}
  void UpgradeTokenPickingSpeed() override {}
  void UpgradeTokenCapacity() override {}

  // The real proxy keeps X and Z only.
  void SetLastPosition(const glm::vec3& position) override {
    // The list keeps the position as passed, while the value read back loses its height: (20, 3,
    // -5) is returned as (20, 0, -5).
    savedPositions.push_back(position);
    lastPosition = glm::vec3(position.x, 0.f, position.z);
  }

  struct FakeUpgrade final : Data::DataProxy::Upgrades::IUpgradeViewInfo {
    const engine::ReadOnlyReactiveProperty<std::int32_t>& Level() const override { return level; }
    const engine::ReadOnlyReactiveProperty<BigNumber>& UpgradeCost() const override { return cost; }
    std::int32_t MaxLevel() const override { return 20; }
    engine::ReactiveProperty<std::int32_t> level{1};
    engine::ReactiveProperty<BigNumber> cost;
  };

  engine::ReactiveProperty<std::int32_t> tokens{0};
  engine::ReactiveProperty<float> movementSpeedMultiplier{1.f};
  engine::ReactiveProperty<float> tokenCollectDuration{3.f};
  engine::ReactiveProperty<float> dollarTransferDuration{3.5f};
  // With the 3 s collect duration this gives 3 / 20 = 0.15 s a token, unless a test sets another
  // capacity.
  engine::ReactiveProperty<std::int32_t> tokenCapacity{20};
  FakeUpgrade upgrade;
  // Empty means that nothing was saved yet, as in a new game.
  std::optional<glm::vec3> lastPosition;
  // One entry for each save, oldest first, so tests can count the saves as well as compare them.
  std::vector<glm::vec3> savedPositions;
};

}  // namespace game_test
