#pragma once

#include <string>
#include <utility>

#include "utils/big_number.h"

namespace Balances {

// One building of a district: its name (also its analytics name), price, production and storage.
class BuildingBalance {
 public:
  BuildingBalance(std::string name, BigNumber unlockCost, float tokensPerSecond, int tokensCapacity)
      : _name(std::move(name)),
        _unlockCost(unlockCost),
        _tokensPerSecond(tokensPerSecond),
        _tokensCapacity(tokensCapacity) {}

  const std::string& Name() const { return _name; }
  const BigNumber& UnlockCost() const { return _unlockCost; }
  float TokensPerSecond() const { return _tokensPerSecond; }
  int TokensCapacity() const { return _tokensCapacity; }

 private:
  std::string _name;
  BigNumber _unlockCost;
  float _tokensPerSecond;
  int _tokensCapacity;
};

}  // namespace Balances
