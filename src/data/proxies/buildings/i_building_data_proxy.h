#pragma once

#include <cstdint>

#include "engine/reactive/observable.h"
#include "engine/reactive/reactive_property.h"
#include "utils/big_number.h"

namespace Data::DataProxy::Buildings {

// One building of an opened district as the town world sees it: what has been paid, the tokens waiting at
// it, how fast it produces, and the operations that buy it and move its tokens.
class IBuildingDataProxy {
 public:
  virtual ~IBuildingDataProxy() = default;

  // Read from the saved record itself, so it is already true in the middle of the completing payment.
  virtual bool IsPurchased() const = 0;
  virtual const engine::ReadOnlyReactiveProperty<BigNumber>& PurchaseDollars() const = 0;
  virtual const engine::ReadOnlyReactiveProperty<std::int32_t>& TokensAmount() const = 0;
  virtual const engine::ReadOnlyReactiveProperty<float>& TokensProductivity() const = 0;
  virtual engine::Observable<bool> BuildingPurchased() const = 0;
  virtual engine::Observable<bool> TokenGenerated() const = 0;

  virtual BigNumber GetUnlockCost() const = 0;
  virtual std::int32_t GetTokensCapacity() const = 0;

  // Pays up to paymentPart dollars towards the price, never more than the rest of it nor than the wallet.
  virtual void BuyBuildingPart(double paymentPart) = 0;
  virtual void BuyBuilding() = 0;
  virtual void GenerateToken() = 0;
  virtual void GenerateMaxTokensNumber() = 0;
  virtual void RemoveToken() = 0;
};

}  // namespace Data::DataProxy::Buildings
