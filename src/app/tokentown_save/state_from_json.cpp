/*
 * Builds a GameStateModel from a JSON document, the way back from what the dump command prints.
 * ReadStateFromJson walks the document from the top and fills a fresh state through a Reader,
 * which fetches each field, checks its shape and remembers the first fault. After a fault the
 * remaining reads return placeholder values, so the walk needs no check at each step; the fault is
 * looked at in the loops and once at the end. The result holds either a state and an empty error,
 * or no state and the error text.
 */
#include "state_from_json.h"

#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <string_view>

#include "data/proxies/districts/type_names.h"

namespace SaveTool {

namespace {

using Data::Models::BuildingModel;
using Data::Models::DistrictModel;
using Data::Models::GameStateModel;
using nlohmann::json;

// The first fault found; reading goes on harmlessly after it and its result is thrown away.
class Reader {
 public:
  // The message doubles as the flag, so a fault must not be recorded with an empty text; Fail
  // always adds ": " and a reason.
  bool Failed() const { return !_error.empty(); }
  const std::string& Error() const { return _error; }

  // The other typed reads start here. After a fault it returns null before touching the object,
  // which keeps later reads harmless. `pointer` is the path of the object itself, and the key is
  // added only when it is missing. The result points into the caller's document and is valid as
  // long as that is.
  const json* Field(const json& object, const std::string& pointer, const char* key) {
    if (Failed()) return nullptr;
    if (!object.is_object()) return Fail(pointer, "is not an object");
    const auto found = object.find(key);
    if (found == object.end()) return Fail(pointer + "/" + key, "missing");
    return &*found;
  }

  std::int32_t Int(const json& object, const std::string& pointer, const char* key) {
    const json* value = Field(object, pointer, key);
    if (value == nullptr) return 0;
    // The type is tested first because get throws on a value that is no number. The range is
    // compared in 64 bits, so 2147483648 is reported instead of wrapping to a negative number. 3.0
    // is refused too, since the library holds it as a floating-point value.
    if (!value->is_number_integer() || value->get<std::int64_t>() < std::numeric_limits<std::int32_t>::min() ||
        value->get<std::int64_t>() > std::numeric_limits<std::int32_t>::max()) {
      Fail(pointer + "/" + key, "is not a 32-bit whole number");
      return 0;
    }
    return value->get<std::int32_t>();
  }

  bool Bool(const json& object, const std::string& pointer, const char* key) {
    const json* value = Field(object, pointer, key);
    if (value == nullptr) return false;
    if (!value->is_boolean()) Fail(pointer + "/" + key, "is not true or false");
    // The type is tested again because the line above records a fault without returning, and
    // get<bool> throws on any other type.
    return value->is_boolean() && value->get<bool>();
  }

  // The dump writes what JSON cannot hold as "NaN", "Infinity" or "-Infinity".
  double Number(const json& value, const std::string& pointer) {
    // Whole numbers pass as well: a coefficient written as 5 is read as 5.0.
    if (value.is_number()) return value.get<double>();
    if (value == "NaN") return std::numeric_limits<double>::quiet_NaN();
    if (value == "Infinity") return std::numeric_limits<double>::infinity();
    if (value == "-Infinity") return -std::numeric_limits<double>::infinity();
    Fail(pointer, "is not a number");
    return 0.0;
  }

  BigNumber Big(const json& object, const std::string& pointer, const char* key) {
    const json* value = Field(object, pointer, key);
    if (value == nullptr) return BigNumber::zero;
    const std::string path = pointer + "/" + key;
    const json* coefficient = Field(*value, path, "coefficient");
    // Runs even when the coefficient was missing; Field then returns null at once, and the first
    // message stands.
    const std::int32_t magnitude = Int(*value, path, "magnitude");
    if (coefficient == nullptr) return BigNumber::zero;
    const double number = Number(*coefficient, path + "/coefficient");
    // Catches a bad magnitude or coefficient, so that a half-read pair does not reach the
    // BigNumber constructor.
    if (Failed()) return BigNumber::zero;
    return BigNumber(number, magnitude);
  }

  std::optional<float> NullableSingle(const json& object, const std::string& pointer, const char* key) {
    const json* value = Field(object, pointer, key);
    // Both cases give an empty value, but a missing key has already recorded a fault while an
    // explicit null is a legal "no value".
    if (value == nullptr || value->is_null()) return std::nullopt;
    return static_cast<float>(Number(*value, pointer + "/" + key));
  }

  // An enum by its name as `nameOf` gives it, or by its stored number.
  template <typename Enum>
  Enum Named(const json& object, const std::string& pointer, const char* key, std::string_view (*nameOf)(Enum),
             int count) {
    const json* value = Field(object, pointer, key);
    if (value == nullptr) return Enum{};
    // Read again through Int for its 32-bit check. The number is not compared with `count`, so a
    // value without a name survives a dump and a read.
    if (value->is_number_integer()) return static_cast<Enum>(Int(object, pointer, key));
    if (value->is_string()) {
      for (int i = 0; i < count; ++i) {
        // Tries the numbers 0 to count - 1, so the named values must start at 0 without gaps, and
        // `count` must grow with the enum. With a count of 3 the names of 0, 1 and 2 are compared;
        // other text falls through to the fault.
        if (nameOf(static_cast<Enum>(i)) == value->get<std::string>()) return static_cast<Enum>(i);
      }
    }
    Fail(pointer + "/" + key, "is no name of its kind");
    return Enum{};
  }

