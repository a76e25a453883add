#pragma once

#include <string_view>

#include "data/types/district_type.h"
#include "data/types/town_type.h"

namespace Data::DataProxy::Districts {

// The value's name, as analytics and the log write it; "" for a number that is no value of the enum.
constexpr std::string_view TownTypeName(Types::TownType town) {
  switch (town) {
    case Types::TownType::Town1:
      return "Town1";
    case Types::TownType::Town2:
      return "Town2";
  }
  return "";
}

constexpr std::string_view DistrictTypeName(Types::DistrictType district) {
  switch (district) {
    case Types::DistrictType::District1:
      return "District1";
    case Types::DistrictType::District2:
      return "District2";
    case Types::DistrictType::District3:
      return "District3";
  }
  return "";
}

}  // namespace Data::DataProxy::Districts
