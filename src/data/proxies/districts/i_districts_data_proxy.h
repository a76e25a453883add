#pragma once

#include <vector>

#include "data/models/district_model.h"
#include "data/proxies/districts/i_district_data_proxy.h"
#include "data/types/district_type.h"
#include "engine/reactive/observable.h"
#include "utils/big_number.h"

namespace Data::DataProxy::Districts {

// The opened districts of the current town and the purchase of the region after each: the next district,
// or the next town after the last one.
class IDistrictsDataProxy {
 public:
  virtual ~IDistrictsDataProxy() = default;

  // The type of a district that has just been opened; its proxy is already in place.
  virtual engine::Observable<Types::DistrictType> DistrictPurchased() const = 0;
  // The next town has been paid in full.
  virtual engine::Observable<bool> NextTownPurchased() const = 0;

  // The opened districts' records, in opening order.
  virtual const std::vector<Models::DistrictModel*>& GetDistrictModels() const = 0;
  // A district that is not open is a caller error: std::out_of_range.
  virtual IDistrictDataProxy& GetDistrictDataProxy(Types::DistrictType districtType) = 0;
  virtual bool IsPurchased(Types::DistrictType districtType) const = 0;
  // Always false for the last district: what follows it is the next town.
  virtual bool IsNextDistrictPurchased(Types::DistrictType districtType) const = 0;
  virtual BigNumber GetNextRegionUnlockCost(Types::DistrictType districtType) const = 0;

  // Pays up to paymentPart dollars at that district's next-region area.
  virtual void BuyNextDistrictPart(Types::DistrictType districtType, double paymentPart) = 0;
  // Pays that district's whole next-region price at once.
  virtual void BuyNextDistrict(Types::DistrictType districtType) = 0;
  // Fills every bought building of the town to its capacity.
  virtual void GenerateMaxTokensNumberInBuildings() = 0;
};

}  // namespace Data::DataProxy::Districts
