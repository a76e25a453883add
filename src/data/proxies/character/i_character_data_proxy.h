#pragma once

#include <cstdint>
#include <optional>

#include <glm/vec3.hpp>

#include "data/proxies/character/i_upgrade_view_info.h"
#include "engine/reactive/reactive_property.h"

namespace Data::DataProxy::Character {

// The player character: the tokens it carries, its three upgrades and the values they give, and the
// position it was last saved at.
class ICharacterDataProxy {
 public:
  virtual ~ICharacterDataProxy() = default;

  virtual const engine::ReadOnlyReactiveProperty<std::int32_t>& Tokens() const = 0;
  virtual const engine::ReadOnlyReactiveProperty<float>& MovementSpeedMultiplier() const = 0;
  // Seconds.
  virtual const engine::ReadOnlyReactiveProperty<float>& TokenCollectDuration() const = 0;
  // Seconds.
  virtual const engine::ReadOnlyReactiveProperty<float>& DollarTransferDuration() const = 0;
  virtual const engine::ReadOnlyReactiveProperty<std::int32_t>& TokenCapacity() const = 0;
  virtual const Upgrades::IUpgradeViewInfo& MovementSpeedViewInfo() const = 0;
  virtual const Upgrades::IUpgradeViewInfo& CollectSpeedViewInfo() const = 0;
  virtual const Upgrades::IUpgradeViewInfo& TokenCapacityViewInfo() const = 0;

  virtual bool IsMaxTokensCount() const = 0;
  // (X, 0, Z) once both have been saved.
  virtual std::optional<glm::vec3> GetLastPosition() const = 0;

  // Refused (Utils::InvalidOperation) at capacity / at zero; callers check first.
  virtual void AddToken() = 0;
  virtual void SubtractToken() = 0;

  // Each pays the current price from the wallet; refused without enough dollars or at the top level.
  virtual void UpgradeMovementSpeed() = 0;
  virtual void UpgradeTokenPickingSpeed() = 0;
  virtual void UpgradeTokenCapacity() = 0;

  // Keeps X and Z; the height is not saved.
  virtual void SetLastPosition(const glm::vec3& position) = 0;
};

}  // namespace Data::DataProxy::Character