  const json* Array(const json& object, const std::string& pointer, const char* key) {
    const json* value = Field(object, pointer, key);
    if (value != nullptr && !value->is_array()) return Fail(pointer + "/" + key, "is not a list");
    return value;
  }

 private:
  // Keeps the first fault and ignores later ones. It returns null so that callers can report and
  // leave in one statement. The root's path is empty and is shown as "/", while a key missing
  // there reads "/townType: missing".
  const json* Fail(const std::string& pointer, const char* why) {
    if (!Failed()) _error = (pointer.empty() ? std::string("/") : pointer) + ": " + why;
    return nullptr;
  }

  std::string _error;
};

std::string_view TownName(Data::Types::TownType town) { return Data::DataProxy::Districts::TownTypeName(town); }
std::string_view DistrictName(Data::Types::DistrictType district) {
  return Data::DataProxy::Districts::DistrictTypeName(district);
}

}  // namespace

// Named compares the document's text with these spellings, so they must match the ones the dump
// writes.
std::string_view TutorialStepName(Data::Types::TutorialStep step) {
  switch (step) {
    case Data::Types::TutorialStep::StartedTutorial:
      return "StartedTutorial";
    case Data::Types::TutorialStep::EarnedDollarsInSlotMachine:
      return "EarnedDollarsInSlotMachine";
    case Data::Types::TutorialStep::FinishedTutorial:
      return "FinishedTutorial";
  }
  return "";
}

// The order of the reads decides which fault is reported: with townNumber missing and
// characterModel malformed, the text names "/townNumber".
StateFromJson ReadStateFromJson(const json& document) {
  Reader read;
  auto state = std::make_unique<GameStateModel>();
  state->stateVersion = read.Int(document, "", "stateVersion");
  state->lastSeenAt = read.Int(document, "", "lastSeenAt");
  state->SetDollars(read.Big(document, "", "_dollars"));
  state->townType = read.Named(document, "", "townType", TownName, 2);
  state->townNumber = read.Int(document, "", "townNumber");

  // Field checks only that the key exists. If the value is no object, the first read inside the
  // block reports "/characterModel: is not an object".
  if (const json* character = read.Field(document, "", "characterModel")) {
    const std::string path = "/characterModel";
    state->characterModel.X = read.NullableSingle(*character, path, "X");
    state->characterModel.Z = read.NullableSingle(*character, path, "Z");
    state->characterModel.movementSpeedLevel = read.Int(*character, path, "movementSpeedLevel");
    state->characterModel.collectSpeedLevel = read.Int(*character, path, "collectSpeedLevel");
    state->characterModel.tokenCapacityLevel = read.Int(*character, path, "tokenCapacityLevel");
  }

  if (const json* districts = read.Array(document, "", "districtModels")) {
    // Stops at the first fault, so a long list is not walked for nothing. The index in the path
    // counts from 0, as JSON pointers do.
    for (std::size_t d = 0; d < districts->size() && !read.Failed(); ++d) {
      const json& entry = (*districts)[d];
      const std::string path = "/districtModels/" + std::to_string(d);
      auto district = std::make_unique<DistrictModel>();
      district->districtType = read.Named(entry, path, "districtType", DistrictName, 3);
      district->nextRegionPurchaseDollars = read.Big(entry, path, "nextRegionPurchaseDollars");
      district->incomeUpgradeLevel = read.Int(entry, path, "incomeUpgradeLevel");
      if (const json* buildings = read.Array(entry, path, "buildingModels")) {
        for (std::size_t b = 0; b < buildings->size() && !read.Failed(); ++b) {
          const std::string buildingPath = path + "/buildingModels/" + std::to_string(b);
          auto building = std::make_unique<BuildingModel>();
          building->isPurchased = read.Bool((*buildings)[b], buildingPath, "isPurchased");
          building->dollars = read.Big((*buildings)[b], buildingPath, "dollars");
          building->tokens = read.Int((*buildings)[b], buildingPath, "tokens");
          // A building with a fault is still added; the whole state is dropped at the end in that
          // case.
          district->buildingModels.push_back(std::move(building));
        }
      }
      state->districtModels.push_back(std::move(district));
    }
  }

  if (const json* tutorial = read.Field(document, "", "tutorialModel")) {
    state->tutorialModel.tutorialStep = read.Named(*tutorial, "/tutorialModel", "tutorialStep", TutorialStepName, 3);
  }
  if (const json* slots = read.Field(document, "", "slotMachineModel")) {
    state->slotMachineModel.spinPrice = read.Int(*slots, "/slotMachineModel", "spinPrice");
  }

  // The one place where a fault turns into a result. Without this check a state filled with zeros
  // and defaults would pass as a good one.
  if (read.Failed()) return StateFromJson{nullptr, read.Error()};
  return StateFromJson{std::move(state), {}};
}

}  // namespace SaveTool
