/*
 * Builds the scene paths of a town's districts and buildings from their numbers; the paths of the
 * screens keep the defaults in BotLayout.
 */
#include "infrastructure/autoplay/bot_layout.h"

namespace Infrastructure::Autoplay {

BotLayout BotLayout::Town(int districtCount, int buildingsPerDistrict) {
  BotLayout layout;
  // Districts count from 1 but buildings from 0, so the fourth building of the second district is
  // "District2/Building3". Shifting either start would make the paths name other objects.
  for (int d = 1; d <= districtCount; ++d) {
    DistrictPlace district;
    district.root = "District" + std::to_string(d);
    for (int i = 0; i < buildingsPerDistrict; ++i) {
      const std::string building = district.root + "/Building" + std::to_string(i);
      // The price label and the token stack hang below the building's own Area; the machine has a
      // separate Area.
      district.buildings.push_back({.area = building + "/Area",
                                    .priceLabel = building + "/Area/PurchaseInfo/DollarsText",
                                    .tokenStack = building + "/Area/TokensRoot",
                                    .machine = building + "/SlotMachine",
                                    .machineArea = building + "/SlotMachine/Area"});
    }
    district.nextRegionArea = district.root + "/NextRegionArea";
    district.nextRegionLabel = district.root + "/NextRegionArea/DollarsText";
    district.upgradesArea = district.root + "/UpgradesArea0";
    layout.districts.push_back(std::move(district));
  }
  return layout;
}

}  // namespace Infrastructure::Autoplay
