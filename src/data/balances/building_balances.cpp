/*
 * Holds the fixed table of buildings for each town and district and answers lookups by town,
 * district and position. The constructor joins number rows shared by both towns with each town's
 * own names. Town and district values serve directly as indexes, and a lookup outside the table
 * throws.
 */
#include "data/balances/building_balances.h"

#include <cstddef>
#include <stdexcept>

namespace Balances {

namespace {

using Data::Types::DistrictType;
using Data::Types::TownType;

// Both towns share prices, production and storage; only the names differ.
struct Row {
  double unlockCost;
  float tokensPerSecond;
  int tokensCapacity;
};

// Position ties a row to its name, so rows and name lists must keep the same order. The first
// building costs 0.
constexpr Row District1Rows[] = {{0, 0.25f, 4}, {1000, 0.3f, 6}, {5000, 0.35f, 8}};
constexpr Row District2Rows[] = {
    {12000, 0.405f, 12}, {15000, 0.45f, 14}, {18000, 0.495f, 16}, {20000, 0.54f, 18}, {22000, 0.585f, 20}};
constexpr Row District3Rows[] = {
    {52000, 0.675f, 24}, {60000, 0.72f, 26}, {67000, 0.765f, 28}, {74000, 0.81f, 30}, {82000, 0.855f, 32}};

// N is deduced from both arrays, so a list with one name too few or too many does not compile. For
// Town1's first district, i = 1 joins "House" with a cost of 1000, 0.3 tokens per second and room
// for 6.
template <std::size_t N>
std::vector<BuildingBalance> MakeDistrict(const Row (&rows)[N], const char* const (&names)[N]) {
  std::vector<BuildingBalance> buildings;
  buildings.reserve(N);
  for (std::size_t i = 0; i < N; ++i) {
    buildings.emplace_back(names[i], BigNumber(rows[i].unlockCost), rows[i].tokensPerSecond, rows[i].tokensCapacity);
  }
  return buildings;
}

// Relies on the enum values counting up from 0 in the order the constructor fills the table.
std::size_t Index(TownType town) { return static_cast<std::size_t>(static_cast<int>(town)); }
std::size_t Index(DistrictType district) { return static_cast<std::size_t>(static_cast<int>(district)); }

}  // namespace

BuildingBalances::BuildingBalances() {
  const char* const town1District1[] = {"Hot_dog1", "House", "Cafe"};
  const char* const town1District2[] = {"Chinese_house_1", "Chinese_house_2", "Chinese_house_3", "Chinese_house_4",
                                        "Chinese_house_5"};
  const char* const town1District3[] = {"Ferris_wheel", "Gyro_drop", "Circus", "Rides", "Aquapark"};
  const char* const town2District1[] = {"Hot_dog2", "Ice_cream", "Donuts"};
  const char* const town2District2[] = {"Barrel", "Fries", "Burger", "Mall", "Sawmill"};
  const char* const town2District3[] = {"Firefighters", "Hospital", "Bank", "Police", "Factory"};

  // The three lists must stand in the order of the DistrictType values, since Buildings picks one
  // by that number.
  _buildingBalances[Index(TownType::Town1)] = {MakeDistrict(District1Rows, town1District1),
                                               MakeDistrict(District2Rows, town1District2),
                                               MakeDistrict(District3Rows, town1District3)};
  _buildingBalances[Index(TownType::Town2)] = {MakeDistrict(District1Rows, town2District1),
                                               MakeDistrict(District2Rows, town2District2),
                                               MakeDistrict(District3Rows, town2District3)};
}

const std::vector<BuildingBalance>& BuildingBalances::Buildings(TownType town, DistrictType districtType) const {
  // Both steps are bounds-checked. A negative enum value becomes a huge index and throws as well.
  return _buildingBalances.at(Index(town)).at(Index(districtType));
}

const BuildingBalance& BuildingBalances::GetBalance(TownType town, DistrictType districtType, int index) const {
  // Tested before the cast, which would turn -1 into a huge number and hide the cause.
  if (index < 0) throw std::out_of_range("BuildingBalances: negative building index");
  // An index past the end throws too: District1 has three buildings, so 3 is already out of range.
  return Buildings(town, districtType).at(static_cast<std::size_t>(index));
}

int BuildingBalances::GetBuildingsInDistrictCount(TownType town, DistrictType districtType) const {
  return static_cast<int>(Buildings(town, districtType).size());
}

}  // namespace Balances
