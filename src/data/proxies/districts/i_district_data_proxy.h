#pragma once

#include "data/proxies/buildings/i_building_data_proxy.h"
#include "data/proxies/character/i_upgrade_view_info.h"
#include "engine/reactive/observable.h"
#include "engine/reactive/reactive_property.h"
#include "utils/big_number.h"

namespace Data::DataProxy::Districts {

// One opened district of the current town: its buildings, its income upgrade and what has been paid
// towards the region that follows it.
class IDistrictDataProxy {
 public:
  virtual ~IDistrictDataProxy() = default;

  virtual const engine::ReadOnlyReactiveProperty<BigNumber>& NextRegionPurchaseDollars() const = 0;
  // Only the district proxy itself writes it; its buildings' productivity follows it.
  virtual const engine::ReadOnlyReactiveProperty<float>& IncomeMultiplier() const = 0;
  virtual const Upgrades::IUpgradeViewInfo& DistrictIncomeViewInfo() const = 0;
  // The index of a building of this district that has just been bought.
  virtual engine::Observable<int> BuildingPurchased() const = 0;

  virtual bool IsAllBuildingsPurchased() const = 0;
  virtual bool IsLastDistrict() const = 0;
  // An index outside the district's buildings is a caller error: std::out_of_range.
  virtual Buildings::IBuildingDataProxy& GetBuildingDataProxy(int buildingIndex) = 0;

  virtual void UpgradeDistrictIncome() = 0;
  // Fills every bought building of the district to its capacity.
  virtual void GenerateMaxTokensNumberInBuildings() = 0;
  // Counts one slot-machine activation in this district and reports it.
  virtual void IncreaseSlotMachineActivationsNumber() = 0;
};

}  // namespace Data::DataProxy::Districts
